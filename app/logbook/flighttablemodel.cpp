/*
 * Keeps the grid's flights as a list of Nums in date order, oldest first, and serves rows from the
 * other end so the newest shows first, reading cells through cached pages of pageSize rows. An
 * open search adds per-flight search rows in the same order as mNums and a sorted list mShown of
 * the positions that match; rowCount and row numbers then count only mShown. Store signals update
 * mNums, the search rows and mShown together and send the matching insert, remove or reset,
 * dropping the pages first since their rows move.
 */
#include "logbook/flighttablemodel.h"

#include "data/exchange/flightcsv.h"
#include "data/sqlite/engineerror.h"
#include "data/store/flightstore.h"
#include "data/store/storeddate.h"

#include <algorithm>
#include <QColor>
#include <QDate>

// An empty read gives the column names and date columns without any flight; Num's column is found
// by name and stays -1 when absent.
FlightTableModel::FlightTableModel(const FlightStore &store, QObject *parent)
    : QAbstractTableModel(parent)
    , mStore(store)
    , mColumns(store.flightRows({}))
{
    for (int column = 0; column < mColumns.columnCount(); ++column) {
        if (mColumns.columnName(column) == QLatin1String("Num"))
            mNumColumn = column;
    }
    reload();
    connect(&store, &FlightStore::flightAdded, this, &FlightTableModel::flightAdded);
    connect(&store, &FlightStore::flightChanged, this, &FlightTableModel::flightChanged);
    connect(&store, &FlightStore::flightRemoved, this, &FlightTableModel::flightRemoved);
    connect(&store, &FlightStore::everythingChanged, this, &FlightTableModel::reload);
}

void FlightTableModel::reload()
{
    // Read before the reset, so a failed read leaves the grid as it was.
    std::vector<qint64> nums = mStore.flightNumsByDate();
    // Search rows are read again only while a search is open, and arranged to the new order of
    // nums.
    std::optional<FlightSearchRows> searchRows;
    if (mSearchRows) {
        searchRows = mStore.flightSearchRows();
        searchRows->arrange(nums);
    }
    // Room for the flights of years to come without moving the others.
    nums.reserve(nums.size() + nums.size() / 8 + 1024);
    beginResetModel();
    mNums = std::move(nums);
    mSearchRows = std::move(searchRows);
    mShown = foundPositions();
    mPages.clear();
    mColoredCell.reset();
    endResetModel();
}

void FlightTableModel::openSearch()
{
    // Already open: the current words and rows stay.
    if (mSearchRows)
        return;
    FlightSearchRows rows = mStore.flightSearchRows();
    rows.arrange(mNums);
    // An empty search matches every flight, so all rows stay shown until words are typed.
    mSearch = FlightSearch();
    beginResetModel();
    mSearchRows = std::move(rows);
    mShown = foundPositions();
    mPages.clear();
    mColoredCell.reset();
    endResetModel();
}

void FlightTableModel::setSearch(const QString &typed)
{
    if (!mSearchRows)
        return;
    mSearch = FlightSearch(typed);
    // Matched before the reset, so the view is reset only once the new list is ready.
    std::vector<quint32> shown = foundPositions();
    beginResetModel();
    mShown = std::move(shown);
    mPages.clear();
    mColoredCell.reset();
    endResetModel();
}

void FlightTableModel::closeSearch()
{
    if (!mSearchRows)
        return;
    beginResetModel();
    mSearchRows.reset();
    mSearch = FlightSearch();
    mShown = {};
    mPages.clear();
    mColoredCell.reset();
    endResetModel();
}

std::vector<quint32> FlightTableModel::foundPositions() const
{
    std::vector<quint32> found;
    if (!mSearchRows)
        return found;
    // Room for every flight when nothing is typed, an eighth otherwise; the vector grows past it
    // if needed.
    found.reserve(mSearch.isEmpty() ? mNums.size() : mNums.size() / 8);
    // Positions come out ascending, which the lower_bound calls on mShown depend on.
    for (size_t position = 0; position < mSearchRows->size(); ++position) {
        if (isFound(position))
            found.push_back(quint32(position));
    }
    return found;
}

bool FlightTableModel::isFound(size_t position) const
{
    return mSearch.matches(mSearchRows->text(position), mSearchRows->dateKey(position));
}

