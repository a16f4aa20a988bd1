/*
 * Loads a query's whole result when constructed into flat vectors: field descriptions, one Cell
 * per value in row-major order, one rowid per row, and a pool of distinct texts indexed by text
 * cells. A plain SELECT runs with rowid prepended, which gives each row a bookmark and, through
 * the source table's name, makes the set writable. Navigation moves a clamped current index.
 * insertRow and refreshRow reread one row by rowid after a write elsewhere.
 */
#include "data/recordset.h"

#include "data/engineerror.h"
#include "data/sqliteconnection.h"

#include <QDate>
#include <QRegularExpression>
#include <sqlite3.h>

namespace {
const QString noCurrentRecord = QStringLiteral("Aucun enregistrement en cours.");

// Finalizes a statement on every way out.
struct Statement
{
    sqlite3_stmt *handle;
    ~Statement() { sqlite3_finalize(handle); }
};

// Quotes an identifier for SQL, e.g. my"t becomes "my""t".
QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString fullStatement(const QString &recordSource)
{
    // A record source that is one bare word is taken as a table name, e.g. Tbl_Avions gives SELECT
    // * FROM "Tbl_Avions"; anything else runs as written.
    static const QRegularExpression tableName(QStringLiteral(R"(^\s*(\w+)\s*$)"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    if (const auto match = tableName.match(recordSource); match.hasMatch())
        return QStringLiteral("SELECT * FROM ") + quoted(match.captured(1));
    return recordSource;
}

// The same statement that also reads each row's rowid first, so rows can be written back;
// empty when the statement is not a plain SELECT.
QString statementWithRowId(const QString &statement)
{
    // DISTINCT is left alone, since a prepended rowid would defeat it. For example, SELECT Avion
    // FROM Tbl_Avions becomes SELECT rowid, Avion FROM Tbl_Avions.
    static const QRegularExpression select(QStringLiteral(R"(^\s*SELECT\s+(?!DISTINCT\b))"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto match = select.match(statement);
    if (!match.hasMatch())
        return QString();
    return QStringLiteral("SELECT rowid, ") + statement.mid(match.capturedEnd());
}

} // namespace

Recordset::Recordset(std::shared_ptr<SqliteConnection> connection, const QString &statement)
    : mConnection(std::move(connection))
{
    load(fullStatement(statement));
}

Recordset::~Recordset() = default;

void Recordset::load(const QString &statement)
{
    sqlite3_stmt *prepared = nullptr;
    int firstField = 0;
    // When the engine refuses the rowid form, that statement is dropped and the statement is
    // prepared as given, with firstField 0 so no column is skipped.
    if (const QString withRowId = statementWithRowId(statement); !withRowId.isEmpty()) {
        const QByteArray utf8 = withRowId.toUtf8();
        if (sqlite3_prepare_v2(mConnection->handle(), utf8.constData(), int(utf8.size()), &prepared,
                               nullptr) == SQLITE_OK)
            firstField = 1;
        else
            sqlite3_finalize(std::exchange(prepared, nullptr));
    }
    if (!prepared)
        prepared = mConnection->prepare(statement);
    // From here the guard finalizes the statement on every exit, including a raise after the step
    // loop.
    Statement guard{prepared};

    readColumns(prepared, firstField);
    // One map serves the whole load, so each distinct text is kept once in mStrings.
    QHash<QString, quint32> interned;
    int result;
    while ((result = sqlite3_step(prepared)) == SQLITE_ROW)
        readRow(prepared, firstField, interned);
    if (result != SQLITE_DONE)
        mConnection->raise();
    mCells.shrink_to_fit();
    mRowIds.shrink_to_fit();
    mStrings.shrink_to_fit();
    mCurrent = 0;
}

void Recordset::readColumns(void *statement, int firstField)
{
    auto *prepared = static_cast<sqlite3_stmt *>(statement);
    const int columns = sqlite3_column_count(prepared);
    // When firstField is 1, column 0 is the rowid and gets no Field.
    for (int column = firstField; column < columns; ++column) {
        Field field;
        field.name = QString::fromUtf8(sqlite3_column_name(prepared, column));
        const char *origin = sqlite3_column_origin_name(prepared, column);
        // Expressions have no origin column; rereadRow reads those back as NULL.
        field.column = origin ? QString::fromUtf8(origin) : QString();
        const char *declared = sqlite3_column_decltype(prepared, column);
        // Only a declared type of exactly DATE, in any case, marks a date field; expressions have
        // no declared type.
        field.isDate = declared && qstricmp(declared, "DATE") == 0;
        // The table is recorded only when rowid was read, so an empty mTable means rows can be
        // neither reread nor added.
        if (const char *table = sqlite3_column_table_name(prepared, column); table && firstField)
            mTable = QString::fromUtf8(table);
        mFields.push_back(field);
    }
}

void Recordset::readRow(void *statement, int firstField, QHash<QString, quint32> &interned)
{
    auto *prepared = static_cast<sqlite3_stmt *>(statement);
    // The rowid is 0 when it was not read. The cells of row r start at r times the field count.
    mRowIds.push_back(firstField ? sqlite3_column_int64(prepared, 0) : 0);
    for (size_t column = 0; column < mFields.size(); ++column)
        mCells.push_back(
            cellFromSqlite(prepared, int(column) + firstField, mFields[column], interned));
}

Recordset::Cell Recordset::cellFromSqlite(void *statement, int column, const Field &field,
                                          QHash<QString, quint32> &interned)
{
    auto *prepared = static_cast<sqlite3_stmt *>(statement);
    Cell cell;
    switch (sqlite3_column_type(prepared, column)) {
    case SQLITE_INTEGER:
        cell.kind = Cell::Kind::Integer;
        cell.integer = sqlite3_column_int64(prepared, column);
        return cell;
    case SQLITE_FLOAT:
        cell.kind = Cell::Kind::Real;
        cell.real = sqlite3_column_double(prepared, column);
        return cell;
    case SQLITE_NULL:
        return cell;
    default:
        break;
    }
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(prepared, column));
    const QString text = QString::fromUtf8(bytes, sqlite3_column_bytes(prepared, column));
    if (field.isDate) {
        // A valid ISO date in a date field is kept as its Julian day; other text in such a field
        // stays text.
        if (const QDate date = QDate::fromString(text, Qt::ISODate); date.isValid()) {
            cell.kind = Cell::Kind::Date;
            cell.integer = date.toJulianDay();
            return cell;
        }
    }
    // Registrations, types and owners repeat from flight to flight: keep one copy of each.
    auto found = interned.constFind(text);
    if (found == interned.constEnd()) {
        found = interned.insert(text, quint32(mStrings.size()));
        mStrings.push_back(text);
    }
    cell.kind = Cell::Kind::Text;
    cell.text = *found;
    return cell;
}

QVariant Recordset::variant(const Cell &cell) const
{
    switch (cell.kind) {
    case Cell::Kind::Integer:
        return QVariant(qlonglong(cell.integer));
    case Cell::Kind::Real:
        return QVariant(cell.real);
    case Cell::Kind::Text:
        return QVariant(mStrings[cell.text]);
    case Cell::Kind::Date:
        return QVariant(QDate::fromJulianDay(cell.integer));
    case Cell::Kind::Null:
        break;
    }
    return QVariant();
}

int Recordset::fieldIndex(const QString &name) const
{
    for (size_t column = 0; column < mFields.size(); ++column) {
        if (mFields[column].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(column);
    }
    return -1;
}

int Recordset::requireField(const QString &name) const
{
    const int column = fieldIndex(name);
    if (column < 0)
        throw EngineError(
            QStringLiteral("Élément non trouvé dans cette collection : %1").arg(name));
    return column;
}

void Recordset::requireCurrentRow() const
{
    if (eof() || mCurrent < 0)
        throw EngineError(noCurrentRecord);
}

void Recordset::requireWritable() const
{
    if (mTable.isEmpty())
        throw EngineError(QStringLiteral("Impossible de mettre à jour. Base de données ou objet "
                                         "en lecture seule."));
}

QVariant Recordset::field(const QString &name) const
{
    const int column = requireField(name);
    // A new row shows empty until the window saves what was typed through the store.
    if (mEditMode == EditMode::AddNew)
        return QVariant();
    requireCurrentRow();
    return variant(cell(mCurrent, column));
}

void Recordset::setCurrent(int row)
{
    leaveEdit();
    // The index is clamped to -1..recordCount, so moving past either end stops on bof or eof. With
    // 3 rows, moveNext from 2 gives 3, and a further moveNext stays at 3. Any move ends AddNew.
    mCurrent = std::clamp(row, -1, recordCount());
    emit currentChanged();
}

void Recordset::moveFirst()
{
    setCurrent(0);
}

void Recordset::moveNext()
{
    setCurrent(mCurrent + 1);
}

void Recordset::movePrevious()
{
    setCurrent(mCurrent - 1);
}

void Recordset::moveLast()
{
    setCurrent(recordCount() - 1);
}

void Recordset::setAbsolutePosition(int row)
{
    setCurrent(row);
}

void Recordset::leaveEdit()
{
    mEditMode = EditMode::None;
}

void Recordset::addNew()
{
    requireWritable();
    leaveEdit();
    // Needs a source table; the signal lets the window redraw the empty new row.
    mEditMode = EditMode::AddNew;
    emit currentChanged();
}

// Reads a written row back, so the set holds what the file holds (numbers typed as text are
// stored as numbers, the new flight gets its Num).
void Recordset::rereadRow(qint64 rowId, int row)
{
    QStringList columns;
    for (const Field &field : mFields)
        columns << (field.column.isEmpty() ? QStringLiteral("NULL") : quoted(field.column));
    Statement statement{
        mConnection->prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                 .arg(columns.join(QLatin1Char(',')), quoted(mTable)))};
    sqlite3_bind_int64(statement.handle, 1, rowId);
    // When no row has that rowid, the connection's raise() is called.
    if (sqlite3_step(statement.handle) != SQLITE_ROW)
        mConnection->raise();
    // A fresh map is used here, so each text read appends a new entry to mStrings.
    QHash<QString, quint32> interned;
    for (size_t column = 0; column < mFields.size(); ++column)
        mCells[size_t(row) * mFields.size() + column] =
            cellFromSqlite(statement.handle, int(column), mFields[column], interned);
}

void Recordset::cancelUpdate()
{
    if (mEditMode == EditMode::None)
        throw EngineError(QStringLiteral("Mise à jour ou annulation sans AddNew ni Edit."));
    leaveEdit();
    emit currentChanged();
}

void Recordset::insertRow(int row, qint64 rowId)
{
    mRowIds.insert(mRowIds.begin() + row, rowId);
    // A block of fieldCount Null cells opens at the row's offset; the row is then filled from the
    // file.
    mCells.insert(mCells.begin() + qsizetype(row) * qsizetype(mFields.size()), mFields.size(),
                  Cell());
    // Keeps the same record current: with current 4, inserting at 2 moves it to 5.
    if (row <= mCurrent)
        ++mCurrent;
    rereadRow(rowId, row);
}

void Recordset::refreshRow(int row)
{
    rereadRow(mRowIds[row], row);
}

qint64 Recordset::bookmark() const
{
    requireCurrentRow();
    // The bookmark is the row's rowid, which is 0 for every row when rowid was not read.
    return mRowIds[mCurrent];
}

void Recordset::setBookmark(qint64 bookmark)
{
    const auto found = std::find(mRowIds.begin(), mRowIds.end(), bookmark);
    if (found == mRowIds.end())
        throw EngineError(QStringLiteral("Signet non valide."));
    setCurrent(int(found - mRowIds.begin()));
}
