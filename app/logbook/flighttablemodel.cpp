#include "logbook/flighttablemodel.h"

#include "data/sqlite/engineerror.h"
#include "data/store/flightstore.h"

#include <algorithm>
#include <QColor>
#include <QDate>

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
    // Room for the flights of years to come without moving the others.
    nums.reserve(nums.size() + nums.size() / 8 + 1024);
    beginResetModel();
    mNums = std::move(nums);
    mPages.clear();
    mColoredCell.reset();
    endResetModel();
}

void FlightTableModel::flightAdded(qint64 num)
{
    const qint64 index = placeOf(num);
    // Once in, the flights after it in date order are the rows above it.
    const int row = int(qint64(mNums.size()) - index);
    forgetPages();
    beginInsertRows(QModelIndex(), row, row);
    mNums.insert(mNums.begin() + index, num);
    endInsertRows();
}

void FlightTableModel::flightChanged(qint64 num)
{
    if (indexOf(num) < 0)
        return;
    flightRemoved(num);
    flightAdded(num);
}

void FlightTableModel::flightRemoved(qint64 num)
{
    const qint64 index = indexOf(num);
    if (index < 0)
        return;
    const int row = fromOtherEnd(index);
    forgetPages();
    beginRemoveRows(QModelIndex(), row, row);
    mNums.erase(mNums.begin() + index);
    endRemoveRows();
}

// Searched from the newest flights, which are the ones usually edited or deleted.
qint64 FlightTableModel::indexOf(qint64 num) const
{
    const auto found = std::find(mNums.rbegin(), mNums.rend(), num);
    return found == mNums.rend() ? -1 : qint64(mNums.rend() - found) - 1;
}

qint64 FlightTableModel::placeOf(qint64 num) const
{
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
    const int first = row / pageSize * pageSize;
    if (const auto held = mPages.find(first); held != mPages.end())
        return &held->second;
    std::vector<qint64> nums;
    for (int shown = first; shown < std::min(first + pageSize, rowCount()); ++shown)
        nums.push_back(mNums[size_t(fromOtherEnd(shown))]);
    try {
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
    return parent.isValid() ? 0 : int(mNums.size());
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
    const QVariant value = rows->value(index.row() % pageSize, index.column());
    if (mColumns.isDateColumn(index.column()) && value.typeId() == QMetaType::QString) {
        if (const QDate date = QDate::fromString(value.toString(), Qt::ISODate); date.isValid())
            return date.toString(QStringLiteral("dd/MM/yyyy"));
    }
    return value;
}

QVariant FlightTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QVariant();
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
