/*
 * Wraps one calculator window and runs a local event loop until the calculator finishes, passing
 * its display and hover signals on. A static pointer names the session that is running, so opening
 * another one can finish it first. An Equals that leaves text that is not a number reopens the
 * calculator once. finish runs at most once, whichever of closing, destruction of the window, or
 * abandon reaches it first.
 */
#include "control/dropsession.h"

#include "dropdown/numbertext.h"

// Clears itself when the session it points to is destroyed.
QPointer<DropSession> DropSession::sCurrent;

DropSession::DropSession(const CalcOptions &options, const QString &display, QWidget *owner)
    : mCalculator(new FrmCalc(options, display, owner ? owner->window() : nullptr))
{
    connect(mCalculator, &FrmCalc::displayChanged, this, &DropSession::displayChanged);
    connect(mCalculator, &FrmCalc::closed, this, &DropSession::calculatorClosed);
    connect(mCalculator, &FrmCalc::surfaceHovered, this, &DropSession::surfaceHovered);
    // The window going with its owner ends the session.
    connect(mCalculator, &QObject::destroyed, this, [this] { finish(); });
}

DropSession::~DropSession()
{
    if (sCurrent == this)
        sCurrent = nullptr;
    if (mCalculator) {
        // Disconnected before the delete so the destroyed signal does not call finish on a session
        // being torn down.
        mCalculator->disconnect(this);
        delete mCalculator;
    }
}

DropSession *DropSession::current()
{
    return sCurrent;
}

void DropSession::applyOperator(int index)
{
    if (mCalculator)
        mCalculator->chkOperator_MouseUp(index, CalcEngine::LeftButton);
}

void DropSession::run(const QPoint &topLeft)
{
    if (mFinished || !mCalculator)
        return;
    sCurrent = this;
    mCalculator->showAt(topLeft);
    // showAt may already have finished the session; the loop would otherwise start with nothing
    // left to quit it.
    if (!mFinished)
        mLoop.exec();
}

void DropSession::calculatorClosed(FrmCalc::Closing how)
{
    const bool isNumber = NumberText().readsAsNumber(mCalculator->display());
    // A second Equals on text that is not a number closes, so the reopen cannot repeat without
    // end.
    if (how == FrmCalc::Closing::Equals && !isNumber && !mReopened) {
        mReopened = true;
        mCalculator->reopen(mCalculator->display());
        return;
    }
    finish(how);
}

void DropSession::finish(FrmCalc::Closing how)
{
    if (mFinished)
        return;
    mFinished = true;
    if (sCurrent == this)
        sCurrent = nullptr;
    // Hidden without a second "closed": this is the end already.
    QString display;
    if (mCalculator) {
        mCalculator->disconnect(this);
        mCalculator->hide();
        display = mCalculator->display();
    }
    emit finished(display, how);
    mLoop.quit();
}

void DropSession::abandon()
{
    // Dropping every connection first means finished reaches no receiver; the drop being destroyed
    // gets no closed value.
    disconnect();
    finish();
}
