#pragma once

#include "control/dropsession.h"
#include "dropdown/frmcalc.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

#include <functional>

// The calculator window on screen, if any.
inline FrmCalc *openCalculator()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *calculator = qobject_cast<FrmCalc *>(window); calculator && window->isVisible())
            return calculator;
    }
    return nullptr;
}

// Runs `actions` on the calculator once the click or key that opens it waits for it to close,
// and counts the opening in `openings`. A calculator the actions leave open is closed, so a
// failing test cannot hang.
inline void whenCalculatorOpens(QObject *context, int &openings,
                                std::function<void(FrmCalc *)> actions)
{
    QTimer::singleShot(0, context, [&openings, actions] {
        FrmCalc *calc = openCalculator();
        QVERIFY(calc);
        ++openings;
        actions(calc);
        if (DropSession *open = DropSession::current(); open && openCalculator()) {
            open->finish();
            QFAIL("the calculator was left open");
        }
    });
}
