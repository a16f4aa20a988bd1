#include "logbook/flighttablemodel.h"

#include "data/datasource.h"

#include <QColor>
#include <QDate>

namespace {
// The order key of a row: its date as the file compares it (ISO text, Null first), then Num.
std::pair<QString, qint64> orderKey(const Recordset &flights, int row)
{
    const QVariant date = flights.value(row, flights.fieldIndex(QStringLiteral("Date")));
    const QString text =
        date.typeId() == QMetaType::QDate ? date.toDate().toString(Qt::ISODate) : date.toString();
    return {text, flights.value(row, flights.fieldIndex(QStringLiteral("Num"))).toLongLong()};
}
} // namespace

FlightTableModel::FlightTableModel(DataSource &source, QObject *parent)
    : QAbstractTableModel(parent)
    , mSource(source)
{
    connect(&mSource, &DataSource::refreshed, this, &FlightTableModel::reset);
}

void FlightTableModel::reset()
{
    beginResetModel();
    mColoredCell.reset();
    endResetModel();
}

int FlightTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mSource.recordset().recordCount();
}

int FlightTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mSource.recordset().fieldCount();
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
    const QVariant value = mSource.recordset().value(index.row(), index.column());
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return value;
}

QVariant FlightTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QVariant();
    if (orientation == Qt::Horizontal)
        return mSource.recordset().fieldName(section);
    return QVariant();
}

int FlightTableModel::rowOfFlight(qint64 num) const
{
    return mSource.recordset().rowOf(num);
}

int FlightTableModel::placeOf(int row) const
{
    const Recordset &flights = mSource.recordset();
    const auto key = orderKey(flights, row);
    int first = 0;
    int last = row;
    // The rows before it are in order: its place is after every row that sorts before it.
    while (first < last) {
        const int middle = first + (last - first) / 2;
        if (orderKey(flights, middle) > key)
            first = middle + 1;
        else
            last = middle;
    }
    return first;
}

// The flight is read at the end of the set to learn its date, then shown at its place.
void FlightTableModel::flightAdded(qint64 num)
{
    Recordset &flights = mSource.recordset();
    const int end = flights.recordCount();
    flights.insertRow(end, num);
    const int place = placeOf(end);
    flights.dropRow(end);
    mColoredCell.reset();
    beginInsertRows(QModelIndex(), place, place);
    flights.insertRow(place, num);
    endInsertRows();
}

void FlightTableModel::flightChanged(qint64 num)
{
    if (rowOfFlight(num) < 0)
        return;
    flightRemoved(num);
    flightAdded(num);
}

void FlightTableModel::flightRemoved(qint64 num)
{
    const int row = rowOfFlight(num);
    if (row < 0)
        return;
    mColoredCell.reset();
    beginRemoveRows(QModelIndex(), row, row);
    mSource.recordset().dropRow(row);
    endRemoveRows();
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
