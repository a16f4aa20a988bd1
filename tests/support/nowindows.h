#pragma once

#include "shell/childwindows.h"

// For tests of the logbook window that open none of its other windows.
class NoWindows : public ChildWindows
{
public:
    void showAircraftRegister(QWidget &) override {}
    void showAddFlight(QWidget &) override {}
    void showEditFlight(QWidget &, qint64) override {}
    void showHoursCalculator(QWidget &) override {}
    void showHoursStatistics(QWidget &) override {}
    QWidget *formHoldingLogbook() const override { return nullptr; }
};
