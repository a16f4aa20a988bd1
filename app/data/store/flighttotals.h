#pragma once

#include "data/store/flightselection.h"
#include "data/store/hourstotal.h"

#include <functional>
#include <optional>
#include <QByteArrayView>
#include <QDate>
#include <vector>

class SqliteFile;
class SqliteStatement;

struct YearHours
{
    int year = 0;
    qint64 minutes = 0;
};

// The sums the totals window and the yearly chart show, each one pass over the table.
class FlightTotals
{
public:
    // The flights between two dates, both included, that the selection counts.
    static HoursTotal period(SqliteFile &logbook, const QDate &start, const QDate &end,
                             const FlightSelection &selection);

    // The flight time of each calendar year from the year of a start date to the current year:
    // the first year counted from the start date itself, the others from 1 January, each to
    // 31 December. A year without flights is there with 0 minutes; every kind and type counts.
    static std::vector<YearHours> yearly(SqliteFile &logbook, const QDate &start, int currentYear);

private:
    // Steps the flights of a period that meet a further condition, looking at each where the
    // engine holds it.
    static void walkPeriod(SqliteFile &logbook, const char *columns, const char *condition,
                           const QDate &start, const QDate &end,
                           const std::function<void(SqliteStatement &)> &eachRow);
    // The minutes of a flight's "Durée" column: Null adds nothing, a real is rounded, a text
    // must be a whole number.
    static qint64 durationMinutes(const SqliteStatement &row, int column);
    // A text column of the current row, or nothing for Null.
    static std::optional<QByteArrayView> text(const SqliteStatement &row, int column);
};
