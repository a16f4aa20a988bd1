/*
 * Wraps one prepared statement of a connection; each failure is reported through the owning file's
 * raise(), which throws that connection's last error.
 */
#include "data/sqlite/sqlitestatement.h"

#include "data/sqlite/sqlitefile.h"
#include "data/sqlite/sqlitevalue.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(SqliteFile &file, const QString &sql)
    : mFile(file)
{
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(file.handle(), utf8.constData(), int(utf8.size()), &mStatement,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(mStatement);
        mStatement = nullptr;
        // raise() throws, so the constructor never completes and the destructor never runs; the
        // finalize above is the only one.
        file.raise();
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(mStatement);
}

void SqliteStatement::bind(int index, const QVariant &value)
{
    if (SqliteValue::bind(mStatement, index, value) != SQLITE_OK)
        mFile.raise();
}

void SqliteStatement::bindAll(const QVariantList &values)
{
    // Resetting first clears the earlier bindings, so parameters past the end of the list are
    // NULL; parameters are numbered from 1.
    reset();
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values[i]);
}

void SqliteStatement::run(const QVariantList &values)
{
    bindAll(values);
    // Any rows are stepped through and discarded.
    while (step()) {
    }
}

bool SqliteStatement::step()
{
    const int result = sqlite3_step(mStatement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    // raise() never returns, so no value is needed after it.
    mFile.raise();
}

void SqliteStatement::reset()
{
    sqlite3_reset(mStatement);
    sqlite3_clear_bindings(mStatement);
}

QVector<QVariantList> SqliteStatement::rows()
{
    QVector<QVariantList> result;
    while (step()) {
        QVariantList row;
        for (int column = 0; column < columnCount(); ++column)
            row << value(column);
        result << row;
    }
    return result;
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(mStatement);
}

QVariant SqliteStatement::value(int column) const
{
    return SqliteValue::column(mStatement, column);
}
