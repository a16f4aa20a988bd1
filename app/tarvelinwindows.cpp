#include "tarvelinwindows.h"

#include "aircraft/avions.h"
#include "flights/ajout.h"
#include "flights/modif.h"
#include "stats/heures.h"
#include "timecalc/calcul.h"

void TarvelinWindows::showAircraftRegister(QWidget &logbook, FlightStore &store)
{
    Avions dialog(store, &logbook);
    dialog.exec();
}

void TarvelinWindows::showAddFlight(QWidget &logbook, FlightStore &store)
{
    auto *form = new Ajout(logbook, store);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

void TarvelinWindows::showEditFlight(QWidget &logbook, FlightStore &store, qint64 num)
{
    auto *form = new Modif(logbook, store, num);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

void TarvelinWindows::showHoursCalculator(QWidget &logbook)
{
    Q_UNUSED(logbook);
    Calcul dialog;
    dialog.exec();
}

void TarvelinWindows::showHoursStatistics(QWidget &logbook, FlightStore &store)
{
    Q_UNUSED(logbook);
    Heures dialog(store);
    dialog.exec();
}
