#include "logbook/flighttotalspanel.h"

#include "logbook/flighttablemodel.h"

#include <QLocale>

FlightTotalsPanel::FlightTotalsPanel(const FlightTableModel &flights, QWidget *parent)
    : QLabel(parent)
    , mFlights(flights)
{
    setObjectName(QStringLiteral("StatusBarTotals"));
    connect(&flights, &QAbstractItemModel::modelReset, this, &FlightTotalsPanel::showTotals);
    connect(&flights, &QAbstractItemModel::rowsInserted, this, &FlightTotalsPanel::showTotals);
    connect(&flights, &QAbstractItemModel::rowsRemoved, this, &FlightTotalsPanel::showTotals);
    showTotals();
}

QString FlightTotalsPanel::text(qint64 flights, qint64 minutes)
{
    const QLocale french(QLocale::French, QLocale::France);
    // French counts zero and one in the singular.
    return QStringLiteral("%1 %2 · %3 h %4 min")
        .arg(french.toString(flights), flights > 1 ? QStringLiteral("vols") : QStringLiteral("vol"),
             french.toString(minutes / 60))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

void FlightTotalsPanel::showTotals()
{
    setText(text(mFlights.rowCount(), mFlights.totalMinutes()));
}
