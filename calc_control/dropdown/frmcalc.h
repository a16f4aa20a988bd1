#pragma once

#include "dropdown/calcengine.h"
#include "dropdown/calckeyspec.h"
#include "dropdown/calcoptions.h"

#include <QHash>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QPushButton;

// The drop-down calculator's keypad: a frameless window that knows no control. It starts from
// a display text and the control's options, shows each new display through displayChanged,
// and says when it closes: on "=", when another window is activated, and on a right click on
// its own surface. Keys look pressed while held and act when released, by mouse and keyboard
// alike. One window is one opening: its memory and pending operation end with it.
class FrmCalc : public QWidget
{
    Q_OBJECT

public:
    enum class Closing { Equals, Deactivated, RightClick };

    FrmCalc(const CalcOptions &options, const QString &display, QWidget *owner = nullptr);
    ~FrmCalc() override;

    // The release of an operator key before the window is shown: the control opens the
    // calculator with an operator pending.
    void chkOperator_MouseUp(int index, int button);

    // Shows the window at `topLeft` (screen pixels) and gives it the activation.
    void showAt(const QPoint &topLeft);
    // Opens the window again as it closes (from a slot of closed), on `display`: it stays
    // where it is, the keys go on from a cleared entry, and the memory stays.
    void reopen(const QString &display);

    const QString &display() const { return mDisplay; }
    CalcEngine &engine() { return mEngine; }
    QAbstractButton *keyButton(const QString &objectName) const;

signals:
    void displayChanged(const QString &display);
    void closed(FrmCalc::Closing how);
    // The mouse moved over the window's own surface, not over a key.
    void surfaceHovered();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildKeypad();
    void applyColors(const CalcOptions &options);
    void applyPointer(const CalcOptions &options);
    void setDisplay(const QString &text);
    void close(Closing how);
    bool keyMouseEvent(QPushButton *key, const CalcKeySpec &entry, QEvent *event);
    void PressButton(QAbstractButton *key);
    void ReleaseButton(QAbstractButton *key);
    void TrackButton(QAbstractButton *key, Qt::MouseButtons buttons, const QPoint &position);
    void keyUp(const CalcKeySpec &entry);
    QPushButton *buttonOf(const CalcKeySpec &entry) const;
    void showMemoryIndicator();

    CalcEngine mEngine;
    QString mDisplay;
    QHash<const CalcKeySpec *, QPushButton *> mButtons;
    QLabel *lblMemory = nullptr;
    // The keypad key each held keyboard key pressed, so that each acts once, at its own
    // release.
    QHash<quint32, const CalcKeySpec *> mHeldKeys;
    bool mReopened = false;
};
