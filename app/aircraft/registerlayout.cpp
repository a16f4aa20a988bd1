/*
 * When it is built, scales every direct child of the frame from its design geometry to the font in
 * use, remembers the scaled rectangles, and fixes the frame's height. From then on each resize of
 * the frame passes the width beyond the design width to follow, which widens the growing widgets
 * and shifts the ones at their right by the same amount.
 */
#include "aircraft/registerlayout.h"

#include <algorithm>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QWidget>

RegisterLayout::RegisterLayout(QWidget &frame, const QList<QWidget *> &growing,
                               const QList<QWidget *> &movingRight)
    : QObject(&frame)
    , mFrame(frame)
    , mGrowing(growing)
    , mMovingRight(movingRight)
{
    fitToFont();
    mFrame.installEventFilter(this);
}

// The classic dialog font's average character is 6 by 13 pixels.
void RegisterLayout::fitToFont()
{
    const QFontMetricsF metrics(mFrame.font());
    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The average advance of the 52 letters over 6, never below 1, so a smaller font never shrinks
    // the design; letters advancing 364 px in all give 7 px each and sx ≈ 1.17.
    const qreal sx = std::max(1.0, metrics.horizontalAdvance(alphabet) / alphabet.size() / 6.0);
    // A font 16 px tall gives sy ≈ 1.23.
    const qreal sy = std::max(1.0, metrics.height() / 13.0);
    const auto scaled = [sx, sy](const QRect &r) {
        return QRect(qRound(r.x() * sx), qRound(r.y() * sy), qRound(r.width() * sx),
                     qRound(r.height() * sy));
    };
    for (QWidget *child : mFrame.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QRect geometry = scaled(child->geometry());
        if (auto *label = qobject_cast<QLabel *>(child); label && !label->text().isEmpty())
            geometry.setWidth(std::max(geometry.width(), label->sizeHint().width()));
        child->setGeometry(geometry);
        // The stored rectangle includes that widening; follow always starts from it, not from the
        // current geometry.
        mDesign.insert(child, geometry);
    }
    // The minimum size is scaled as well, and the maximum height is pinned to it, so only the
    // width can grow.
    const QSize design = scaled(QRect(QPoint(), mFrame.minimumSize())).size();
    mDesignWidth = design.width();
    mFrame.setMinimumSize(design);
    mFrame.setMaximumSize(QWIDGETSIZE_MAX, design.height());
}

void RegisterLayout::follow(int extraWidth)
{
    for (QWidget *box : std::as_const(mGrowing))
        box->setGeometry(mDesign.value(box).adjusted(0, 0, extraWidth, 0));
    for (QWidget *right : std::as_const(mMovingRight))
        right->setGeometry(mDesign.value(right).translated(extraWidth, 0));
}

bool RegisterLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &mFrame && event->type() == QEvent::Resize)
        follow(std::max(0, mFrame.width() - mDesignWidth));
    // The resize is not consumed; the frame still handles it.
    return QObject::eventFilter(watched, event);
}
