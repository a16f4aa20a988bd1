#include "data/boundstatement.h"

#include "data/sqliteconnection.h"

#include <sqlite3.h>

namespace {
void bindValue(SqliteConnection &connection, sqlite3_stmt *statement, int index,
               const QVariant &value)
{
    int result = SQLITE_OK;
    if (value.isNull()) {
        result = sqlite3_bind_null(statement, index);
    } else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
        result = sqlite3_bind_int64(statement, index, value.toLongLong());
    } else if (value.typeId() == QMetaType::Double) {
        result = sqlite3_bind_double(statement, index, value.toDouble());
    } else {
        const QByteArray text = value.toString().toUtf8();
        result = sqlite3_bind_text(statement, index, text.constData(), int(text.size()),
                                   SQLITE_TRANSIENT);
    }
    if (result != SQLITE_OK)
        connection.raise();
}
} // namespace

BoundStatement::BoundStatement(SqliteConnection &connection, const QString &sql)
    : mConnection(connection)
    , mStatement(connection.prepare(sql))
{}

BoundStatement::~BoundStatement()
{
    sqlite3_finalize(mStatement);
}

void BoundStatement::run(const QVariantList &values)
{
    bind(values);
    if (sqlite3_step(mStatement) != SQLITE_DONE)
        mConnection.raise();
}

void BoundStatement::bind(const QVariantList &values)
{
    sqlite3_reset(mStatement);
    for (int i = 0; i < values.size(); ++i)
        bindValue(mConnection, mStatement, i + 1, values[i]);
}

QVector<QVariantList> BoundStatement::rows()
{
    QVector<QVariantList> result;
    int step;
    while ((step = sqlite3_step(mStatement)) == SQLITE_ROW) {
        QVariantList row;
        for (int i = 0; i < sqlite3_column_count(mStatement); ++i)
            row << columnValue(i);
        result << row;
    }
    if (step != SQLITE_DONE)
        mConnection.raise();
    return result;
}

QVariant BoundStatement::columnValue(int column) const
{
    switch (sqlite3_column_type(mStatement, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(mStatement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(mStatement, column));
    default:
        return QVariant(QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(mStatement, column)),
            sqlite3_column_bytes(mStatement, column)));
    }
}
