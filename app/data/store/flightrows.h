#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <string_view>
#include <vector>

class SqliteFile;

// Flights with every column of the table, in the order they were asked for, held compactly
// for the grid: four bytes a cell, texts in one pool of UTF-8.
class FlightRows
{
public:
    // The flights numbered `nums`, in that order; a number no flight has gives a row of Nulls.
    // With no numbers, only the columns.
    static FlightRows read(SqliteFile &file, const std::vector<qint64> &nums);

    int rowCount() const { return int(mRowIds.size()); }
    int columnCount() const { return int(mColumns.size()); }
    const QString &columnName(int column) const { return mColumns[size_t(column)].name; }
    bool isDateColumn(int column) const { return mColumns[size_t(column)].isDate; }
    qint64 rowId(int row) const { return mRowIds[size_t(row)]; }

    // A cell as the engine gave it: invalid for Null, then qlonglong, double or QString.
    QVariant value(int row, int column) const;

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

    static quint32 cell(Kind kind, quint32 payload) { return quint32(kind) << kindShift | payload; }
    quint32 at(int row, int column) const
    {
        return mCells[size_t(row) * mColumns.size() + size_t(column)];
    }
    void readColumns(void *statement);
    quint32 readCell(void *statement, int column);
    quint32 integerCell(qint64 value);
    std::string_view bytesOf(quint32 index) const;

    std::vector<Column> mColumns;
    std::vector<qint64> mRowIds;
    std::vector<quint32> mCells;
    std::vector<qint64> mBigIntegers;
    std::vector<double> mReals;
    QByteArray mTextBytes;               // every text, one after the other
    std::vector<quint32> mTextStarts{0}; // text i is [mTextStarts[i], mTextStarts[i + 1])
};
