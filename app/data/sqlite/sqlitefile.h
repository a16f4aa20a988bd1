#pragma once

#include <QString>

struct sqlite3;

// A connection to a database file, used by the thread that opened it. It knows nothing of
// what the file holds: the logbook's own connection (LogbookConnection) builds on it.
class SqliteFile
{
public:
    // Reading: a logbook only read, opened read-write where the file allows it (the engine
    // falls back to read-only), so a journal left by a program that ended in the middle of a
    // write is rolled back as at any opening, instead of making every read fail.
    enum class Mode { ReadOnly, Reading, ReadWrite, Create };

    SqliteFile(const QString &path, Mode mode, int busyTimeoutMs = 0);
    ~SqliteFile();
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;

    sqlite3 *handle() const { return mDb; }
    const QString &path() const { return mPath; }

    void exec(const char *sql);
    // Ends any open transaction without changing anything; for cleanup after a failure.
    void rollback() noexcept;
    // Raises the last failure of this connection as a EngineError.
    [[noreturn]] void raise() const;

    // The full check reads every page and compares every index with its table; the quick one
    // checks every page's structure only, in a fraction of the time.
    enum class Check { Full, Quick };
    // An empty text when the engine's check answers "ok", else what it found.
    QString integrityProblems(Check check = Check::Full);

private:
    sqlite3 *mDb = nullptr;
    QString mPath;
};
