#pragma once

#include "shell/childwindows.h"

// The windows of the program, as the logbook opens them.
class TarvelinWindows : public ChildWindows
{
public:
    void showAircraftRegister(QWidget &logbook, FlightStore &store) override;
    void showAddFlight(QWidget &logbook, FlightStore &store) override;
    void showEditFlight(QWidget &logbook, FlightStore &store, qint64 num) override;
    void showHoursCalculator(QWidget &logbook) override;
    void showHoursStatistics(QWidget &logbook, FlightStore &store) override;
};
