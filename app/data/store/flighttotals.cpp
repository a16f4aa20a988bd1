#include "data/store/flighttotals.h"

#include "data/sqlite/engineerror.h"
#include "data/sqlite/sqlitefile.h"
#include "data/sqlite/sqlitestatement.h"

#include <cmath>
#include <optional>
#include <sqlite3.h>

namespace {
const char *const notANumber = "Incompatibilité de type";

// A text value, or nothing for Null.
std::optional<QByteArrayView> text(sqlite3_value *value)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return QByteArrayView(bytes, sqlite3_value_bytes(value));
}

// The minutes of a flight's "Durée": Null adds nothing, a real is rounded, a text must be a
// whole number; nothing for a text that is not.
std::optional<qint64> durationMinutes(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        // A Null duration adds nothing; the flight still counts.
        return 0;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(value);
    case SQLITE_FLOAT:
        return std::llround(sqlite3_value_double(value));
    default:
        break;
    }
    bool isNumber = false;
    const qint64 minutes = QString::fromUtf8(*text(value)).trimmed().toLongLong(&isNumber);
    return isNumber ? std::optional(minutes) : std::nullopt;
}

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

// The engine's side of a pass: an aggregate function whose every step is a flight.
void eachFlightStep(sqlite3_context *context, int, sqlite3_value **columns)
{
    const auto &eachFlight =
        *static_cast<const std::function<bool(sqlite3_value **)> *>(sqlite3_user_data(context));
    if (!eachFlight(columns))
        sqlite3_result_error(context, notANumber, -1);
}

void eachFlightEnd(sqlite3_context *context)
{
    sqlite3_result_null(context);
}

// The aggregate is ours for the length of one pass only: it points at the caller's function.
class PassFunction
{
public:
    PassFunction(SqliteFile &logbook, int columns, const void *eachFlight)
        : mLogbook(logbook)
        , mColumns(columns)
    {
        sqlite3_create_function(mLogbook.handle(), name, columns, SQLITE_UTF8,
                                const_cast<void *>(eachFlight), nullptr, eachFlightStep,
                                eachFlightEnd);
    }
    ~PassFunction()
    {
        sqlite3_create_function(mLogbook.handle(), name, mColumns, SQLITE_UTF8, nullptr, nullptr,
                                nullptr, nullptr);
    }
    PassFunction(const PassFunction &) = delete;
    PassFunction &operator=(const PassFunction &) = delete;

    static constexpr const char *name = "tarvelin_each_flight";

private:
    SqliteFile &mLogbook;
    int mColumns;
};
} // namespace

HoursTotal FlightTotals::period(SqliteFile &logbook, const QDate &start, const QDate &end,
                                const FlightSelection &selection)
{
    HoursTotal total;
    walkPeriod(logbook, "Type,Vol,\"Durée\"", "", start, end, [&](sqlite3_value **flight) {
        if (!selection.counts(text(flight[0]), text(flight[1])))
            return true;
        const std::optional<qint64> minutes = durationMinutes(flight[2]);
        if (minutes)
            total.add(*minutes);
        return minutes.has_value();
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

    walkPeriod(logbook, "Date,\"Durée\"", " AND Type IS NOT NULL AND Vol IS NOT NULL", start,
               QDate(currentYear, 12, 31), [&](sqlite3_value **flight) {
                   const std::optional<qint64> minutes = durationMinutes(flight[1]);
                   // Only texts lie between two date texts.
                   const qint64 index = yearOf(*text(flight[0])) - start.year();
                   if (minutes && index >= 0 && index < qint64(years.size()))
                       years[size_t(index)].minutes += *minutes;
                   return minutes.has_value();
               });
    return years;
}

// The table is read in its stored order rather than through the date index: a sum does not
// depend on the order, and a long period read through the index jumps across the whole file.
void FlightTotals::walkPeriod(SqliteFile &logbook, const char *columns, const char *condition,
                              const QDate &start, const QDate &end, const EachFlight &eachFlight)
{
    const int columnCount = int(QByteArrayView(columns).count(',')) + 1;
    const PassFunction pass(logbook, columnCount, &eachFlight);
    SqliteStatement rows(logbook,
                         QStringLiteral("SELECT %1(%2) FROM Tbl_Vols NOT INDEXED WHERE "
                                        "Date >= ? AND Date <= ?%3")
                             .arg(QLatin1String(PassFunction::name), QString::fromUtf8(columns),
                                  QString::fromUtf8(condition)));
    rows.run({start, end});
}
