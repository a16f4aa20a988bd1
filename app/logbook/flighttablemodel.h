#pragma once

#include "logbook/flightrows.h"

#include <optional>
#include <QAbstractTableModel>
#include <QColor>

class SqliteConnection;

// The grid's flights: one row per flight, newest date first, under a header of the field
// names. Rows are held compactly and turned into texts only when the grid shows them, so the
// grid stays fast and small at any size; dates show as dd/mm/yyyy.
class FlightTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit FlightTableModel(QObject *parent = nullptr);

    // Reads every flight of the logbook in place of those shown.
    void load(SqliteConnection &connection);

    // One flight written through the store, shown at its place without reading every flight
    // again.
    void flightAdded(SqliteConnection &connection, qint64 num);
    void flightChanged(SqliteConnection &connection, qint64 num);
    void flightRemoved(qint64 num);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The flight time of every flight shown, in minutes.
    qint64 totalMinutes() const;

    // The background of one cell; an invalid colour gives the grid's normal colour back.
    void setCellBackground(const QModelIndex &index, const QColor &color);
    QColor cellBackground(const QModelIndex &index) const;

private:
    FlightRows mRows;
    std::optional<std::pair<int, int>> mColoredCell;
    QColor mColor;
};
