/*
 * Opens a local path through a file URL with the program the desktop associates with it. If a hook
 * is installed, the hook answers instead.
 */
#include "shell/desktopopener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
DesktopOpener::Hook &installedHook()
{
    static DesktopOpener::Hook hook;
    return hook;
}
} // namespace

bool DesktopOpener::open(const QString &path)
{
    if (installedHook())
        return installedHook()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void DesktopOpener::setHook(Hook hook)
{
    installedHook() = std::move(hook);
}
