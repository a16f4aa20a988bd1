#include "data/store/flightrows.h"

#include "data/sqlite/engineerror.h"
#include "data/sqlite/sqlitefile.h"
#include "data/sqlite/sqlitestatement.h"

#include <algorithm>
#include <compare>
#include <cstdlib>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unordered_set>

namespace {
// One read transaction around the two statements, so the order and the rows come from the
// same state of the file.
class ReadTransaction
{
public:
    explicit ReadTransaction(SqliteFile &file)
        : mFile(file)
    {
        mFile.exec("BEGIN");
    }
    // Nothing was written: ending the read cannot lose anything.
    ~ReadTransaction() { mFile.rollback(); }
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

private:
    SqliteFile &mFile;
};
} // namespace

// Reads the flights in table order, which walks the file once from start to end, and puts
// each at the place the date index gives it. Stepping the ordered statement itself would
// jump across the file for every flight when they were not entered in date order.
class FlightRows::Reader
{
public:
    Reader(SqliteFile &file, FlightRows &rows)
        : mFile(file)
        , mRows(rows)
        , mTexts(1024, TextHash{&rows}, TextEqual{&rows})
    {}

    void read()
    {
        ReadTransaction transaction(mFile);
        const std::vector<std::pair<qint64, int>> places = placesByRowId();
        SqliteStatement flights(mFile,
                                QStringLiteral("SELECT rowid, * FROM Tbl_Vols ORDER BY rowid"));
        readColumns(flights.handle());
        const size_t columns = mRows.mColumns.size();
        mRows.mRowIds.resize(places.size());
        mRows.mCells.resize(places.size() * columns);
        auto place = places.begin();
        while (flights.step()) {
            const qint64 rowId = sqlite3_column_int64(flights.handle(), 0);
            // Both statements read the same state of the file, so this only fails on a file
            // whose date index does not match its table.
            if (place == places.end() || place->first != rowId)
                throw EngineError(QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT)));
            const size_t row = size_t(place->second);
            mRows.mRowIds[row] = rowId;
            for (size_t column = 0; column < columns; ++column)
                mRows.mCells[row * columns + column] = readCell(flights.handle(), int(column) + 1);
            ++place;
        }
        if (place != places.end())
            throw EngineError(QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT)));
        mRows.mBigIntegers.shrink_to_fit();
        mRows.mReals.shrink_to_fit();
        mRows.mTextBytes.squeeze();
        mRows.mTextStarts.shrink_to_fit();
    }

    void readFlight(qint64 num)
    {
        SqliteStatement flight(mFile,
                               QStringLiteral("SELECT rowid, * FROM Tbl_Vols WHERE rowid = ?"));
        flight.bind(1, num);
        readColumns(flight.handle());
        const size_t columns = mRows.mColumns.size();
        while (flight.step()) {
            mRows.mRowIds.push_back(sqlite3_column_int64(flight.handle(), 0));
            for (size_t column = 0; column < columns; ++column)
                mRows.mCells.push_back(readCell(flight.handle(), int(column) + 1));
        }
    }

private:
    // Hashes and compares distinct texts by their bytes, so a text already held is found
    // without making a copy of it.
    struct TextHash
    {
        using is_transparent = void;
        const FlightRows *rows;
        size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view>()(text);
        }
        size_t operator()(quint32 index) const { return (*this)(rows->bytesOf(index)); }
    };
    struct TextEqual
    {
        using is_transparent = void;
        const FlightRows *rows;
        bool operator()(quint32 a, quint32 b) const { return a == b; }
        bool operator()(std::string_view text, quint32 index) const
        {
            return text == rows->bytesOf(index);
        }
        bool operator()(quint32 index, std::string_view text) const
        {
            return text == rows->bytesOf(index);
        }
    };

    // Where each flight stands in "ORDER BY Date DESC", sorted by rowid. The date index alone
    // answers it, without reading a flight.
    std::vector<std::pair<qint64, int>> placesByRowId()
    {
        SqliteStatement order(mFile,
                              QStringLiteral("SELECT rowid FROM Tbl_Vols ORDER BY Date DESC"));
        std::vector<std::pair<qint64, int>> places;
        while (order.step())
            places.emplace_back(sqlite3_column_int64(order.handle(), 0), int(places.size()));
        std::sort(places.begin(), places.end());
        return places;
    }

    void readColumns(sqlite3_stmt *statement)
    {
        for (int column = 1; column < sqlite3_column_count(statement); ++column) {
            const char *declared = sqlite3_column_decltype(statement, column);
            const bool isDate = declared && qstricmp(declared, "DATE") == 0;
            if (isDate && mRows.mDateColumn < 0)
                mRows.mDateColumn = column - 1;
            mRows.mColumns.push_back(
                {QString::fromUtf8(sqlite3_column_name(statement, column)), isDate});
        }
    }

    quint32 readCell(sqlite3_stmt *statement, int column)
    {
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_NULL:
            return cell(Kind::Null, 0);
        case SQLITE_INTEGER:
            return integerCell(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            mRows.mReals.push_back(sqlite3_column_double(statement, column));
            return cell(Kind::Real, quint32(mRows.mReals.size() - 1));
        default:
            break;
        }
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        return cell(Kind::Text, textIndex(std::string_view(bytes ? bytes : "", size_t(size))));
    }

    quint32 integerCell(qint64 value)
    {
        if (value >= smallestInline && value <= largestInline)
            return cell(Kind::Integer, quint32(value) & payloadMask);
        mRows.mBigIntegers.push_back(value);
        return cell(Kind::BigInteger, quint32(mRows.mBigIntegers.size() - 1));
    }

    // Registrations, types, owners and kinds repeat from flight to flight: one copy of each.
    quint32 textIndex(std::string_view text)
    {
        if (const auto found = mTexts.find(text); found != mTexts.end())
            return *found;
        const quint32 index = quint32(mRows.mTextStarts.size() - 1);
        mRows.mTextBytes.append(text.data(), qsizetype(text.size()));
        mRows.mTextStarts.push_back(quint32(mRows.mTextBytes.size()));
        mTexts.insert(index);
        return index;
    }

    SqliteFile &mFile;
    FlightRows &mRows;
    std::unordered_set<quint32, TextHash, TextEqual> mTexts;
};

