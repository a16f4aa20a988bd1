/*
 * Reads flights one by one, by rowid, into a packed grid. Each cell is one quint32 holding a kind
 * and either a small integer or an index into the pool of big integers, reals or text bytes. read
 * learns the columns once from the statement and then fills the rows in the order of nums. value
 * unpacks a cell back into a QVariant.
 */
#include "data/store/flightrows.h"

#include "data/sqlite/sqlitefile.h"
#include "data/sqlite/sqlitestatement.h"

#include <sqlite3.h>

FlightRows FlightRows::read(SqliteFile &file, const std::vector<qint64> &nums)
{
    FlightRows rows;
    // rowid comes first so that readColumns and readCell can start at column 1 and keep only the
    // table's own columns.
    SqliteStatement flight(file, QStringLiteral("SELECT rowid, * FROM Tbl_Vols WHERE rowid = ?"));
    rows.readColumns(flight.handle());
    const size_t columns = rows.mColumns.size();
    rows.mRowIds = nums;
    rows.mCells.reserve(nums.size() * columns);
    for (const qint64 num : nums) {
        flight.bindAll({num});
        // A number with no flight steps no row, so every cell of its row is Null.
        const bool found = flight.step();
        for (size_t column = 0; column < columns; ++column)
            rows.mCells.push_back(found ? rows.readCell(flight.handle(), int(column) + 1)
                                        : cell(Kind::Null, 0));
    }
    return rows;
}

void FlightRows::readColumns(void *statement)
{
    auto *columns = static_cast<sqlite3_stmt *>(statement);
    // A column is a date only when it is declared DATE, in any case. A column with no declared
    // type has a null decltype and is not a date.
    for (int column = 1; column < sqlite3_column_count(columns); ++column) {
        const char *declared = sqlite3_column_decltype(columns, column);
        mColumns.push_back({QString::fromUtf8(sqlite3_column_name(columns, column)),
                            declared && qstricmp(declared, "DATE") == 0});
    }
}

quint32 FlightRows::readCell(void *statement, int column)
{
    auto *row = static_cast<sqlite3_stmt *>(statement);
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_NULL:
        return cell(Kind::Null, 0);
    case SQLITE_INTEGER:
        return integerCell(sqlite3_column_int64(row, column));
    case SQLITE_FLOAT:
        mReals.push_back(sqlite3_column_double(row, column));
        return cell(Kind::Real, quint32(mReals.size() - 1));
    default:
        break;
    }
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(row, column));
    mTextBytes.append(bytes ? bytes : "", sqlite3_column_bytes(row, column));
    mTextStarts.push_back(quint32(mTextBytes.size()));
    // mTextStarts begins as {0}, so after a first text of n bytes it is {0, n}, and that text's
    // index is 2 - 2 = 0.
    return cell(Kind::Text, quint32(mTextStarts.size() - 2));
}

quint32 FlightRows::integerCell(qint64 value)
{
    // With 29 payload bits, the values kept inline run from -268435456 to 268435455. A larger
    // value goes to mBigIntegers.
    if (value >= smallestInline && value <= largestInline)
        return cell(Kind::Integer, quint32(value) & payloadMask);
    mBigIntegers.push_back(value);
    return cell(Kind::BigInteger, quint32(mBigIntegers.size() - 1));
}

QVariant FlightRows::value(int row, int column) const
{
    const quint32 stored = at(row, column);
    const quint32 payload = stored & payloadMask;
    switch (Kind(stored >> kindShift)) {
    case Kind::Null:
        break;
    case Kind::Integer:
        // The payload's top bit is the sign.
        return QVariant(qlonglong(qint32(payload << (32 - kindShift)) >> (32 - kindShift)));
    case Kind::BigInteger:
        return QVariant(qlonglong(mBigIntegers[payload]));
    case Kind::Real:
        return QVariant(mReals[payload]);
    case Kind::Text: {
        const std::string_view bytes = bytesOf(payload);
        return QVariant(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
    }
    }
    return QVariant();
}

std::string_view FlightRows::bytesOf(quint32 index) const
{
    const quint32 start = mTextStarts[index];
    return std::string_view(mTextBytes.constData() + start, mTextStarts[index + 1] - start);
}
