#pragma once

#include <QString>
#include <QVariantList>
#include <QVector>

class SqliteConnection;
struct sqlite3_stmt;

// One prepared statement on a connection, run with its values bound in order (an invalid
// QVariant for Null, integers, double, anything else as text: a QDate as its ISO text) and read
// back with each value in the kind SQLite stored it in. Engine errors raise EngineError.
class BoundStatement
{
public:
    BoundStatement(SqliteConnection &connection, const QString &sql);
    ~BoundStatement();
    BoundStatement(const BoundStatement &) = delete;
    BoundStatement &operator=(const BoundStatement &) = delete;

    // Binds the values and runs a statement that yields no row.
    void run(const QVariantList &values);
    // Binds the values of a query before its rows() are read.
    void bind(const QVariantList &values);
    QVector<QVariantList> rows();

private:
    SqliteConnection &mConnection;
    sqlite3_stmt *mStatement;
};
