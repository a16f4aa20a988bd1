#pragma once

#include "shell/childwindows.h"

// For tests of the logbook window that open none of its other windows.
class NoWindows : public ChildWindows
{
public:
    void showAircraftRegister(QWidget &, FlightStore &) override {}
    void showAddFlight(QWidget &, FlightStore &) override {}
    void showEditFlight(QWidget &, FlightStore &, qint64) override {}
    void showHoursCalculator(QWidget &) override {}
    void showHoursStatistics(QWidget &, FlightStore &) override {}
};
