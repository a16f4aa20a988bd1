#pragma once

#include "dropdown/frmcalc.h"

#include <QFont>
#include <QObject>

class DropButton;
class DropSession;
class QLineEdit;

// A control's calculator dropping below its text box and closing again: the drop button's flags
// and the session while the calculator is open. Like the original option button, each press on
// the drop button flips the drop toggle: a press that sets it asks for the calculator, one that
// clears it closes the open calculator. While the calculator is open the text box is its display.
class CalculatorDrop : public QObject
{
    Q_OBJECT

public:
    CalculatorDrop(QLineEdit &textBox, DropButton &button);
    // A calculator still open ends its wait without a word: its control is going.
    ~CalculatorDrop() override;

    // Opens the calculator with `options` and waits, on a local event loop, until it closes.
    // `showButtonPressed` draws the drop button down meanwhile; `pendingOperator` (0 to 3) opens
    // it with that operator pending.
    void open(const CalcOptions &options, bool showButtonPressed, int pendingOperator = -1);
    bool isOpen() const { return mSession != nullptr; }

signals:
    // A press on the drop button asks for the calculator; the control opens it in run mode.
    void openRequested();
    // The calculator closed on `display`, which the control takes as its value.
    void closed(const QString &display);

private:
    void buttonPressed();
    void buttonMoved(const QPoint &position);
    void buttonReleased();
    void sessionFinished(const QString &display, FrmCalc::Closing how);
    void showDisplay(const QString &display);
    int textRoom() const;

    QLineEdit &mTextBox;
    DropButton &mButton;
    DropSession *mSession = nullptr;
    // The box's own font, which a display too wide for it shrinks while the calculator is open.
    QFont mBoxFont;
    bool mToggle = false;
    // The drop button is up (the drag feedback draws it pressed otherwise).
    bool mButtonUp = true;
    bool mSwallowNextPress = false;
};
