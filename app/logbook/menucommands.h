#pragma once

#include <initializer_list>
#include <QAction>
#include <QWidget>
#include <utility>

// Connects menu items of a window, each found by its object name, to commands of their owner.
template <typename Owner>
void connectMenuCommands(const QWidget &window, Owner *owner,
                         std::initializer_list<std::pair<const char *, void (Owner::*)()>> commands)
{
    for (const auto &[name, command] : commands) {
        auto *action = window.findChild<QAction *>(QString::fromLatin1(name));
        Q_ASSERT(action);
        QObject::connect(action, &QAction::triggered, owner, command);
    }
}
