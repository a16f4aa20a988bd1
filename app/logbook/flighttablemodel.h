#pragma once

#include "data/store/flightrows.h"

#include <optional>
#include <QAbstractTableModel>
#include <QColor>

class FlightStore;

// The grid's flights: one row per flight, newest date first, under a header of the field
// names. Rows are held compactly and turned into texts only when the grid shows them, so the
// grid stays fast and small at any size; dates show as dd/mm/yyyy. The model follows the
// store's announcements by itself: a flight added, changed or removed moves that one row, and
// everything is read again after a bulk add or a restore.
class FlightTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Reads every flight of the store's logbook.
    explicit FlightTableModel(const FlightStore &store, QObject *parent = nullptr);

    // Reads every flight again in place of those shown.
    void reload();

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
    // One flight written through the store, shown at its place without reading every flight
    // again.
    void flightAdded(qint64 num);
    void flightChanged(qint64 num);
    void flightRemoved(qint64 num);

    const FlightStore &mStore;
    FlightRows mRows;
    std::optional<std::pair<int, int>> mColoredCell;
    QColor mColor;
};
