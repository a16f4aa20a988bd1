#include "logbook/flighttablemodel.h"

#include "data/store/flightstore.h"

#include <QColor>
#include <QDate>

FlightTableModel::FlightTableModel(const FlightStore &store, QObject *parent)
    : QAbstractTableModel(parent)
    , mStore(store)
    , mRows(store.flightRows())
{
    connect(&store, &FlightStore::flightAdded, this, &FlightTableModel::flightAdded);
    connect(&store, &FlightStore::flightChanged, this, &FlightTableModel::flightChanged);
    connect(&store, &FlightStore::flightRemoved, this, &FlightTableModel::flightRemoved);
    connect(&store, &FlightStore::everythingChanged, this, &FlightTableModel::reload);
}

void FlightTableModel::reload()
{
    // Read before the reset, so a failed read leaves the grid as it was.
    FlightRows rows = mStore.flightRows();
    beginResetModel();
    mRows = std::move(rows);
    mColoredCell.reset();
    endResetModel();
}

void FlightTableModel::flightAdded(qint64 num)
{
    const FlightRows flight = mStore.flightRow(num);
    if (flight.rowCount() == 0)
        return;
    const int place = mRows.placeFor(flight);
    mColoredCell.reset();
    beginInsertRows(QModelIndex(), place, place);
    mRows.insertRow(place, flight);
    endInsertRows();
}

void FlightTableModel::flightChanged(qint64 num)
{
    if (mRows.rowOf(num) < 0)
        return;
    flightRemoved(num);
    flightAdded(num);
}

void FlightTableModel::flightRemoved(qint64 num)
{
    const int row = mRows.rowOf(num);
    if (row < 0)
        return;
    mColoredCell.reset();
    beginRemoveRows(QModelIndex(), row, row);
    mRows.removeRow(row);
    endRemoveRows();
}

int FlightTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mRows.rowCount();
}

int FlightTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mRows.columnCount();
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
    const QVariant value = mRows.value(index.row(), index.column());
    if (mRows.isDateColumn(index.column()) && value.typeId() == QMetaType::QString) {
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
        return mRows.columnName(section);
    return QVariant();
}

qint64 FlightTableModel::totalMinutes() const
{
    for (int column = 0; column < mRows.columnCount(); ++column) {
        if (mRows.columnName(column) == QStringLiteral("Durée"))
            return qint64(mRows.total(column));
    }
    return 0;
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
