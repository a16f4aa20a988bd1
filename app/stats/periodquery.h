#pragma once

#include "stats/flightselection.h"
#include "stats/hourstotal.h"

#include <functional>
#include <QDate>
#include <QString>

class SqliteConnection;
struct sqlite3_stmt;

// The flights between two dates, both included, and the total of those a selection counts.
class PeriodQuery
{
public:
    // A date as the query writes it: dd/mm/yyyy.
    static QString dateText(const QDate &day);
    // "Date >= DateValue("start") And Date <= DateValue("end")".
    static QString periodCondition(const QString &startText, const QString &endText);

    // Walks the period's flights of the logbook and adds up those the selection counts.
    static HoursTotal total(SqliteConnection &logbook, const QString &startText,
                            const QString &endText, const FlightSelection &selection);

    // Steps a statement over the logbook file, row by row.
    static void walk(SqliteConnection &logbook, const QString &statement,
                     const std::function<void(sqlite3_stmt *row)> &eachRow);
    // The minutes of a flight's "Durée" column: Null adds nothing, a real is rounded, a text
    // must be a whole number.
    static qint64 durationMinutes(sqlite3_stmt *row, int column);
    // A text column of the current row, or nothing for Null.
    static std::optional<QByteArrayView> text(sqlite3_stmt *row, int column);
};
