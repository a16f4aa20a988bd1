#include "dropsession.h"

#include "numbertext.h"

QPointer<DropSession> DropSession::sCurrent;

DropSession::DropSession(const CalcOptions &options, const QString &display, QWidget *owner)
    : mCalculator(std::make_unique<FrmCalc>(options, display, owner ? owner->window() : nullptr))
{
    connect(mCalculator.get(), &FrmCalc::displayChanged, this, &DropSession::displayChanged);
    connect(mCalculator.get(), &FrmCalc::closed, this, &DropSession::calculatorClosed);
    connect(mCalculator.get(), &FrmCalc::surfaceHovered, this, &DropSession::surfaceHovered);
}

DropSession::~DropSession()
{
    if (sCurrent == this)
        sCurrent = nullptr;
    if (mCalculator)
        mCalculator->disconnect(this);
}

DropSession *DropSession::current()
{
    return sCurrent;
}

void DropSession::applyOperator(int index)
{
    mCalculator->chkOperator_MouseUp(index, CalcEngine::LeftButton);
}

void DropSession::run(const QPoint &topLeft)
{
    if (mFinished)
        return;
    sCurrent = this;
    mCalculator->showAt(topLeft);
    if (!mFinished)
        mLoop.exec();
}

void DropSession::calculatorClosed(FrmCalc::Closing how)
{
    const bool isNumber = NumberText().readsAsNumber(mCalculator->display());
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
    mCalculator->disconnect(this);
    mCalculator->hide();
    emit finished(mCalculator->display(), how);
    mLoop.quit();
}

void DropSession::abandon()
{
    disconnect();
    finish();
}