// A flight found by the search joins the view at its place; the others only move the places
// of the flights after them.
void FlightTableModel::flightAdded(qint64 num)
{
    // placeOf asks the store, which already holds the flight, for its place by date.
    const qint64 index = placeOf(num);
    if (!mSearchRows) {
        // Once in, the flights after it in date order are the rows above it.
        const int row = int(qint64(mNums.size()) - index);
        forgetPages();
        beginInsertRows(QModelIndex(), row, row);
        mNums.insert(mNums.begin() + index, num);
        endInsertRows();
        return;
    }
    const FlightSearchRows added = mStore.flightSearchRow(num);
    // The shown positions before index stay where they are; those after it move up by one.
    const auto at = std::lower_bound(mShown.begin(), mShown.end(), quint32(index));
    const qint64 shownBefore = at - mShown.begin();
    const auto insert = [&] {
        mNums.insert(mNums.begin() + index, num);
        mSearchRows->insert(size_t(index), added);
        const auto moved = mShown.begin() + shownBefore;
        std::for_each(moved, mShown.end(), [](quint32 &position) { ++position; });
        if (isFound(size_t(index)))
            mShown.insert(moved, quint32(index));
    };
    // A flight the search hides changes no visible row, so the lists are updated without row
    // signals.
    if (!mSearch.matches(added.text(0), added.dateKey(0))) {
        insert();
        return;
    }
    // With 5 shown, 2 of them older than the new flight, it becomes row 3.
    const int row = int(qint64(mShown.size()) - shownBefore);
    forgetPages();
    beginInsertRows(QModelIndex(), row, row);
    insert();
    endInsertRows();
}

void FlightTableModel::flightChanged(qint64 num)
{
    if (indexOf(num) < 0)
        return;
    // Removing then adding moves a flight whose date changed to its new place and tests it against
    // the search again.
    flightRemoved(num);
    flightAdded(num);
}

void FlightTableModel::flightRemoved(qint64 num)
{
    const qint64 index = indexOf(num);
    if (index < 0)
        return;
    if (!mSearchRows) {
        // Rows count from the newest: index 0 of 10 is row 9.
        const int row = int(qint64(mNums.size()) - 1 - index);
        forgetPages();
        beginRemoveRows(QModelIndex(), row, row);
        mNums.erase(mNums.begin() + index);
        endRemoveRows();
        return;
    }
    const auto at = std::lower_bound(mShown.begin(), mShown.end(), quint32(index));
    const qint64 shownBefore = at - mShown.begin();
    // lower_bound lands on index only if it is shown; otherwise it points at the next shown
    // position.
    const bool shown = at != mShown.end() && *at == quint32(index);
    const auto erase = [&] {
        mNums.erase(mNums.begin() + index);
        mSearchRows->erase(size_t(index));
        auto moved = mShown.begin() + shownBefore;
        // erase returns the next position, so only the positions after the removed flight move
        // down.
        if (shown)
            moved = mShown.erase(moved);
        std::for_each(moved, mShown.end(), [](quint32 &position) { --position; });
    };
    if (!shown) {
        erase();
        return;
    }
    const int row = int(qint64(mShown.size()) - 1 - shownBefore);
    forgetPages();
    beginRemoveRows(QModelIndex(), row, row);
    erase();
    endRemoveRows();
}

int FlightTableModel::rowOf(qint64 num) const
{
    const qint64 index = indexOf(num);
    if (index < 0)
        return -1;
    if (!mSearchRows)
        return int(qint64(mNums.size()) - 1 - index);
    const auto at = std::lower_bound(mShown.begin(), mShown.end(), quint32(index));
    // -1 also for a flight the search hides.
    if (at == mShown.end() || *at != quint32(index))
        return -1;
    // Rows count from the end of mShown: the last shown position is row 0.
    return int(mShown.end() - at) - 1;
}

std::vector<qint64> FlightTableModel::shownNums() const
{
    if (!mSearchRows)
        return mNums;
    std::vector<qint64> nums;
    nums.reserve(mShown.size());
    for (const quint32 position : mShown)
        nums.push_back(mNums[position]);
    return nums;
}

LogbookTotal FlightTableModel::shownTotal() const
{
    if (!mSearchRows)
        return mStore.total();
    // The sum covers every shown row; with none shown, rowCount() - 1 is -1 and the loop adds
    // nothing.
    return rowsTotal(0, rowCount() - 1);
}

LogbookTotal FlightTableModel::rowsTotal(int first, int last) const
{
    LogbookTotal counted;
    if (!mSearchRows) {
        std::vector<qint64> nums;
        // Rows first to last, both included, are asked of the store in one call.
        for (int row = first; row <= last; ++row)
            nums.push_back(numAt(row));
        return mStore.flightsTotal(std::move(nums));
    }
    for (int row = first; row <= last; ++row) {
        ++counted.flights;
        // Under a search, minutes come from the search rows already held, without reading the
        // store.
        counted.minutes += mSearchRows->minutes(positionOf(row));
    }
    return counted;
}

