#pragma once

#include "data/store/flightselection.h"
#include "data/store/hourstotal.h"

#include <functional>
#include <QDate>
#include <vector>

class SqliteFile;
struct sqlite3_value;

struct YearHours
{
    int year = 0;
    qint64 minutes = 0;
};

// The sums the totals window and the yearly chart show, each one pass of the engine over the
// table, which hands each flight of the period to a function of ours where it holds it.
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
    using EachFlight = std::function<bool(sqlite3_value **columns)>;
    // Hands each flight of the period, with the columns named, to `eachFlight`, which says
    // false to stop the pass on a value it cannot count.
    static void walkPeriod(SqliteFile &logbook, const char *columns, const char *condition,
                           const QDate &start, const QDate &end, const EachFlight &eachFlight);
};
