#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <string_view>
#include <vector>

class SqliteFile;

// Every flight of the logbook, newest date first, held compactly for the grid: four bytes a
// cell, each text once in UTF-8. Each row keeps its rowid (the flight's Num) and its cells side
// by side, so a change to one flight can find, replace, add or drop its row alone.
class FlightRows
{
public:
    // Reads the rows of "SELECT * FROM Tbl_Vols ORDER BY Date DESC", in that order.
    static FlightRows read(SqliteFile &file);
    // Reads the one flight numbered num, with the columns of read(); no row when there is none.
    static FlightRows readFlight(SqliteFile &file, qint64 num);

    int rowCount() const { return int(mRowIds.size()); }
    int columnCount() const { return int(mColumns.size()); }
    const QString &columnName(int column) const { return mColumns[size_t(column)].name; }
    bool isDateColumn(int column) const { return mColumns[size_t(column)].isDate; }
    qint64 rowId(int row) const { return mRowIds[size_t(row)]; }

    // A cell as the engine gave it: invalid for Null, then qlonglong, double or QString.
    QVariant value(int row, int column) const;

    // The sum of a column's numbers, as the engine's TOTAL() gives it: Null adds nothing, a text
    // adds the number it begins with.
    double total(int column) const;

    // The row of the flight numbered rowId, or -1.
    int rowOf(qint64 rowId) const;
    // Where the first row of other belongs among these rows, in the ordered statement's order:
    // later dates first (as the engine compares them: texts, then numbers, then Null), and
    // among equal dates the higher number first, as the date index gives them.
    int placeFor(const FlightRows &other) const;
    // Puts the first row of other, which has the same columns, before row.
    void insertRow(int row, const FlightRows &other);
    void removeRow(int row);

private:
    struct Column
    {
        QString name;
        bool isDate = false;
    };
    // A cell is its kind in the top three bits and, below, a small integer or an index into
    // the pool of its kind.
    enum class Kind : quint32 { Null, Integer, BigInteger, Real, Text };
    static constexpr int kindShift = 29;
    static constexpr quint32 payloadMask = (1u << kindShift) - 1;
    static constexpr qint64 smallestInline = -(qint64(1) << (kindShift - 1));
    static constexpr qint64 largestInline = (qint64(1) << (kindShift - 1)) - 1;

    class Reader;
    struct OrderKey;

    OrderKey orderKey(int row) const;
    // This set's cell for a cell of other, its text or number added to this set's pools.
    quint32 adopt(const FlightRows &other, quint32 stored);

    static quint32 cell(Kind kind, quint32 payload) { return quint32(kind) << kindShift | payload; }
    quint32 at(int row, int column) const
    {
        return mCells[size_t(row) * mColumns.size() + size_t(column)];
    }
    std::string_view bytesOf(quint32 index) const;
    QString text(quint32 index) const;

    std::vector<Column> mColumns;
    int mDateColumn = -1;
    std::vector<qint64> mRowIds;
    std::vector<quint32> mCells;
    std::vector<qint64> mBigIntegers;
    std::vector<double> mReals;
    QByteArray mTextBytes;               // every distinct text, one after the other
    std::vector<quint32> mTextStarts{0}; // text i is [mTextStarts[i], mTextStarts[i + 1])
};
