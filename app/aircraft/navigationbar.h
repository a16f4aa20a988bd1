#pragma once

#include <functional>
#include <QFrame>

class AircraftBrowser;
class QToolButton;

// The register's navigation bar: first, previous, next and last aircraft, around an empty
// caption. Before each move the window may keep the current aircraft (to ask about typing not
// yet saved). The moves stay on the aircraft (no position before the first or after the last),
// and the whole bar is disabled while the register is empty or a new aircraft is being entered.
class NavigationBar : public QFrame
{
    Q_OBJECT

public:
    explicit NavigationBar(QWidget *parent = nullptr);

    void setBrowser(AircraftBrowser *browser);
    // Asked before each move; false stays on the current aircraft.
    void setMoveGuard(std::function<bool()> mayMove);

    QToolButton *firstButton() const { return mFirst; }
    QToolButton *previousButton() const { return mPrevious; }
    QToolButton *nextButton() const { return mNext; }
    QToolButton *lastButton() const { return mLast; }

private:
    enum class Move { First, Previous, Next, Last };

    QToolButton *addButton(const QString &name, const QString &accessibleName, bool pointsLeft,
                           bool toEnd, Move move);
    void move(Move move);
    void updateState();

    AircraftBrowser *mBrowser = nullptr;
    std::function<bool()> mMayMove;
    QToolButton *mFirst = nullptr;
    QToolButton *mPrevious = nullptr;
    QToolButton *mNext = nullptr;
    QToolButton *mLast = nullptr;
};
