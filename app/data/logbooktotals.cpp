/*
 * Counts Tbl_Vols rows and sums Durée in one query on a read-only file. TOTAL yields 0.0 on an
 * empty table, and the sum is truncated, e.g. 135.9 gives 135.
 */
#include "data/logbooktotals.h"

#include "data/sqliteconnection.h"
#include "data/sqlitefile.h"
#include "data/sqlitestatement.h"

LogbookTotals LogbookTotals::read(const QString &logbookPath)
{
    SqliteFile logbook(logbookPath, SqliteFile::Mode::ReadOnly, SqliteConnection::busyTimeoutMs);
    SqliteStatement totals(logbook,
                           QStringLiteral("SELECT COUNT(*), TOTAL(\"Durée\") FROM Tbl_Vols"));
    LogbookTotals read;
    if (totals.step()) {
        read.flights = totals.value(0).toLongLong();
        read.minutes = qint64(totals.value(1).toDouble());
    }
    return read;
}
