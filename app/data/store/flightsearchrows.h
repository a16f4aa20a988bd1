#pragma once

#include <QByteArray>
#include <string_view>
#include <vector>

class SqliteFile;

// What a search looks at in each flight, compactly: its Num, its date as a key, the folded
// text of its aircraft, type, owner and comments, and its minutes as the logbook's total
// counts them. Rows can be put in another order, added and taken out one at a time, so they
// can follow the grid's order and its changes.
class FlightSearchRows
{
public:
    // Every flight in the order of their numbers (one pass over the table), or the one
    // flight numbered `num`: as for any number given here, a number no flight has gives a row
    // that finds nothing and counts nothing, so the rows stay in step with the numbers.
    static FlightSearchRows read(SqliteFile &file);
    static FlightSearchRows read(SqliteFile &file, qint64 num);

    size_t size() const { return mRows.size(); }
    qint64 num(size_t row) const { return mRows[row].num; }
    qint32 dateKey(size_t row) const { return mRows[row].dateKey; }
    double minutes(size_t row) const { return mRows[row].minutes; }
    std::string_view text(size_t row) const
    {
        return std::string_view(mTexts.constData() + mRows[row].textStart, mRows[row].textSize);
    }

    // The rows of these numbers in that order.
    void arrange(const std::vector<qint64> &nums);
    // The first row of `other` put before row `at` (at the end for size()).
    void insert(size_t at, const FlightSearchRows &other);
    void erase(size_t at);

private:
    struct Row
    {
        qint64 num = 0;
        double minutes = 0;
        qint32 dateKey = 0;
        quint32 textSize = 0;
        qint64 textStart = 0;
    };
    static FlightSearchRows readWhere(SqliteFile &file, const char *condition, qint64 num);
    void append(qint64 num, qint32 dateKey, double minutes, const QByteArray &text);

    std::vector<Row> mRows;
    QByteArray mTexts; // every row's folded text, one after the other
};
