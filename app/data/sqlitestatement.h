#pragma once

#include <QString>
#include <QVariant>

class SqliteFile;
struct sqlite3_stmt;

// One prepared statement, finalized with its owner. Values go in as bound parameters.
class SqliteStatement
{
public:
    SqliteStatement(SqliteFile &file, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Binds one value: null, integer, real or text (dates as their ISO text).
    void bind(int index, const QVariant &value);
    // Next row: true while there is one; raises a EngineError on failure.
    bool step();
    void reset();

    int columnCount() const;
    // A column of the current row: null as an invalid QVariant, integers as qlonglong.
    QVariant value(int column) const;

private:
    SqliteFile &mFile;
    sqlite3_stmt *mStatement = nullptr;
};
