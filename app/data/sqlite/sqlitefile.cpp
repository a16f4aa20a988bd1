#include "data/sqlite/sqlitefile.h"

#include "data/sqlite/engineerror.h"
#include "data/sqlite/sqlitestatement.h"

#include <sqlite3.h>

SqliteFile::SqliteFile(const QString &path, Mode mode, int busyTimeoutMs)
    : mPath(path)
{
    // Each file is used by the thread that opened it only (the start-up backup opens files of
    // its own), so the engine need not lock it around every call: reading a large logbook
    // would spend a third of its time there.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case Mode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case Mode::Reading:
    case Mode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case Mode::Create:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    const int result = sqlite3_open_v2(path.toUtf8().constData(), &mDb, flags, nullptr);
    if (result != SQLITE_OK) {
        const QString text = mDb ? QString::fromUtf8(sqlite3_errmsg(mDb))
                                 : QString::fromUtf8(sqlite3_errstr(result));
        sqlite3_close(mDb);
        throw EngineError(result, text);
    }
    sqlite3_extended_result_codes(mDb, 1);
    sqlite3_busy_timeout(mDb, busyTimeoutMs);
    // A file from elsewhere is data, never code: no SQL may corrupt the file on purpose, and
    // the triggers and views a file brings may call no function with side effects.
    sqlite3_db_config(mDb, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(mDb, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

SqliteFile::~SqliteFile()
{
    sqlite3_close(mDb);
}

void SqliteFile::exec(const char *sql)
{
    if (sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        raise();
}

void SqliteFile::rollback() noexcept
{
    if (!sqlite3_get_autocommit(mDb))
        sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteFile::raise() const
{
    throw EngineError(sqlite3_extended_errcode(mDb), QString::fromUtf8(sqlite3_errmsg(mDb)));
}

QString SqliteFile::integrityProblems(Check kind)
{
    SqliteStatement check(*this, kind == Check::Full ? QStringLiteral("PRAGMA integrity_check")
                                                     : QStringLiteral("PRAGMA quick_check"));
    QStringList found;
    while (check.step())
        found << check.value(0).toString();
    if (found == QStringList{QStringLiteral("ok")})
        return QString();
    return found.join(QLatin1Char('\n'));
}
