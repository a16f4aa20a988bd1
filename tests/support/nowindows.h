#pragma once

#include "shell/childwindows.h"

// For tests of the logbook window that open none of its other windows.
class NoWindows : public ChildWindows
{
public:
    void showAircraftRegister(Zivada &) override {}
    void showAddFlight(Zivada &) override {}
    void showEditFlight(Zivada &) override {}
    void showHoursCalculator(Zivada &) override {}
    void showHoursStatistics(Zivada &) override {}
};
