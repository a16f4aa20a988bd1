/*
 * Shows the findings of a logbook check as a read-only table, one row per finding. setFindings
 * replaces the whole list inside a model reset, so views drop their old rows. numAt lets the
 * window map a row back to its flight number.
 */
#include "logbook/logbookcheckmodel.h"

LogbookCheckModel::LogbookCheckModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void LogbookCheckModel::setFindings(std::vector<LogbookCheck::Finding> findings)
{
    beginResetModel();
    mFindings = std::move(findings);
    endResetModel();
}

qint64 LogbookCheckModel::numAt(int row) const
{
    // A row outside the list gives 0; the window treats 0 as no flight.
    return row >= 0 && row < int(mFindings.size()) ? mFindings[row].num : 0;
}

int LogbookCheckModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(mFindings.size());
}

int LogbookCheckModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LogbookCheckModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(mFindings.size()))
        return {};
    // The number column is aligned right. This role is answered before the filter below, which
    // would otherwise refuse it.
    if (role == Qt::TextAlignmentRole && index.column() == Num)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // The tooltip gives the same text as the cell, so a reason cut off by a narrow column can
    // still be read whole.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const LogbookCheck::Finding &finding = mFindings[index.row()];
    switch (index.column()) {
    case Num:
        return QString::number(finding.num);
    case Date:
        return finding.date;
    case Avion:
        return finding.avion;
    case Raison:
        return finding.reason;
    default:
        return {};
    }
}

QVariant LogbookCheckModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const titles[ColumnCount] = {"Num", "Date", "Avion", "Anomalie"};
    // The titles follow the order of Column. A section outside it gets an empty variant.
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[section]) : QVariant();
}
