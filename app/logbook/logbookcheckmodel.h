/*
 * Declares the table model over a logbook check's findings; its columns are listed by Column.
 */
#pragma once

#include "logbook/logbookcheck.h"

#include <QAbstractTableModel>
#include <vector>

// The findings of a logbook check as a table: Num, date, aircraft and the reason.
class LogbookCheckModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // ColumnCount stays last so that its value is the number of columns.
    enum Column { Num, Date, Avion, Raison, ColumnCount };

    explicit LogbookCheckModel(QObject *parent = nullptr);

    void setFindings(std::vector<LogbookCheck::Finding> findings);
    // Returns 0 for a row outside the findings.
    qint64 numAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<LogbookCheck::Finding> mFindings;
};
