#pragma once

#include <QtGlobal>

class FlightStore;
class QWidget;

// The windows the logbook opens. The logbook knows them only through this interface, so the
// core does not depend on the subsystems that build on it; the program supplies them. Each
// gets the logbook window, which it holds disabled while it is open, and the store it reads
// and writes the logbook through.
class ChildWindows
{
public:
    virtual ~ChildWindows() = default;

    virtual void showAircraftRegister(QWidget &logbook, FlightStore &store) = 0;       // modal
    virtual void showAddFlight(QWidget &logbook, FlightStore &store) = 0;              // modeless
    virtual void showEditFlight(QWidget &logbook, FlightStore &store, qint64 num) = 0; // modeless
    virtual void showHoursCalculator(QWidget &logbook) = 0;                            // modal
    virtual void showHoursStatistics(QWidget &logbook, FlightStore &store) = 0;        // modal
};
