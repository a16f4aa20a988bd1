#include "tarvelinwindows.h"

#include "aircraft/avions.h"
#include "flights/ajout.h"
#include "flights/modif.h"
#include "logbook/zivada.h"
#include "stats/heures.h"
#include "timecalc/calcul.h"

void TarvelinWindows::showAircraftRegister(Zivada &logbook)
{
    Avions dialog(&logbook);
    dialog.exec();
}

void TarvelinWindows::showAddFlight(Zivada &logbook)
{
    auto *form = new Ajout(logbook);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

void TarvelinWindows::showEditFlight(Zivada &logbook)
{
    auto *form = new Modif(logbook);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

void TarvelinWindows::showHoursCalculator(Zivada &logbook)
{
    Q_UNUSED(logbook);
    Calcul dialog;
    dialog.exec();
}

void TarvelinWindows::showHoursStatistics(Zivada &logbook)
{
    Q_UNUSED(logbook);
    Heures dialog;
    dialog.exec();
}
