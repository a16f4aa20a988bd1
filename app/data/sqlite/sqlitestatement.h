#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

class SqliteFile;
struct sqlite3_stmt;

// One prepared statement, finalized with its owner on every way out. Values go in as bound
// parameters and come back in the kind SQLite stored them in (see SqliteValue). Engine errors
// raise EngineError.
class SqliteStatement
{
public:
    SqliteStatement(SqliteFile &file, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Binds one value: null, integer, real or text (dates as their ISO text).
    void bind(int index, const QVariant &value);
    // Starts the statement again with these values bound in order.
    void bindAll(const QVariantList &values);
    // Binds the values and runs a statement that yields no row.
    void run(const QVariantList &values = {});
    // Next row: true while there is one.
    bool step();
    void reset();
    // Every remaining row, read whole.
    QVector<QVariantList> rows();

    int columnCount() const;
    // A column of the current row: null as an invalid QVariant, integers as qlonglong.
    QVariant value(int column) const;
    // For readers that look at each value where the engine holds it, without a copy.
    sqlite3_stmt *handle() const { return mStatement; }

private:
    SqliteFile &mFile;
    sqlite3_stmt *mStatement = nullptr;
};
