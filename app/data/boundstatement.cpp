/*
 * Wraps one SqliteStatement so it can be run again and again: each bind resets it first, then run
 * steps it to the end, or rows collects every row it yields.
 */
#include "data/boundstatement.h"

#include "data/sqliteconnection.h"

BoundStatement::BoundStatement(SqliteConnection &connection, const QString &sql)
    : mStatement(connection.file(), sql)
{}

void BoundStatement::run(const QVariantList &values)
{
    bind(values);
    while (mStatement.step()) {
    }
}

void BoundStatement::bind(const QVariantList &values)
{
    mStatement.reset();
    // Parameters are numbered from 1, so values[0] fills the first placeholder.
    for (int i = 0; i < values.size(); ++i)
        mStatement.bind(i + 1, values[i]);
}

QVector<QVariantList> BoundStatement::rows()
{
    QVector<QVariantList> result;
    while (mStatement.step()) {
        QVariantList row;
        for (int column = 0; column < mStatement.columnCount(); ++column)
            row << mStatement.value(column);
        result << row;
    }
    return result;
}
