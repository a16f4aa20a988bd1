#pragma once

#include "data/exchange/accessdatabase.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// The flights and aircraft of an old Access logbook as our schema stores them: every field of
// our tables, in table order, dates as ISO days, whole durations as integers, Null kept.
// Raises AccessError when the file is not a logbook (a table or field missing or of another
// kind, a flight without a number or with a number twice, a date that carries a time).
class AccessLogbookRows
{
public:
    static AccessLogbookRows from(const AccessDatabase &database);

    static QString flightsTable() { return QStringLiteral("Tbl_Vols"); }
    static QString aircraftTable() { return QStringLiteral("Tbl_Avions"); }
    static QStringList flightFields();
    static QStringList aircraftFields();

    QVector<QVariantList> flights; // in ascending Num
    QVector<QVariantList> aircraft;
    qint64 sequence = 0; // the last Num the old logbook gave out
};
