#include "data/store/flighttotals.h"

#include "data/sqlite/engineerror.h"
#include "data/sqlite/sqlitestatement.h"

#include <cmath>
#include <sqlite3.h>

namespace {
// The year a stored date belongs to, as a query per year would place it: the year it begins
// with, when the date lies between that year's first and last day ("2005-02-30" is in 2005,
// "2005-13-01" in no year). 0 for none.
qint64 yearOf(QByteArrayView date)
{
    if (date.size() < 4)
        return 0;
    const QByteArrayView dayOfYear = date.sliced(4);
    if (dayOfYear < QByteArrayView("-01-01") || dayOfYear > QByteArrayView("-12-31"))
        return 0;
    bool isNumber = false;
    const qint64 year = date.first(4).toLongLong(&isNumber);
    return isNumber ? year : 0;
}
} // namespace

HoursTotal FlightTotals::period(SqliteFile &logbook, const QDate &start, const QDate &end,
                                const FlightSelection &selection)
{
    HoursTotal total;
    walkPeriod(logbook, "Type,Vol,Durée", "", start, end, [&](SqliteStatement &row) {
        if (selection.counts(text(row, 0), text(row, 1)))
            total.add(durationMinutes(row, 2));
    });
    return total;
}

// One pass over every year's flights instead of one query per year; a flight whose type or
// kind is Null is never counted.
std::vector<YearHours> FlightTotals::yearly(SqliteFile &logbook, const QDate &start,
                                            int currentYear)
{
    std::vector<YearHours> years;
    for (int year = start.year(); year <= currentYear; ++year)
        years.push_back({year, 0});
    if (years.empty())
        return years;

    walkPeriod(logbook, "Date,Durée", " AND Type IS NOT NULL AND Vol IS NOT NULL", start,
               QDate(currentYear, 12, 31), [&](SqliteStatement &row) {
                   // Only texts lie between two date texts.
                   const qint64 index = yearOf(*text(row, 0)) - start.year();
                   if (index >= 0 && index < qint64(years.size()))
                       years[size_t(index)].minutes += durationMinutes(row, 1);
               });
    return years;
}

// The table is read in its stored order rather than through the date index: a sum does not
// depend on the order, and a long period read through the index jumps across the whole file.
void FlightTotals::walkPeriod(SqliteFile &logbook, const char *columns, const char *condition,
                              const QDate &start, const QDate &end,
                              const std::function<void(SqliteStatement &)> &eachRow)
{
    SqliteStatement rows(logbook,
                         QStringLiteral("SELECT %1 FROM Tbl_Vols NOT INDEXED WHERE "
                                        "Date >= ? AND Date <= ?%2")
                             .arg(QString::fromUtf8(columns), QString::fromUtf8(condition)));
    rows.bindAll({start, end});
    while (rows.step())
        eachRow(rows);
}

qint64 FlightTotals::durationMinutes(const SqliteStatement &row, int column)
{
    sqlite3_stmt *statement = row.handle();
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        // A Null duration adds nothing; the flight still counts.
        return 0;
    case SQLITE_INTEGER:
        return sqlite3_column_int64(statement, column);
    case SQLITE_FLOAT:
        return std::llround(sqlite3_column_double(statement, column));
    default:
        break;
    }
    bool isNumber = false;
    const qint64 minutes = QString::fromUtf8(*text(row, column)).trimmed().toLongLong(&isNumber);
    if (!isNumber)
        throw EngineError(QStringLiteral("Incompatibilité de type"));
    return minutes;
}

std::optional<QByteArrayView> FlightTotals::text(const SqliteStatement &row, int column)
{
    sqlite3_stmt *statement = row.handle();
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return QByteArrayView(bytes, sqlite3_column_bytes(statement, column));
}
