#pragma once

#include <QString>
#include <QVariantList>
#include <QVector>

class SqliteConnection;
struct sqlite3_stmt;

// One prepared statement on a connection, run with its values bound in order (an invalid
// QVariant for Null, qint64, double, anything else as text) and read back with each value in
// the kind SQLite stored it in. Engine errors raise EngineError.
class BoundStatement
{
public:
    BoundStatement(SqliteConnection &connection, const QString &sql);
    ~BoundStatement();
    BoundStatement(const BoundStatement &) = delete;
    BoundStatement &operator=(const BoundStatement &) = delete;

    void run(const QVariantList &values);
    QVector<QVariantList> rows();

private:
    QVariant columnValue(int column) const;

    SqliteConnection &mConnection;
    sqlite3_stmt *mStatement;
};
