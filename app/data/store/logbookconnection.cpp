#include "data/store/logbookconnection.h"

#include "data/sqlite/datevalue.h"
#include "data/sqlite/engineerror.h"
#include "data/store/foreignschemaerror.h"
#include "data/store/logbookschema.h"
#include "data/store/schemadeclaration.h"

#include <QFile>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {
// Only a regular file is opened: reading a FIFO or a device would wait forever.
const QString &regularFile(const QString &path)
{
    struct stat found = {};
    if (::stat(QFile::encodeName(path).constData(), &found) == 0 && !S_ISREG(found.st_mode))
        throw EngineError(QString::fromUtf8(sqlite3_errstr(SQLITE_CANTOPEN)), SQLITE_CANTOPEN);
    return path;
}
} // namespace

LogbookConnection::LogbookConnection(const QString &path)
    : mFile(regularFile(path), SqliteFile::Mode::ReadWrite, busyTimeoutMs)
{
    struct stat opened = {};
    if (::stat(QFile::encodeName(path).constData(), &opened) == 0) {
        mDevice = opened.st_dev;
        mInode = opened.st_ino;
    }
    configure();
    checkSchema();
    checkWritable();
}

void LogbookConnection::configure()
{
    // Date texts in double quotes stay texts whatever the engine's build says.
    sqlite3_db_config(mFile.handle(), SQLITE_DBCONFIG_DQS_DML, 1, nullptr);
    // Rollback journal with full sync: a committed flight survives a crash or a power cut,
    // and the closed logbook stays one file the user can copy.
    mFile.exec("PRAGMA synchronous = FULL");
    registerDateValue(mFile);
}

void LogbookConnection::checkSchema()
{
    LogbookSchema::checkShape(mFile);
    const QStringList foreign = LogbookSchema::declaration().foreignObjects(mFile);
    if (!foreign.isEmpty())
        throw ForeignSchemaError(foreign);
}

void LogbookConnection::checkWritable()
{
    if (sqlite3_db_readonly(mFile.handle(), "main") == 1)
        throw EngineError(QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY)), SQLITE_READONLY);
    // Taking the write lock once tells at open whether another process holds the file.
    mFile.exec("BEGIN IMMEDIATE");
    mFile.exec("ROLLBACK");
}

void LogbookConnection::checkSameFile() const
{
    struct stat now = {};
    if (::stat(QFile::encodeName(path()).constData(), &now) == 0 && now.st_dev == mDevice &&
        now.st_ino == mInode)
        return;
    throw EngineError(QStringLiteral("the logbook file was deleted or replaced"),
                      SQLITE_READONLY_DBMOVED);
}
