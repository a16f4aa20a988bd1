#include "logbook/toolicons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The resources live in a static library: the program has to register them itself.
static void registerIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace {
// Menus, toolbars and their 2x versions.
constexpr int iconSizes[] = {16, 24, 32, 48};

QString resourcePath(const QString &name)
{
    registerIconResources();
    return QStringLiteral(":/icons/%1.svg").arg(name);
}
} // namespace

QIcon ToolIcons::icon(const QString &name)
{
    QSvgRenderer renderer(resourcePath(name));
    if (!renderer.isValid())
        return {};
    QIcon icon;
    for (int size : iconSizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
