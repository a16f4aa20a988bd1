#include "data/boundstatement.h"

#include "data/sqliteconnection.h"
#include "data/sqlitevalue.h"

#include <sqlite3.h>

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
    for (int i = 0; i < values.size(); ++i) {
        if (SqliteValue::bind(mStatement, i + 1, values[i]) != SQLITE_OK)
            mConnection.raise();
    }
}

QVector<QVariantList> BoundStatement::rows()
{
    QVector<QVariantList> result;
    int step;
    while ((step = sqlite3_step(mStatement)) == SQLITE_ROW) {
        QVariantList row;
        for (int i = 0; i < sqlite3_column_count(mStatement); ++i)
            row << SqliteValue::column(mStatement, i);
        result << row;
    }
    if (step != SQLITE_DONE)
        mConnection.raise();
    return result;
}
