#pragma once

#include "data/store/flightstore.h"

#include <optional>
#include <QLabel>

// The status bar's panel beside today's date: how many flights the logbook holds and their
// total time, "1 234 vols · 2 345 h 07 min", as the store keeps them, told once the window is
// up and again at each change (add, edit, delete, restore, import). Hours carried from earlier
// logbooks count in the total, which then says how much of it they are: "…, dont 150 h 00 min
// antérieures". While a search filters the grid it tells the flights shown among all, "12 vols
// sur 1 234 · 18 h 30 min"; while flights are selected, theirs, "Sélection : 20 vols · 31 h 05
// min".
class FlightTotalsPanel : public QLabel
{
    Q_OBJECT

public:
    explicit FlightTotalsPanel(const FlightStore &store, QWidget *parent = nullptr);

    // The flights' count and minutes, and the minutes carried from earlier logbooks, which the
    // total shown includes.
    static QString text(qint64 flights, qint64 minutes, qint64 carriedMinutes = 0);
    static QString searchText(qint64 shown, qint64 flights, qint64 minutes);
    static QString selectionText(qint64 flights, qint64 minutes);

    // The flights a search shows, or none when no search is open.
    void showSearch(std::optional<LogbookTotal> shown);
    // The flights selected, or none when there is no selection.
    void showSelection(std::optional<LogbookTotal> selected);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showTotals();

    const FlightStore &mStore;
    bool mPainted = false;
    std::optional<LogbookTotal> mSearch;
    std::optional<LogbookTotal> mSelection;
};
