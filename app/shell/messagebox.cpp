/*
 * Routes every box through one function. show completes the request, giving it the application
 * title when none is passed. It then hands the request to the installed hook or, when there is
 * none, to a modal QMessageBox over the active window.
 */
#include "shell/messagebox.h"

#include <QApplication>
#include <QMessageBox>

namespace {
// The hook lives in a function-local static, made on first use and empty until setHook fills it.
MessageBox::Hook &installedHook()
{
    static MessageBox::Hook hook;
    return hook;
}

QMessageBox::Icon platformIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    // None, and any value the switch does not list, shows no icon.
    return QMessageBox::NoIcon;
}

MsgAnswer showPlatformBox(const MessageRequest &request)
{
    QMessageBox box(platformIcon(request.icon), request.title, request.prompt,
                    QMessageBox::NoButton, QApplication::activeWindow());
    if (request.buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Yes is the default button, so Enter answers Yes.
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
    }
    if (request.buttons == MsgButtons::YesNoCancel) {
        // Escape and the close button cancel.
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        const int answer = box.exec();
        // Anything but Yes or No, including the answer from Escape or the close button, maps to
        // Cancel.
        return answer == QMessageBox::Yes  ? MsgAnswer::Yes
               : answer == QMessageBox::No ? MsgAnswer::No
                                           : MsgAnswer::Cancel;
    }
    // Ok, and any buttons value not handled above, shows a single OK button and always answers Ok.
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MsgAnswer::Ok;
}
} // namespace

MsgAnswer MessageBox::show(const QString &prompt, MsgButtons buttons, MsgIcon icon,
                           const QString &title)
{
    MessageRequest request{prompt, buttons, icon, title.isEmpty() ? applicationTitle() : title};
    if (installedHook())
        return installedHook()(request);
    return showPlatformBox(request);
}

void MessageBox::setHook(Hook hook)
{
    installedHook() = std::move(hook);
}
