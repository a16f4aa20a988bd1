#pragma once

#include <optional>
#include <QStyledItemDelegate>

// Draws cells as usual, or with their text at one side, and, when a cell's text does not fit
// its column, shows the whole text as the cell's tool tip. The logbook's columns keep their set
// widths, so a long aircraft type or owner stays readable without widening the column.
class ClippedTextToolTip : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ClippedTextToolTip(QObject *parent = nullptr);
    // Numbers, for instance, against the right edge.
    ClippedTextToolTip(Qt::Alignment alignment, QObject *parent);

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Whether the cell's text needs more room than the cell gives it.
    bool textIsClipped(const QStyleOptionViewItem &option, const QModelIndex &index) const;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    std::optional<Qt::Alignment> mAlignment;
};
