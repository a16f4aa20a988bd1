/*
 * Builds a frame of four flat tool buttons with painted arrows around an empty stretch, and turns
 * each click into a moveTo on the browser. Before any move the guard set by the window is asked,
 * and a false answer leaves the cursor where it is. updateState runs again on each currentChanged,
 * enabling the bar and each button from the browser's count, position and new-aircraft flag.
 */
#include "aircraft/navigationbar.h"

#include "aircraft/aircraftbrowser.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {
constexpr int iconSide = 12;

// A triangle pointing left or right, with a bar at its tip for the moves to an end.
QIcon arrowIcon(bool pointsLeft, bool toEnd, const QColor &color)
{
    QPixmap pixmap(iconSide, iconSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // The tip sits 2.5 px from the side it points to, and the base is a vertical edge from y 2 to
    // y 10; pointing left, the tip is at x 2.5 and the base at x 9.5.
    const qreal tip = pointsLeft ? 2.5 : iconSide - 2.5;
    const qreal base = pointsLeft ? iconSide - 2.5 : 2.5;
    QPainterPath triangle;
    triangle.moveTo(tip, iconSide / 2.0);
    triangle.lineTo(base, 2);
    triangle.lineTo(base, iconSide - 2);
    triangle.closeSubpath();
    painter.drawPath(triangle);
    if (toEnd)
        painter.drawRect(QRectF(pointsLeft ? 0.5 : iconSide - 2.5, 2, 2, iconSide - 4));
    return QIcon(pixmap);
}
} // namespace

NavigationBar::NavigationBar(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    mFirst = addButton(QStringLiteral("First"), QStringLiteral("Premier"), true, true, Move::First);
    mPrevious = addButton(QStringLiteral("Previous"), QStringLiteral("Précédent"), true, false,
                          Move::Previous);
    layout->addStretch(); // the caption, left empty
    mNext = addButton(QStringLiteral("Next"), QStringLiteral("Suivant"), false, false, Move::Next);
    mLast = addButton(QStringLiteral("Last"), QStringLiteral("Dernier"), false, true, Move::Last);
    updateState();
}

QToolButton *NavigationBar::addButton(const QString &name, const QString &accessibleName,
                                      bool pointsLeft, bool toEnd, Move move)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    button->setAutoRaise(true);
    // Clicking the bar does not take the keyboard focus from the boxes.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(iconSide, iconSide));
    button->setIcon(arrowIcon(pointsLeft, toEnd, palette().color(QPalette::ButtonText)));
    // this-> is needed because the captured move shadows the member function.
    connect(button, &QToolButton::clicked, this, [this, move] { this->move(move); });
    layout()->addWidget(button);
    return button;
}

void NavigationBar::setBrowser(AircraftBrowser *browser)
{
    mBrowser = browser;
    // Until this is called, updateState keeps the bar disabled, which is what keeps move() from
    // using a null browser.
    connect(browser, &AircraftBrowser::currentChanged, this, &NavigationBar::updateState);
    updateState();
}

void NavigationBar::setMoveGuard(std::function<bool()> mayMove)
{
    mMayMove = std::move(mayMove);
}

void NavigationBar::move(Move move)
{
    // The same condition that disables the bar in updateState.
    if (mBrowser->isAddingNew() || mBrowser->count() == 0)
        return;
    if (mMayMove && !mMayMove())
        return;
    // Read after the guard, since a guard that saves may change the current aircraft.
    const int position = mBrowser->position();
    switch (move) {
    case Move::First:
        mBrowser->moveTo(0);
        break;
    case Move::Previous:
        // Previous on the first aircraft and Next on the last do nothing.
        if (position > 0)
            mBrowser->moveTo(position - 1);
        break;
    case Move::Next:
        if (position < mBrowser->count() - 1)
            mBrowser->moveTo(position + 1);
        break;
    case Move::Last:
        mBrowser->moveTo(mBrowser->count() - 1);
        break;
    }
}

void NavigationBar::updateState()
{
    if (!mBrowser) {
        setEnabled(false);
        return;
    }
    const int count = mBrowser->count();
    // With a single aircraft the bar is enabled but all four buttons are off; with none, position
    // 0 is not below count - 1 (that is, -1), so Next and Last are off too.
    setEnabled(!mBrowser->isAddingNew() && count > 0);
    const int position = mBrowser->position();
    mFirst->setEnabled(position > 0);
    mPrevious->setEnabled(position > 0);
    mNext->setEnabled(position < count - 1);
    mLast->setEnabled(position < count - 1);
}
