#pragma once

#include "data/store/flightrows.h"
#include "data/store/flightsearch.h"
#include "data/store/flightsearchrows.h"

#include <map>
#include <optional>
#include <QAbstractTableModel>
#include <QColor>
#include <vector>

class FlightStore;
struct LogbookTotal;

// The grid's flights: one row per flight, newest date first, under a header of the field
// names; dates show as dd/mm/yyyy. The model holds only the flights' numbers in that order
// and reads the rows the grid shows a page at a time, so it opens and stays small at any size.
// It follows the store's announcements by itself: a flight added, changed or removed moves
// that one number, and everything is read again after a bulk add or a restore.
//
// While a search is open the model also holds what the search looks at in every flight, in
// the same order, and shows only the flights the search finds: a flight added or changed
// shows when it is found and leaves the view when it is not.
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

    // The Num of the flight a row shows, known without reading the flight.
    qint64 numAt(int row) const { return mNums[positionOf(row)]; }
    // The row showing the flight numbered num, or -1.
    int rowOf(qint64 num) const;
    // The Nums of the flights shown, the oldest first.
    std::vector<qint64> shownNums() const;

    // Reads what the search looks at in every flight; every flight shows until words are
    // given. Raises EngineError when the logbook cannot be read.
    void openSearch();
    // Shows the flights every word of `typed` finds.
    void setSearch(const QString &typed);
    // Shows every flight again and lets go of what the search read.
    void closeSearch();
    bool isSearching() const { return mSearchRows.has_value(); }
    // How many flights are shown and their minutes, as the logbook's total counts them.
    LogbookTotal shownTotal() const;
    // The same for the rows from first to last, both included; the store counts them when
    // no search is open. Raises EngineError when the logbook cannot be read.
    LogbookTotal rowsTotal(int first, int last) const;
    // The rows from first to last as text for a spreadsheet: a line of column names, then a
    // line per row, tab-separated, dates as dd/mm/yyyy, durations in minutes. Raises
    // EngineError when the logbook cannot be read.
    QString rowsText(int first, int last) const;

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
    // Rows count from the newest flight shown and mNums from the oldest flight.
    size_t positionOf(int row) const
    {
        return mSearchRows ? mShown[mShown.size() - 1 - size_t(row)]
                           : mNums.size() - 1 - size_t(row);
    }
    // The positions in mNums of the flights the search finds.
    std::vector<quint32> foundPositions() const;
    bool isFound(size_t position) const;
    // The page holding a row, read when it is not held; none when the logbook cannot be read
    // for now, which shows the rows empty until the next paint.
    const FlightRows *page(int row) const;
    void forgetPages();
    // A cell as the grid shows it.
    QVariant shownValue(const FlightRows &rows, int row, int column) const;

    const FlightStore &mStore;
    FlightRows mColumns;
    int mNumColumn = -1;
    // Earlier dates first: the grid shows them from the end, so a new flight of the day, the
    // usual change, joins the end without moving the others.
    std::vector<qint64> mNums;
    // While a search is open: what it looks at in each flight of mNums, at the same place,
    // and the places of the flights it finds, in order.
    std::optional<FlightSearchRows> mSearchRows;
    FlightSearch mSearch;
    std::vector<quint32> mShown;
    mutable std::map<int, FlightRows> mPages;
    std::optional<std::pair<int, int>> mColoredCell;
    QColor mColor;
};
