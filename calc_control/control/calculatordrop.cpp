#include "control/calculatordrop.h"

#include "control/calcplacement.h"
#include "control/dropbutton.h"
#include "control/dropsession.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {
// Below this a text is no longer read, whatever it says: points, or pixels for a pixel font.
constexpr qreal smallestSize = 4.0;
} // namespace

CalculatorDrop::CalculatorDrop(QLineEdit &textBox, DropButton &button)
    : mTextBox(textBox)
    , mButton(button)
{
    connect(&mButton, &DropButton::leftPressed, this, &CalculatorDrop::buttonPressed);
    connect(&mButton, &DropButton::leftMoved, this, &CalculatorDrop::buttonMoved);
    connect(&mButton, &DropButton::leftReleased, this, &CalculatorDrop::buttonReleased);
}

CalculatorDrop::~CalculatorDrop()
{
    if (mSession)
        mSession->abandon();
}

void CalculatorDrop::open(const CalcOptions &options, bool showButtonPressed, int pendingOperator)
{
    // One calculator at a time: another control's closes first and keeps its value.
    if (DropSession *open = DropSession::current())
        open->finish();
    mToggle = true;
    const QRect textBox(mTextBox.mapToGlobal(QPoint(0, 0)), mTextBox.size());
    const QPoint place = CalcPlacement::place(textBox, CalcPlacement::screenOf(&mTextBox));
    mButton.setValue(showButtonPressed);

    DropSession session(options, mTextBox.text(), &mTextBox);
    // The box is the calculator's display while it is open, from the start: a text the
    // calculator does not read as a number opens on "0,", and the box says so at once.
    mBoxFont = mTextBox.font();
    showDisplay(session.calculator()->display());
    connect(&session, &DropSession::displayChanged, this, &CalculatorDrop::showDisplay);
    connect(&session, &DropSession::finished, this, &CalculatorDrop::sessionFinished);
    connect(&session, &DropSession::surfaceHovered, this, [this] { mButtonUp = true; });
    if (pendingOperator >= 0)
        session.applyOperator(pendingOperator);
    mSession = &session;
    // The control, and this with it, may go while the calculator is open.
    QPointer<CalculatorDrop> self(this);
    session.run(place);
    if (self && mSession == &session)
        mSession = nullptr;
}

void CalculatorDrop::buttonPressed()
{
    mButtonUp = !mButtonUp;
    if (mSwallowNextPress) {
        // This press is the click that closed our calculator by taking the activation from
        // it: one click opens, the next one closes, and it does not open again.
        mSwallowNextPress = false;
        return;
    }
    mToggle = !mToggle;
    if (mToggle) {
        emit openRequested();
        return;
    }
    // A click on the drop button of an open calculator closes it.
    if (mSession)
        mSession->finish();
}

void CalculatorDrop::buttonMoved(const QPoint &position)
{
    const bool outside = position.x() < 0 || position.x() > mButton.width() || position.y() < 0 ||
                         position.y() > mButton.height();
    if (outside)
        mButton.setCheckLook(false);
    else if (!mButtonUp)
        mButton.setCheckLook(true);
}

void CalculatorDrop::buttonReleased()
{
    mButtonUp = true;
    mButton.setCheckLook(false);
    mButton.setValue(false);
}

// A display wider than the box (a message, a long result) is written smaller rather than cut.
void CalculatorDrop::showDisplay(const QString &display)
{
    QFont font = mBoxFont;
    const int room = textRoom();
    const bool inPoints = font.pointSizeF() > 0;
    qreal size = inPoints ? font.pointSizeF() : font.pixelSize();
    while (size > smallestSize && QFontMetricsF(font).horizontalAdvance(display) > room) {
        size = std::max(smallestSize, size - 0.5);
        if (inPoints)
            font.setPointSizeF(size);
        else
            font.setPixelSize(qRound(size));
    }
    if (mTextBox.font() != font)
        mTextBox.setFont(font);
    if (mTextBox.text() != display)
        mTextBox.setText(display);
}

// The width a line edit gives its text: inside its frame, its margins and the room it keeps
// around the text and the caret.
int CalculatorDrop::textRoom() const
{
    const QMargins margins = mTextBox.textMargins();
    const int frame =
        mTextBox.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &mTextBox);
    constexpr int lineEditMargins = 2 * 2 + 1;
    return mTextBox.width() - margins.left() - margins.right() - 2 * frame - lineEditMargins;
}

void CalculatorDrop::sessionFinished(const QString &display, FrmCalc::Closing how)
{
    mSession = nullptr;
    if (mTextBox.font() != mBoxFont)
        mTextBox.setFont(mBoxFont);
    mToggle = false;
    mButtonUp = true;
    mButton.setValue(false);
    // The click that took the activation from the calculator may be on our own drop button,
    // still on its way: that press only closes.
    if (how == FrmCalc::Closing::Deactivated &&
        mButton.rect().contains(mButton.mapFromGlobal(QCursor::pos()))) {
        mSwallowNextPress = true;
        QTimer::singleShot(QApplication::doubleClickInterval(), this,
                           [this] { mSwallowNextPress = false; });
    }
    emit closed(display);
}
