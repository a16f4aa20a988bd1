/*
 * Converts between QVariant and engine values in both directions for SqliteStatement.
 */
#include "data/sqlite/sqlitevalue.h"

#include <QDate>
#include <sqlite3.h>

namespace {
int bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()),
                             SQLITE_TRANSIENT);
}
} // namespace

int SqliteValue::bind(sqlite3_stmt *statement, int index, const QVariant &value)
{
    // Checked before the type, so a null QDate or a null number of any type binds NULL.
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::QDate:
        // Dates go in as text such as "2024-07-05", the form DateValue yields, so stored dates and
        // parsed dates compare as equal strings.
        return bindText(statement, index, value.toDate().toString(Qt::ISODate));
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // A bool binds as 1 or 0.
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    default:
        return bindText(statement, index, value.toString());
    }
}

QVariant SqliteValue::column(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        // Integers come back as qint64, whatever type was bound.
        return QVariant(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB:
        // The pointer is read before the byte count so that the count matches the form just
        // returned; the bytes are copied into the QByteArray.
        return QVariant(
            QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                       sqlite3_column_bytes(statement, column)));
    default:
        return QVariant(QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
            sqlite3_column_bytes(statement, column)));
    }
}
