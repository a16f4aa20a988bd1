/*
 * play runs the function last given to setHook, or QApplication::beep while none is set; setting
 * an empty function brings the beep back.
 */
#include "control/systembeep.h"

#include <QApplication>

namespace {
std::function<void()> &hook()
{
    static std::function<void()> function;
    return function;
}
} // namespace

void SystemBeep::play()
{
    if (hook())
        hook()();
    else
        QApplication::beep();
}

void SystemBeep::setHook(std::function<void()> function)
{
    hook() = std::move(function);
}
