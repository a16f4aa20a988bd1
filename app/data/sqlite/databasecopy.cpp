#include "data/sqlite/databasecopy.h"

#include "data/sqlite/engineerror.h"
#include "data/sqlite/sqlitefile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <sqlite3.h>
#include <unistd.h>

namespace {
bool isBusy(int result)
{
    return (result & 0xff) == SQLITE_BUSY || (result & 0xff) == SQLITE_LOCKED;
}

// Steps a backup to its end. Between steps no lock is held, so writers get their turn; a
// write by another connection makes the engine start the copy again from the first page.
void run(sqlite3_backup *backup, SqliteFile &destination, const DatabaseCopy::Pace &pace)
{
    QElapsedTimer busySince;
    for (;;) {
        if (pace.stop && pace.stop->load()) {
            sqlite3_backup_finish(backup);
            throw DatabaseCopy::Stopped();
        }
        const int result = sqlite3_backup_step(backup, pace.pagesPerStep);
        if (result == SQLITE_DONE)
            break;
        if (isBusy(result)) {
            if (!busySince.isValid())
                busySince.start();
            if (busySince.elapsed() > pace.busyGiveUpMs) {
                sqlite3_backup_finish(backup);
                throw EngineError(result, QString::fromUtf8(sqlite3_errstr(result)));
            }
            QThread::msleep(5);
            continue;
        }
        if (result != SQLITE_OK) {
            sqlite3_backup_finish(backup);
            throw EngineError(result, QString::fromUtf8(sqlite3_errstr(result)));
        }
        busySince.invalidate();
        if (pace.pauseMs > 0)
            QThread::msleep(pace.pauseMs);
    }
    if (sqlite3_backup_finish(backup) != SQLITE_OK)
        destination.raise();
}
} // namespace

void DatabaseCopy::toNewFile(SqliteFile &source, const QString &destination, const Pace &pace)
{
    QFile::remove(destination);
    try {
        SqliteFile copy(destination, SqliteFile::Mode::Create);
        // A copy nobody else reads until it is checked and named: no journal on disk, no syncs
        // (the defensive setting every connection runs with refuses no journal at all).
        copy.exec("PRAGMA journal_mode = MEMORY");
        copy.exec("PRAGMA synchronous = OFF");
        sqlite3_backup *backup =
            sqlite3_backup_init(copy.handle(), "main", source.handle(), "main");
        if (!backup)
            copy.raise();
        run(backup, copy, pace);
    } catch (...) {
        QFile::remove(destination);
        QFile::remove(destination + QStringLiteral("-journal"));
        throw;
    }
}

void DatabaseCopy::replaceContents(SqliteFile &source, SqliteFile &destination, int busyGiveUpMs)
{
    sqlite3_backup *backup =
        sqlite3_backup_init(destination.handle(), "main", source.handle(), "main");
    if (!backup)
        destination.raise();
    // All pages in one step: the destination is written in a single transaction.
    run(backup, destination, Pace{-1, busyGiveUpMs, 0, nullptr});
}

bool DatabaseCopy::flushToDisk(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && ::fsync(file.handle()) == 0;
}