// A cell as a spreadsheet pasting it keeps it: a text that would be taken for a formula is
// given the apostrophe the CSV export gives it, and a tab or a line break of a comment, which
// would start a new cell or row, becomes a space.
static QString copiedCell(const QVariant &value)
{
    QString text = value.toString();
    // Only string values go through asSafeText; numbers are kept as they are.
    if (value.typeId() == QMetaType::QString)
        text = FlightCsv::asSafeText(text);
    return text.replace(QLatin1Char('\t'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString FlightTableModel::rowsText(int first, int last) const
{
    QStringList names;
    for (int column = 0; column < columnCount(); ++column)
        names << mColumns.columnName(column);
    // A header line of column names, then a line per flight, cells split by tabs.
    QString text = names.join(QLatin1Char('\t')) + QLatin1Char('\n');
    std::vector<qint64> nums;
    for (int row = first; row <= last; ++row)
        nums.push_back(numAt(row));
    // One read for all the rows copied, rather than one per row.
    const FlightRows rows = mStore.flightRows(nums);
    for (int row = 0; row < rows.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < columnCount(); ++column)
            cells << copiedCell(shownValue(rows, row, column));
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

// Searched from the newest flights, which are the ones usually edited or deleted.
qint64 FlightTableModel::indexOf(qint64 num) const
{
    const auto found = std::find(mNums.rbegin(), mNums.rend(), num);
    // Turns the reverse position into a forward one: in {5, 9, 7}, 9 is one from rbegin, rend() -
    // found is 2, so index 1.
    return found == mNums.rend() ? -1 : qint64(mNums.rend() - found) - 1;
}

qint64 FlightTableModel::placeOf(qint64 num) const
{
    // Counts back from the end by the flights the store has after num: 100 held and 3 after gives
    // 97; never below 0.
    return std::max<qint64>(0, qint64(mNums.size()) - mStore.flightsAfter(num));
}

// A change moves rows: the pages, which are read by row, no longer hold what they held.
void FlightTableModel::forgetPages()
{
    mPages.clear();
    mColoredCell.reset();
}

const FlightRows *FlightTableModel::page(int row) const
{
    // Pages start at multiples of pageSize: row 300 falls in the page from 256.
    const int first = row / pageSize * pageSize;
    if (const auto held = mPages.find(first); held != mPages.end())
        return &held->second;
    std::vector<qint64> nums;
    // The last page holds fewer rows when rowCount ends inside it.
    for (int shown = first; shown < std::min(first + pageSize, rowCount()); ++shown)
        nums.push_back(numAt(shown));
    try {
        // The cache is dropped whole at pagesKept pages, not one page at a time; pointers returned
        // before stay valid only until then.
        if (mPages.size() >= pagesKept)
            mPages.clear();
        return &mPages.emplace(first, mStore.flightRows(nums)).first->second;
    } catch (const EngineError &) {
        // Another program holds the logbook for a moment: nothing to show yet, nothing lost.
        return nullptr;
    }
}

int FlightTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no index has children.
    if (parent.isValid())
        return 0;
    return int(mSearchRows ? mShown.size() : mNums.size());
}

int FlightTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mColumns.columnCount();
}

QVariant FlightTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::BackgroundRole) {
        const QColor color = cellBackground(index);
        return color.isValid() ? QVariant(color) : QVariant();
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    // Num is the row's own key: it shows even while another program holds the logbook.
    if (index.column() == mNumColumn)
        return QVariant(qlonglong(numAt(index.row())));
    const FlightRows *rows = page(index.row());
    if (!rows)
        return QVariant();
    // row % pageSize is the row's place within its page.
    return shownValue(*rows, index.row() % pageSize, index.column());
}

QVariant FlightTableModel::shownValue(const FlightRows &rows, int row, int column) const
{
    const QVariant value = rows.value(row, column);
    // A date stored as text shows as StoredDate gives it; an empty result leaves the stored text.
    if (mColumns.isDateColumn(column) && value.typeId() == QMetaType::QString) {
        if (const QString shown = StoredDate::shown(value); !shown.isEmpty())
            return shown;
    }
    return value;
}

QVariant FlightTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QVariant();
    // Only the column header has names; row headers stay empty.
    if (orientation == Qt::Horizontal)
        return mColumns.columnName(section);
    return QVariant();
}

void FlightTableModel::setCellBackground(const QModelIndex &index, const QColor &color)
{
    if (!index.isValid())
        return;
    const std::pair cell{index.row(), index.column()};
    if (color.isValid()) {
        // Only one cell is coloured at a time: the one before is moved off first and told to
        // repaint in its normal colour.
        if (mColoredCell && *mColoredCell != cell) {
            const QModelIndex previous = this->index(mColoredCell->first, mColoredCell->second);
            mColoredCell = cell;
            emit dataChanged(previous, previous, {Qt::BackgroundRole});
        }
        mColoredCell = cell;
        mColor = color;
    } else if (mColoredCell == cell) {
        mColoredCell.reset();
    }
    emit dataChanged(index, index, {Qt::BackgroundRole});
}

QColor FlightTableModel::cellBackground(const QModelIndex &index) const
{
    if (mColoredCell && *mColoredCell == std::pair{index.row(), index.column()})
        return mColor;
    return QColor();
}