FlightRows FlightRows::read(SqliteFile &file)
{
    FlightRows rows;
    Reader(file, rows).read();
    return rows;
}

FlightRows FlightRows::readFlight(SqliteFile &file, qint64 num)
{
    FlightRows rows;
    Reader(file, rows).readFlight(num);
    return rows;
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
    case Kind::Text:
        return QVariant(text(payload));
    }
    return QVariant();
}

QString FlightRows::text(quint32 index) const
{
    const std::string_view bytes = bytesOf(index);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

std::string_view FlightRows::bytesOf(quint32 index) const
{
    const quint32 start = mTextStarts[index];
    return std::string_view(mTextBytes.constData() + start, mTextStarts[index + 1] - start);
}

// A row's place in "ORDER BY Date DESC": its date as the engine orders values (Null, then
// numbers, then texts by their bytes), then its number.
struct FlightRows::OrderKey
{
    int rank = 0; // 0 Null, 1 number, 2 text
    double number = 0;
    std::string_view text;
    qint64 rowId = 0;

    std::strong_ordering compare(const OrderKey &other) const
    {
        if (rank != other.rank)
            return rank <=> other.rank;
        if (rank == 1 && number != other.number)
            return number < other.number ? std::strong_ordering::less
                                         : std::strong_ordering::greater;
        if (rank == 2 && text != other.text)
            return text <=> other.text;
        return rowId <=> other.rowId;
    }
};

FlightRows::OrderKey FlightRows::orderKey(int row) const
{
    OrderKey key;
    key.rowId = rowId(row);
    if (mDateColumn < 0)
        return key;
    const quint32 stored = at(row, mDateColumn);
    switch (Kind(stored >> kindShift)) {
    case Kind::Null:
        break;
    case Kind::Integer:
    case Kind::BigInteger:
    case Kind::Real:
        key.rank = 1;
        key.number = value(row, mDateColumn).toDouble();
        break;
    case Kind::Text:
        key.rank = 2;
        key.text = bytesOf(stored & payloadMask);
        break;
    }
    return key;
}

double FlightRows::total(int column) const
{
    double sum = 0;
    for (int row = 0; row < rowCount(); ++row) {
        const quint32 stored = at(row, column);
        if (Kind(stored >> kindShift) == Kind::Text) {
            const std::string_view bytes = bytesOf(stored & payloadMask);
            sum += std::strtod(std::string(bytes).c_str(), nullptr);
        } else {
            sum += value(row, column).toDouble();
        }
    }
    return sum;
}

int FlightRows::rowOf(qint64 rowId) const
{
    const auto found = std::find(mRowIds.begin(), mRowIds.end(), rowId);
    return found == mRowIds.end() ? -1 : int(found - mRowIds.begin());
}

int FlightRows::placeFor(const FlightRows &other) const
{
    const OrderKey key = other.orderKey(0);
    // The rows are in descending order: the place is after every row that sorts above the key.
    int first = 0;
    int last = rowCount();
    while (first < last) {
        const int middle = first + (last - first) / 2;
        if (orderKey(middle).compare(key) > 0)
            first = middle + 1;
        else
            last = middle;
    }
    return first;
}

void FlightRows::insertRow(int row, const FlightRows &other)
{
    const size_t columns = mColumns.size();
    std::vector<quint32> cells(columns);
    for (size_t column = 0; column < columns; ++column)
        cells[column] = adopt(other, other.at(0, int(column)));
    mRowIds.insert(mRowIds.begin() + row, other.rowId(0));
    mCells.insert(mCells.begin() + ptrdiff_t(size_t(row) * columns), cells.begin(), cells.end());
}

void FlightRows::removeRow(int row)
{
    const size_t columns = mColumns.size();
    mRowIds.erase(mRowIds.begin() + row);
    const auto first = mCells.begin() + ptrdiff_t(size_t(row) * columns);
    mCells.erase(first, first + ptrdiff_t(columns));
}

quint32 FlightRows::adopt(const FlightRows &other, quint32 stored)
{
    const quint32 payload = stored & payloadMask;
    switch (Kind(stored >> kindShift)) {
    case Kind::Null:
    case Kind::Integer:
        return stored;
    case Kind::BigInteger:
        mBigIntegers.push_back(other.mBigIntegers[payload]);
        return cell(Kind::BigInteger, quint32(mBigIntegers.size() - 1));
    case Kind::Real:
        mReals.push_back(other.mReals[payload]);
        return cell(Kind::Real, quint32(mReals.size() - 1));
    case Kind::Text:
        break;
    }
    // The pool only grows between full reads, which make it compact again.
    const std::string_view text = other.bytesOf(payload);
    mTextBytes.append(text.data(), qsizetype(text.size()));
    mTextStarts.push_back(quint32(mTextBytes.size()));
    return cell(Kind::Text, quint32(mTextStarts.size() - 2));
}
