#pragma once

#include "data/store/flightselection.h"
#include "stats/spreadsheetautomation.h"
#include "ui_heures.h"

#include <functional>
#include <memory>
#include <QDialog>

class FlightStore;

// The hours statistics: the flight time of a period, for all, solo or instruction flights and
// for one aircraft type or all, and the yearly chart workbook. Opened modally from the
// logbook, loaded afresh each time.
class Heures : public QDialog
{
    Q_OBJECT

public:
    using AutomationFactory = std::function<std::unique_ptr<SpreadsheetAutomation>()>;

    explicit Heures(FlightStore &store, QWidget *parent = nullptr);
    ~Heures() override;

    // The spreadsheet program the chart drives; by default a workbook file in the user's
    // documents folder, opened on the desktop.
    void setAutomationFactory(AutomationFactory factory)
    {
        mAutomationFactory = std::move(factory);
    }

private:
    void makeRoomForCarriedHours();
    void paintControls();
    void loadWindow();
    void fillTypes();
    void calculate();
    void drawChart();
    // The window, not the workbook's back end, says what became of the workbook.
    void tellHandOver(const HandOverResult &result);
    void clearResult();
    FlightSelection selection() const;
    // The minutes carried from earlier logbooks that a total of the period and selection
    // includes: all, solo or dual ones as the choice says, when the period starts on or before
    // the day they were counted up to and every aircraft type counts.
    qint64 includedCarriedMinutes() const;
    void showResult(qint64 minutes, qint64 carriedMinutes);

    Ui::Heures ui;
    FlightStore &mStore;
    AutomationFactory mAutomationFactory;
};
