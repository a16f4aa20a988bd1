#include "app/tarvelinwindows.h"

#include "aircraft/avions.h"
#include "flights/ajout.h"
#include "flights/modif.h"
#include "stats/heures.h"
#include "timecalc/calcul.h"

TarvelinWindows::TarvelinWindows(FlightStore &store)
    : mStore(store)
{}

void TarvelinWindows::showAircraftRegister(QWidget &logbook)
{
    Avions dialog(mStore, &logbook);
    mHoldingForm = &dialog;
    dialog.exec();
}

void TarvelinWindows::showAddFlight(QWidget &logbook)
{
    showForm(new Ajout(logbook, mStore));
}

void TarvelinWindows::showEditFlight(QWidget &logbook, qint64 num)
{
    showForm(new Modif(logbook, mStore, num));
}

// A modeless flight form goes with its closing.
void TarvelinWindows::showForm(QWidget *form)
{
    form->setAttribute(Qt::WA_DeleteOnClose);
    mHoldingForm = form;
    form->show();
}

void TarvelinWindows::showHoursCalculator(QWidget &logbook)
{
    Q_UNUSED(logbook);
    Calcul dialog;
    dialog.exec();
}

void TarvelinWindows::showHoursStatistics(QWidget &logbook)
{
    Q_UNUSED(logbook);
    Heures dialog(mStore);
    dialog.exec();
}

// A closed flight form lives on until its deletion is delivered, no longer holding anything.
QWidget *TarvelinWindows::formHoldingLogbook() const
{
    return mHoldingForm && mHoldingForm->isVisible() ? mHoldingForm.data() : nullptr;
}
