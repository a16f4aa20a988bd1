/*
 * Sounds the system beep, or calls the installed hook instead when one is set; setting an empty
 * hook brings the beep back.
 */
#include "shell/beep.h"

#include <QApplication>

namespace {
Beep::Hook &installedHook()
{
    static Beep::Hook hook;
    return hook;
}
} // namespace

void Beep::sound()
{
    if (installedHook())
        installedHook()();
    else
        QApplication::beep();
}

void Beep::setHook(Hook hook)
{
    installedHook() = std::move(hook);
}
