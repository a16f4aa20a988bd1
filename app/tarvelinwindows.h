#pragma once

#include "shell/childwindows.h"

#include <QPointer>

class FlightStore;

// The windows of the program, as the logbook opens them, each on the program's store.
class TarvelinWindows : public ChildWindows
{
public:
    explicit TarvelinWindows(FlightStore &store);

    void showAircraftRegister(QWidget &logbook) override;
    void showAddFlight(QWidget &logbook) override;
    void showEditFlight(QWidget &logbook, qint64 num) override;
    void showHoursCalculator(QWidget &logbook) override;
    void showHoursStatistics(QWidget &logbook) override;
    QWidget *formHoldingLogbook() const override;

private:
    void showForm(QWidget *form);

    FlightStore &mStore;
    QPointer<QWidget> mHoldingForm;
};
