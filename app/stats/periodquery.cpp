#include "stats/periodquery.h"

#include "data/engineerror.h"
#include "data/sqliteconnection.h"

#include <cmath>
#include <sqlite3.h>

QString PeriodQuery::dateText(const QDate &day)
{
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

QString PeriodQuery::periodCondition(const QString &startText, const QString &endText)
{
    return QStringLiteral("Date >= DateValue(\"") + startText +
           QStringLiteral("\") And Date <= DateValue(\"") + endText + QStringLiteral("\")");
}

// The table is read in its stored order rather than through the date index: a total does not
// depend on the order, and a long period read through the index jumps across the whole file.
HoursTotal PeriodQuery::total(SqliteConnection &logbook, const QString &startText,
                              const QString &endText, const FlightSelection &selection)
{
    HoursTotal total;
    walk(logbook,
         QStringLiteral("SELECT Type,Vol,Durée from Tbl_Vols NOT INDEXED WHERE ") +
             periodCondition(startText, endText),
         [&](sqlite3_stmt *row) {
             if (selection.counts(text(row, 0), text(row, 1)))
                 total.add(durationMinutes(row, 2));
         });
    return total;
}

// The rows are looked at where the engine holds them, without a copy; the statement is
// finalized before the walk returns, so no read stays open on the logbook.
void PeriodQuery::walk(SqliteConnection &logbook, const QString &statement,
                       const std::function<void(sqlite3_stmt *row)> &eachRow)
{
    sqlite3_stmt *rows = logbook.prepare(statement);
    int result;
    try {
        while ((result = sqlite3_step(rows)) == SQLITE_ROW)
            eachRow(rows);
    } catch (...) {
        sqlite3_finalize(rows);
        throw;
    }
    sqlite3_finalize(rows);
    if (result != SQLITE_DONE)
        throw EngineError(QString::fromUtf8(sqlite3_errstr(result)));
}

qint64 PeriodQuery::durationMinutes(sqlite3_stmt *row, int column)
{
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_NULL:
        // A Null duration adds nothing; the flight still counts.
        return 0;
    case SQLITE_INTEGER:
        return sqlite3_column_int64(row, column);
    case SQLITE_FLOAT:
        return std::llround(sqlite3_column_double(row, column));
    default:
        break;
    }
    bool isNumber = false;
    const qint64 minutes = QString::fromUtf8(*text(row, column)).trimmed().toLongLong(&isNumber);
    if (!isNumber)
        throw EngineError(QStringLiteral("Incompatibilité de type"));
    return minutes;
}

std::optional<QByteArrayView> PeriodQuery::text(sqlite3_stmt *row, int column)
{
    if (sqlite3_column_type(row, column) == SQLITE_NULL)
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(row, column));
    return QByteArrayView(bytes, sqlite3_column_bytes(row, column));
}
