#pragma once

#include <QIcon>
#include <QString>

// The program's own pictures for the toolbar and the menus, drawn from the SVG files of the
// resources at each size a toolbar or a menu asks for, so they stay sharp on a 2x screen.
class ToolIcons
{
public:
    // "aircraft" is the picture ":/icons/aircraft.svg"; a null icon when there is none.
    static QIcon icon(const QString &name);
};
