/*
 * Edits the hours carried over from earlier logbooks. The constructor fills the boxes from the
 * store, or with zeros and today when the store has none. typed() turns the boxes back into
 * minutes, and accept() writes them through LogbookWrite, closing only when that write reports
 * success.
 */
#include "logbook/heuresanterieures.h"

#include "data/store/flightstore.h"
#include "shell/clock.h"
#include "shell/logbookwrite.h"

#include <QPushButton>

HeuresAnterieures::HeuresAnterieures(FlightStore &store, QWidget *parent)
    : QDialog(parent)
    , mStore(store)
{
    ui.setupUi(this);
    ui.Boutons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    ui.Boutons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    connect(ui.Boutons, &QDialogButtonBox::accepted, this, &HeuresAnterieures::accept);
    connect(ui.Boutons, &QDialogButtonBox::rejected, this, &HeuresAnterieures::reject);
    showHours(mStore.carriedHours().value_or(CarriedHours{0, 0, Clock::today()}));
}

void HeuresAnterieures::showHours(const CarriedHours &hours)
{
    // Stored minutes are split into hours and the remainder, e.g. 125 solo minutes show as 2 hours
    // and 5 minutes.
    ui.SoloHeures->setValue(int(hours.soloMinutes / 60));
    ui.SoloMinutes->setValue(int(hours.soloMinutes % 60));
    ui.DoubleHeures->setValue(int(hours.dualMinutes / 60));
    ui.DoubleMinutes->setValue(int(hours.dualMinutes % 60));
    ui.ArreteesAu->setValue(hours.countedUpTo);
}

CarriedHours HeuresAnterieures::typed() const
{
    // Multiplying by qint64(60) does the sum in 64 bits before it is stored.
    return CarriedHours{ui.SoloHeures->value() * qint64(60) + ui.SoloMinutes->value(),
                        ui.DoubleHeures->value() * qint64(60) + ui.DoubleMinutes->value(),
                        ui.ArreteesAu->value()};
}

void HeuresAnterieures::accept()
{
    // Enter in a box that is still being typed in accepts what it shows.
    for (QSpinBox *box : {ui.SoloHeures, ui.SoloMinutes, ui.DoubleHeures, ui.DoubleMinutes})
        box->interpretText();
    const CarriedHours hours = typed();
    // When the write reports failure, the dialog stays open with what was typed.
    if (LogbookWrite::run(mStore.path(), [&] { mStore.setCarriedHours(hours); }))
        QDialog::accept();
}
