#pragma once

#include "data/sqlite/sqlitefile.h"

#include <QString>
#include <sys/types.h>

// The logbook file as the store opens it. Opening checks what the store relies on (a regular
// file, a database holding our tables with their fields and nothing more, writable, not locked
// by another process) and raises EngineError otherwise, with the engine's text where the engine
// found the fault (ForeignSchemaError for more than our schema); it never creates or changes a
// file.
class LogbookConnection
{
public:
    explicit LogbookConnection(const QString &path);

    SqliteFile &file() { return mFile; }
    const QString &path() const { return mFile.path(); }

    // Raises when the file at the path is no longer the one opened (deleted, or replaced by
    // another file): the engine would only say the database is read-only.
    void checkSameFile() const;

    // How long a statement waits for another process's lock before it fails.
    static constexpr int busyTimeoutMs = 2000;

private:
    void configure();
    void checkSchema();
    void checkWritable();

    SqliteFile mFile;
    dev_t mDevice = 0;
    ino_t mInode = 0;
};
