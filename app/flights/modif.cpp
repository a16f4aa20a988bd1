#include "flights/modif.h"

#include "data/sqlite/datevalue.h"
#include "data/sqlite/engineerror.h"
#include "data/store/flightstore.h"
#include "shell/messagebox.h"

#include <QEvent>
#include <QStyle>

namespace {
QDate dateOf(const QVariant &stored)
{
    return stored.typeId() == QMetaType::QDate ? stored.toDate()
                                               : parseDateValue(stored.toString());
}
} // namespace

Modif::Modif(QWidget &logbook, FlightStore &store, qint64 num)
    : FlightForm(logbook, store, QStringLiteral("caosetout.wav"))
    , mNum(num)
{
    ui.setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui.Modifier->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ui.Annuler->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    ui.Modifier->setIconSize(QSize(24, 24));
    ui.Annuler->setIconSize(QSize(24, 24));

    useControls({ui.QelDate, ui.Combo1, ui.Label8, ui.Label9, ui.Text5, ui.Combo2, ui.Text7,
                 ui.DureeHeures, ui.Modifier});
    ui.Text5->installEventFilter(this);

    connect(ui.Modifier, &QPushButton::clicked, this, &Modif::save);
    connect(ui.Annuler, &QPushButton::clicked, this, &Modif::cancel);

    loadForm();
    centreOnScreen();
    ui.QelDate->setFocus(Qt::OtherFocusReason);
}

void Modif::loadForm()
{
    holdLogbook();
    // Every Num the file can hold is found, not only those of a 16-bit number. A flight that
    // is gone leaves the form blank.
    const std::optional<FlightRecord> flight = store().flight(mNum);
    if (!flight)
        return;
    mFlightFound = true;
    fillKindList();
    fillAircraftList(ListOrder::AsRead);
    showFlight(*flight);
}

// Type and owner are shown as the flight holds them; the register is not consulted. A field
// that holds nothing shows empty.
void Modif::showFlight(const FlightRecord &flight)
{
    const QDate date = dateOf(flight.date);
    if (date.isValid())
        ui.QelDate->setValue(date);
    ui.Combo1->setEditText(flight.avion.toString());
    ui.Label8->setText(flight.type.toString());
    ui.Label9->setText(flight.societe.toString());
    ui.Text5->setText(flight.duree.toString());
    ui.Combo2->setEditText(flight.vol.toString());
    ui.Text7->setText(flight.commentaires.toString());
}

bool Modif::eventFilter(QObject *watched, QEvent *event)
{
    // Typing replaces the whole duration.
    if (watched == ui.Text5 && event->type() == QEvent::FocusIn)
        ui.Text5->selectAll();
    return FlightForm::eventFilter(watched, event);
}

void Modif::save()
{
    switch (checkDuration()) {
    case DurationCheck::Refused:
    case DurationCheck::Declined:
        return;
    case DurationCheck::NotANumber:
        reportSaveFailure();
        return;
    case DurationCheck::Accepted:
        break;
    }
    if (!mFlightFound) {
        reportSaveFailure();
        return;
    }
    const FlightRecord flight = typedFlight();
    try {
        if (FlightForm::save([&] { store().updateFlight(mNum, flight); }))
            releaseLogbookAndClose();
    } catch (const EngineError &) {
        reportSaveFailure();
    }
}

// The form stays open with what the user typed, and the logbook stays held.
void Modif::reportSaveFailure()
{
    MessageBox::show(QStringLiteral("Pas d'enregistrement courant"), MsgButtons::Ok,
                     MsgIcon::Critical, QStringLiteral("Erreur"));
}
