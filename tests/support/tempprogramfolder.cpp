/*
 * Builds a fresh logbook from the schema file in a temporary folder and makes that folder the
 * program folder while the object lives. Each read or write opens its own short-lived SQLite
 * connection through the local Database wrapper. It binds QVariant values to placeholders by
 * position and turns result columns back into QVariants. No connection or statement is kept
 * between calls.
 */
#include "tempprogramfolder.h"

#include "shell/programfolder.h"

#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

namespace {
// Owns one connection for the span of one call. Once constructed, its destructor closes the
// handle, also when a later fail() throws out of the calling function.
struct Database
{
    explicit Database(const QString &path)
    {
        if (sqlite3_open(path.toUtf8().constData(), &handle) != SQLITE_OK)
            fail();
    }
    ~Database() { sqlite3_close(handle); }
    // Puts the connection's latest error text into the exception, so a failing test shows SQLite's
    // reason; the handle must still be open when it is called.
    [[noreturn]] void fail() const { throw std::runtime_error(sqlite3_errmsg(handle)); }

    // Prepares only the first statement of sql, with -1 letting SQLite read up to the terminating
    // NUL. Values bind to placeholders 1, 2, ... in list order, so {date, avion} fill the first
    // two ?. The caller must finalize the returned statement.
    sqlite3_stmt *prepare(const QString &sql, const QVariantList &values) const
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &statement, nullptr) !=
            SQLITE_OK)
            fail();
        for (int i = 0; i < values.size(); ++i)
            bind(statement, i + 1, values[i]);
        return statement;
    }

    // Chooses the SQLite storage from the variant's type: null as NULL, a QDate as ISO yyyy-MM-dd
    // text, Int and LongLong as 64-bit integers, and Double as a real. Every other type goes
    // through toString as text.
    static void bind(sqlite3_stmt *statement, int index, const QVariant &value)
    {
        if (value.isNull()) {
            sqlite3_bind_null(statement, index);
        } else if (value.typeId() == QMetaType::QDate) {
            const QByteArray iso = value.toDate().toString(Qt::ISODate).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because iso is
            // destroyed at the end of this branch, before the statement runs.
            sqlite3_bind_text(statement, index, iso.constData(), -1, SQLITE_TRANSIENT);
        } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(statement, index, value.toLongLong());
        } else if (value.typeId() == QMetaType::Double) {
            sqlite3_bind_double(statement, index, value.toDouble());
        } else {
            const QByteArray text = value.toString().toUtf8();
            sqlite3_bind_text(statement, index, text.constData(), int(text.size()),
                              SQLITE_TRANSIENT);
        }
    }

    sqlite3 *handle = nullptr;
};

// Converts by the type SQLite stored in this row, not the declared column type, so integers always
// come back as qlonglong and a NULL as an invalid QVariant. Text and blob values both land in the
// default branch as a QString.
QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
            sqlite3_column_bytes(statement, column)));
    }
}
} // namespace

// The logbook is written before the folder is handed to ProgramFolder, so a schema failure throws
// out of the constructor before any path is set.
TempProgramFolder::TempProgramFolder()
{
    createLogbook(databasePath());
    ProgramFolder::setPath(mDir.path());
}

// Gives ProgramFolder an empty path before mDir, destroyed after this body runs, deletes the
// folder and its database.
TempProgramFolder::~TempProgramFolder()
{
    ProgramFolder::setPath(QString());
}

// TARVELIN_SCHEMA expands to a string literal naming the schema file. sqlite3_open creates the
// database file when it is missing. sqlite3_exec then runs the file's statements in turn and stops
// at the first error.
void TempProgramFolder::createLogbook(const QString &path)
{
    QFile schema(QStringLiteral(TARVELIN_SCHEMA));
    if (!schema.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the logbook schema");
    Database database(path);
    if (sqlite3_exec(database.handle, schema.readAll().constData(), nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        database.fail();
}

qint64 TempProgramFolder::exec(const QString &sql, const QVariantList &values) const
{
    Database database(databasePath());
    sqlite3_stmt *statement = database.prepare(sql, values);
    // Steps once. That completes an INSERT, UPDATE or DELETE, while a query only produces its
    // first row, which is dropped. The statement is finalized before the check, so it is released
    // on both paths.
    const int result = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE && result != SQLITE_ROW)
        database.fail();
    // The connection is new for each call, so a statement that inserts nothing, such as an UPDATE,
    // returns 0 here.
    return sqlite3_last_insert_rowid(database.handle);
}

QVector<QVariantList> TempProgramFolder::rows(const QString &sql, const QVariantList &values) const
{
    return rowsOf(databasePath(), sql, values);
}

// Takes any file path, so a test can read a database other than this folder's, for instance one
// made with createLogbook.
QVector<QVariantList> TempProgramFolder::rowsOf(const QString &path, const QString &sql,
                                                const QVariantList &values)
{
    Database database(path);
    sqlite3_stmt *statement = database.prepare(sql, values);
    QVector<QVariantList> result;
    // Reading stops at the first step result other than SQLITE_ROW; no exception is thrown here,
    // and the rows read so far are returned.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QVariantList row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            row << columnValue(statement, column);
        result << row;
    }
    sqlite3_finalize(statement);
    return result;
}

// Binds the seven values in the listed column order, with commentaires last, and returns the new
// flight's rowid as given by exec.
qint64 TempProgramFolder::addFlight(const QDate &date, const QVariant &avion, const QVariant &type,
                                    const QVariant &societe, const QVariant &duree,
                                    const QVariant &vol, const QVariant &commentaires) const
{
    return exec(QStringLiteral("INSERT INTO Tbl_Vols (Date, Avion, Type, \"Société\", \"Durée\", "
                               "Vol, Commentaires) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {date, avion, type, societe, duree, vol, commentaires});
}

void TempProgramFolder::addAircraft(const QVariant &avion, const QVariant &type,
                                    const QVariant &societe) const
{
    exec(QStringLiteral("INSERT INTO Tbl_Avions (Avion, Type_Avion, \"Société\") VALUES (?, ?, ?)"),
         {avion, type, societe});
}
