#pragma once

#include <QLabel>

class QAbstractItemModel;

// The status bar's panel beside today's date: how many flights the logbook holds and their
// total time, "1 234 vols · 2 345 h 07 min". Read again from the logbook whenever the grid's
// flights change (add, edit, delete, restore, import), once per burst of changes.
class FlightTotalsPanel : public QLabel
{
    Q_OBJECT

public:
    FlightTotalsPanel(const QAbstractItemModel &flights, QWidget *parent = nullptr);

    static QString text(qint64 flights, qint64 minutes);

private:
    void scheduleUpdate();
    void readTotals();

    bool mUpdatePending = false;
};
