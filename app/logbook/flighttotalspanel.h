#pragma once

#include <QLabel>

class FlightStore;

// The status bar's panel beside today's date: how many flights the logbook holds and their
// total time, "1 234 vols · 2 345 h 07 min", as the store keeps them, told once the window is
// up and again at each change (add, edit, delete, restore, import). Hours carried from earlier
// logbooks count in the total, which then says how much of it they are: "…, dont 150 h 00 min
// antérieures".
class FlightTotalsPanel : public QLabel
{
    Q_OBJECT

public:
    explicit FlightTotalsPanel(const FlightStore &store, QWidget *parent = nullptr);

    // The flights' count and minutes, and the minutes carried from earlier logbooks, which the
    // total shown includes.
    static QString text(qint64 flights, qint64 minutes, qint64 carriedMinutes = 0);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showTotals();

    const FlightStore &mStore;
    bool mPainted = false;
};
