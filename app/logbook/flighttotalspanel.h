#pragma once

#include <QLabel>

class FlightTableModel;

// The status bar's panel beside today's date: how many flights the logbook holds and their
// total time, "1 234 vols · 2 345 h 07 min", added up from the grid's own rows whenever they
// change (add, edit, delete, restore, import).
class FlightTotalsPanel : public QLabel
{
    Q_OBJECT

public:
    FlightTotalsPanel(const FlightTableModel &flights, QWidget *parent = nullptr);

    static QString text(qint64 flights, qint64 minutes);

private:
    void showTotals();

    const FlightTableModel &mFlights;
};
