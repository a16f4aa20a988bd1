#pragma once

#include "dropdown/calcoptions.h"
#include "dropdown/frmcalc.h"

#include <QEventLoop>
#include <QObject>
#include <QPointer>

// One opening of a control's calculator: it makes the keypad from the control's options and
// display, shows it, and waits on a local event loop until it closes. The control that opens
// it owns it for that time. Only one session is open in the process: opening another control's
// calculator finishes the open one first, which then writes its value back as if it had
// closed.
//
// A calculator that closes on "=" with a display that is no number (a division by zero) opens
// again where it was, showing the message, so the user sees why; the second closing ends the
// session whatever the display.
class DropSession : public QObject
{
    Q_OBJECT

public:
    DropSession(const CalcOptions &options, const QString &display, QWidget *owner);
    ~DropSession() override;

    // The session whose calculator is open, if any.
    static DropSession *current();

    // Applies an operator before the calculator shows, so that it opens with it pending.
    void applyOperator(int index);
    // Shows the calculator at `topLeft` (screen pixels) and returns once the session has
    // finished.
    void run(const QPoint &topLeft);
    // Ends the session now, with the display as it stands.
    void finish(FrmCalc::Closing how = FrmCalc::Closing::Deactivated);
    // Ends the session without a word: its control is going.
    void abandon();

    FrmCalc *calculator() const { return mCalculator; }

signals:
    void displayChanged(const QString &display);
    // The session has ended; `display` is the calculator's last display.
    void finished(const QString &display, FrmCalc::Closing how);
    void surfaceHovered();

private:
    void calculatorClosed(FrmCalc::Closing how);

    static QPointer<DropSession> sCurrent;

    // Belongs to the control's window too, which may go first.
    QPointer<FrmCalc> mCalculator;
    QEventLoop mLoop;
    bool mFinished = false;
    bool mReopened = false;
};
