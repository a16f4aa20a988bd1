/*
 * Wraps one prepared statement on a SqliteFile's connection. The constructor prepares it, bind and
 * step feed and run it, value reads the current row, and reset readies it for another run with new
 * parameters. Each failure goes to the file's raise, so what is thrown is the connection's own
 * message.
 */
#include "data/sqlitestatement.h"

#include "data/sqlitefile.h"

#include <QDate>
#include <sqlite3.h>

SqliteStatement::SqliteStatement(SqliteFile &file, const QString &sql)
    : mFile(file)
{
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(file.handle(), utf8.constData(), int(utf8.size()), &mStatement,
                           nullptr) != SQLITE_OK) {
        // Finalizing a null statement does nothing, and clearing the pointer leaves nothing for
        // the destructor to finalize again.
        sqlite3_finalize(mStatement);
        mStatement = nullptr;
        file.raise();
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(mStatement);
}

void SqliteStatement::bind(int index, const QVariant &value)
{
    int result = SQLITE_OK;
    // Null is tested before any type, so a null value of any type is bound as Null.
    if (value.isNull()) {
        result = sqlite3_bind_null(mStatement, index);
    } else if (value.typeId() == QMetaType::QDate) {
        // SQLITE_TRANSIENT makes the engine copy the bytes, which is needed because iso is freed
        // when this branch ends.
        const QByteArray iso = value.toDate().toString(Qt::ISODate).toUtf8();
        result = sqlite3_bind_text(mStatement, index, iso.constData(), int(iso.size()),
                                   SQLITE_TRANSIENT);
    } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
        result = sqlite3_bind_int64(mStatement, index, value.toLongLong());
    } else if (value.typeId() == QMetaType::Double) {
        result = sqlite3_bind_double(mStatement, index, value.toDouble());
    } else {
        // Any other type, a bool or a float included, is bound as its toString text.
        const QByteArray text = value.toString().toUtf8();
        result = sqlite3_bind_text(mStatement, index, text.constData(), int(text.size()),
                                   SQLITE_TRANSIENT);
    }
    if (result != SQLITE_OK)
        mFile.raise();
}

bool SqliteStatement::step()
{
    // SQLITE_ROW leaves a row ready for value(), and SQLITE_DONE ends the run. Any other code is
    // handed to raise.
    const int result = sqlite3_step(mStatement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    mFile.raise();
}

void SqliteStatement::reset()
{
    // Clearing the bindings after the rewind sets every parameter back to Null, so a parameter
    // left unbound on the next run cannot keep the old value.
    sqlite3_reset(mStatement);
    sqlite3_clear_bindings(mStatement);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(mStatement);
}

QVariant SqliteStatement::value(int column) const
{
    // The switch follows the storage class of this row's value, not the column's declared type, so
    // one column can give different QVariant types from row to row.
    switch (sqlite3_column_type(mStatement, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(mStatement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(mStatement, column));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char *>(sqlite3_column_blob(mStatement, column)),
                       sqlite3_column_bytes(mStatement, column)));
    default:
        // Text is read with its byte count, not up to a terminating zero.
        return QVariant(QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(mStatement, column)),
            sqlite3_column_bytes(mStatement, column)));
    }
}
