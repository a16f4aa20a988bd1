/*
 * Collects the visible top-level windows and dialogs: main windows first, other windows next, and
 * the active modal box last. It raises them in that order, so the last ends on top and takes the
 * focus.
 */
#include "shell/windowsforward.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

namespace {
bool isShownWindow(const QWidget *widget)
{
    const Qt::WindowType type = widget->windowType();
    // Popups, tool tips and other window types are left out.
    return widget->isVisible() && (type == Qt::Window || type == Qt::Dialog);
}

void raise(QWidget *window)
{
    // Only the minimized bit is cleared, so a maximized window comes back maximized.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
}
} // namespace

void WindowsForward::bring()
{
    QList<QWidget *> mainWindows;
    QList<QWidget *> onTop;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!isShownWindow(widget))
            continue;
        if (qobject_cast<QMainWindow *>(widget))
            mainWindows << widget;
        else if (widget != QApplication::activeModalWidget())
            onTop << widget;
    }
    // The active modal box, when there is one, is kept out of the loop's lists and added here, so
    // it is always last.
    if (QWidget *modal = QApplication::activeModalWidget())
        onTop << modal;
    const QList<QWidget *> order = mainWindows + onTop;
    for (QWidget *window : order)
        raise(window);
    if (!order.isEmpty())
        order.last()->activateWindow();
}
