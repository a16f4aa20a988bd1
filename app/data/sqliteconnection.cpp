#include "data/sqliteconnection.h"

#include "data/datevalue.h"
#include "data/engineerror.h"
#include "data/logbookschema.h"

#include <sqlite3.h>
#include <sys/stat.h>

namespace {
// DateValue("dd/mm/yyyy") as the statements of the windows write it: the stored ISO form.
void dateValueFunction(sqlite3_context *context, int, sqlite3_value **arguments)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(arguments[0]));
    const QDate date = parseDateValue(QString::fromUtf8(text ? text : ""));
    if (!date.isValid()) {
        sqlite3_result_error(context, "DateValue: type incompatible", -1);
        return;
    }
    const QByteArray iso = date.toString(Qt::ISODate).toUtf8();
    sqlite3_result_text(context, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
}

} // namespace

SqliteConnection::SqliteConnection(const QString &path)
    : mFile(path, SqliteFile::Mode::ReadWrite, busyTimeoutMs)
{
    struct stat opened = {};
    if (::stat(path.toUtf8().constData(), &opened) == 0) {
        mDevice = opened.st_dev;
        mInode = opened.st_ino;
    }
    configure();
    mFile.checkLogbookShape();
    checkWritable();
}

void SqliteConnection::configure()
{
    // The statements of the windows quote their date texts with double quotes.
    sqlite3_db_config(handle(), SQLITE_DBCONFIG_DQS_DML, 1, nullptr);
    // Rollback journal with full sync: a committed flight survives a crash or a power cut,
    // and the closed logbook stays one file the user can copy.
    exec("PRAGMA synchronous = FULL");
    sqlite3_create_function(handle(), "DateValue", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            dateValueFunction, nullptr, nullptr);
}

void SqliteConnection::checkWritable()
{
    if (sqlite3_db_readonly(handle(), "main") == 1)
        throw EngineError(QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY)), SQLITE_READONLY);
    // Taking the write lock once tells at open whether another process holds the file.
    exec("BEGIN IMMEDIATE");
    exec("ROLLBACK");
}

sqlite3_stmt *SqliteConnection::prepare(const QString &sql)
{
    sqlite3_stmt *statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(handle(), utf8.constData(), int(utf8.size()), &statement, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(statement);
        raise();
    }
    return statement;
}

void SqliteConnection::checkSameFile() const
{
    struct stat now = {};
    if (::stat(path().toUtf8().constData(), &now) == 0 && now.st_dev == mDevice &&
        now.st_ino == mInode)
        return;
    throw EngineError(QStringLiteral("the logbook file was deleted or replaced"),
                      SQLITE_READONLY_DBMOVED);
}
