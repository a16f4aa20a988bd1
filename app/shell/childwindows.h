#pragma once

#include <QtGlobal>

class QWidget;

// The windows the logbook opens. The logbook knows them only through this interface, so the
// core does not depend on the subsystems that build on it; the program supplies them, each
// reading and writing the logbook through the store the program opened. A flight form and the
// register hold the logbook window disabled while they are open.
class ChildWindows
{
public:
    virtual ~ChildWindows() = default;

    virtual void showAircraftRegister(QWidget &logbook) = 0;       // modal
    virtual void showAddFlight(QWidget &logbook) = 0;              // modeless
    virtual void showEditFlight(QWidget &logbook, qint64 num) = 0; // modeless
    virtual void showHoursCalculator(QWidget &logbook) = 0;        // modal
    virtual void showHoursStatistics(QWidget &logbook) = 0;        // modal

    // The form that holds the logbook while it is open, or none.
    virtual QWidget *formHoldingLogbook() const = 0;
};
