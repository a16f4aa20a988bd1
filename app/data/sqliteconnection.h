#pragma once

#include "data/sqlitefile.h"

#include <QString>
#include <sys/types.h>

struct sqlite3;
struct sqlite3_stmt;

// The logbook file as the windows open it. Opening checks what the windows rely on (a
// database holding both tables with their fields, writable, not locked by another process)
// and raises EngineError with the engine's text otherwise; it never creates or changes a file.
class SqliteConnection
{
public:
    explicit SqliteConnection(const QString &path);

    SqliteFile &file() { return mFile; }
    sqlite3 *handle() const { return mFile.handle(); }
    const QString &path() const { return mFile.path(); }

    void exec(const char *sql) { mFile.exec(sql); }
    sqlite3_stmt *prepare(const QString &sql);

    // Raises the engine's text for the last failed call.
    [[noreturn]] void raise() const { mFile.raise(); }
    // Raises when the file at the path is no longer the one opened (deleted, or replaced by
    // another file): the engine would only say the database is read-only.
    void checkSameFile() const;

    // How long a statement waits for another process's lock before it fails.
    static constexpr int busyTimeoutMs = 2000;

private:
    void configure();
    void checkWritable();

    SqliteFile mFile;
    dev_t mDevice = 0;
    ino_t mInode = 0;
};
