#pragma once

#include <QString>
#include <QVariantList>
#include <QVector>

// Writes small Access (Jet 4) files for tests: user tables with fixed and variable columns,
// Nulls, texts as UCS-2 and memos kept inside the row, no indexes. Enough of the format for
// a reader to find the tables through the catalogue and walk their rows; checked against
// mdbtools' own mdb-export. Values: an invalid QVariant for Null, numbers, QDate or QDateTime for
// dates, QString for texts.
class Jet4Writer
{
public:
    enum Type : quint8 {
        Integer = 0x03, // 16 bits
        LongInteger = 0x04,
        Double = 0x07,
        DateTime = 0x08,
        Binary = 0x09,
        Text = 0x0A,
        Ole = 0x0B,
        Memo = 0x0C,
    };

    struct Column
    {
        QString name;
        Type type;
        bool autoNumber = false;
    };

    struct Table
    {
        QString name;
        QVector<Column> columns;
        QVector<QVariantList> rows;
        qint32 lastAutoNumber = 0;
    };

    void addTable(const Table &table) { mTables << table; }
    // Raises std::runtime_error when a row does not fit a page or the file cannot be written.
    void write(const QString &path) const;

    // The logbook's two tables as the old program kept them.
    static Table flightsTable(const QVector<QVariantList> &rows, qint32 lastAutoNumber = 0);
    static Table aircraftTable(const QVector<QVariantList> &rows);

private:
    QVector<Table> mTables;
};
