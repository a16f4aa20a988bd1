#include "logbook/flighttotalspanel.h"

#include "data/engineerror.h"
#include "data/logbooktotals.h"
#include "shell/programfolder.h"

#include <QAbstractItemModel>
#include <QLocale>
#include <QTimer>

FlightTotalsPanel::FlightTotalsPanel(const QAbstractItemModel &flights, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("StatusBarTotals"));
    connect(&flights, &QAbstractItemModel::modelReset, this, &FlightTotalsPanel::scheduleUpdate);
    connect(&flights, &QAbstractItemModel::layoutChanged, this, &FlightTotalsPanel::scheduleUpdate);
    connect(&flights, &QAbstractItemModel::rowsInserted, this, &FlightTotalsPanel::scheduleUpdate);
    connect(&flights, &QAbstractItemModel::rowsRemoved, this, &FlightTotalsPanel::scheduleUpdate);
    // A cell's colour changes at every click and moves no figure.
    connect(&flights, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                if (roles != QList<int>{Qt::BackgroundRole})
                    scheduleUpdate();
            });
    readTotals();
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

void FlightTotalsPanel::scheduleUpdate()
{
    if (mUpdatePending)
        return;
    mUpdatePending = true;
    QTimer::singleShot(0, this, &FlightTotalsPanel::readTotals);
}

void FlightTotalsPanel::readTotals()
{
    mUpdatePending = false;
    try {
        const LogbookTotals totals = LogbookTotals::read(ProgramFolder::databasePath());
        setText(text(totals.flights, totals.minutes));
    } catch (const EngineError &) {
        // A logbook busy for a moment: the panel keeps its last figures until the next change.
    }
}
