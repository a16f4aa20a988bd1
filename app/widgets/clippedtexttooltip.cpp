/*
 * An item delegate that can force one alignment on every cell and shows a cell's full text as a
 * tool tip only when that text does not fit its cell. Tool tip requests on valid cells are handled
 * here; all other help events go to the base delegate. Whether text is clipped is measured as the
 * style would lay the cell out for painting.
 */
#include "widgets/clippedtexttooltip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

ClippedTextToolTip::ClippedTextToolTip(QObject *parent)
    : QStyledItemDelegate(parent)
{}

ClippedTextToolTip::ClippedTextToolTip(Qt::Alignment alignment, QObject *parent)
    : QStyledItemDelegate(parent)
    , mAlignment(alignment)
{}

void ClippedTextToolTip::initStyleOption(QStyleOptionViewItem *option,
                                         const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Only the constructor taking an alignment sets it; otherwise the model's alignment stands.
    if (mAlignment)
        option->displayAlignment = *mAlignment;
}

bool ClippedTextToolTip::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    if (textIsClipped(option, index))
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view,
                           option.rect);
    else
        QToolTip::hideText();
    // Returning true in both cases keeps the base delegate from showing its own tool tip, and a
    // tip left over from another cell is hidden.
    return true;
}

bool ClippedTextToolTip::textIsClipped(const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    // Fills in the text, font metrics and alignment for this index as painting would.
    initStyleOption(&cell, index);
    if (cell.text.isEmpty())
        return false;
    const QWidget *widget = cell.widget;
    // Without a widget the application's style measures the cell.
    const QStyle *style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget);
    // The style keeps a margin on each side of the text, as it does when it draws the cell.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // A text 120 pixels wide in a text rectangle of 124 with a margin of 3 has 124 - 6 = 118
    // pixels, so it counts as clipped.
    return cell.fontMetrics.horizontalAdvance(cell.text) > textRect.width() - 2 * margin;
}
