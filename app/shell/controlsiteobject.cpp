/*
 * Answers a control's ambient queries from its widget, which is tracked by QPointer. The font is
 * the parent's, or the application font otherwise, and the tool tip is the control's own. Property
 * changes are re-emitted as a signal.
 */
#include "shell/controlsiteobject.h"

#include <QApplication>
#include <QWidget>

ControlSiteObject::ControlSiteObject(QWidget *control)
    : QObject(control)
    , mControl(control)
{}

QFont ControlSiteObject::ambientFont() const
{
    if (mControl && mControl->parentWidget())
        return mControl->parentWidget()->font();
    return QApplication::font();
}

QString ControlSiteObject::extenderToolTip() const
{
    return mControl ? mControl->toolTip() : QString();
}

void ControlSiteObject::propertyChanged(const QString &name)
{
    emit controlPropertyChanged(name);
}
