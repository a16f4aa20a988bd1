#pragma once

#include "data/store/flightrows.h"

#include <map>
#include <optional>
#include <QAbstractTableModel>
#include <QColor>
#include <vector>

class FlightStore;

// The grid's flights: one row per flight, newest date first, under a header of the field
// names; dates show as dd/mm/yyyy. The model holds only the flights' numbers in that order
// and reads the rows the grid shows a page at a time, so it opens and stays small at any size.
// It follows the store's announcements by itself: a flight added, changed or removed moves
// that one number, and everything is read again after a bulk add or a restore.
class FlightTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit FlightTableModel(const FlightStore &store, QObject *parent = nullptr);

    // Reads every flight's number again in place of those shown.
    void reload();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The Nums of the flights the grid shows, the oldest first.
    std::vector<qint64> shownNums() const { return mNums; }

    // The Num of the flight a row shows, known without reading the flight.
    qint64 numAt(int row) const { return mNums[size_t(fromOtherEnd(row))]; }

    // The background of one cell; an invalid colour gives the grid's normal colour back.
    void setCellBackground(const QModelIndex &index, const QColor &color);
    QColor cellBackground(const QModelIndex &index) const;

private:
    static constexpr int pageSize = 128;
    // Pages kept at once: a few screens either way of the one shown.
    static constexpr size_t pagesKept = 16;

    void flightAdded(qint64 num);
    void flightChanged(qint64 num);
    void flightRemoved(qint64 num);
    // Where a flight's number stands in mNums, or -1.
    qint64 indexOf(qint64 num) const;
    // Where the flight numbered num belongs in mNums, once it is in the store.
    qint64 placeOf(qint64 num) const;
    // Rows count from the newest flight and mNums from the oldest: a row and its index in
    // mNums are each the other counted from the other end.
    int fromOtherEnd(qint64 position) const { return int(qint64(mNums.size()) - 1 - position); }
    // The page holding a row, read when it is not held; none when the logbook cannot be read
    // for now, which shows the rows empty until the next paint.
    const FlightRows *page(int row) const;
    void forgetPages();

    const FlightStore &mStore;
    FlightRows mColumns;
    int mNumColumn = -1;
    // Earlier dates first: the grid shows them from the end, so a new flight of the day, the
    // usual change, joins the end without moving the others.
    std::vector<qint64> mNums;
    mutable std::map<int, FlightRows> mPages;
    std::optional<std::pair<int, int>> mColoredCell;
    QColor mColor;
};
