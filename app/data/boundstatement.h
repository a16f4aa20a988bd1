#pragma once

#include "data/sqlitestatement.h"

#include <QString>
#include <QVariantList>
#include <QVector>

class SqliteConnection;

// One statement on the logbook's connection, run with its values bound in order and read back
// whole, each value in the kind SQLite stored it in (see SqliteValue). Engine errors raise
// EngineError.
class BoundStatement
{
public:
    BoundStatement(SqliteConnection &connection, const QString &sql);

    // Binds the values and runs a statement that yields no row.
    void run(const QVariantList &values);
    // Binds the values of a query before its rows() are read.
    void bind(const QVariantList &values);
    QVector<QVariantList> rows();

private:
    SqliteStatement mStatement;
};
