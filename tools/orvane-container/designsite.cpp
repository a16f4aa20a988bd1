/*
 * Answers a control's ambient queries from its design form and passes its property changes on to
 * that form; once the form is destroyed, each answer falls back to a default and changes go
 * nowhere.
 */
#include "orvane-container/designsite.h"

#include "orvane-container/designform.h"

#include <QWidget>

DesignSite::DesignSite(DesignForm *form, QWidget *control)
    : QObject(control)
    , mForm(form)
    , mControl(control)
{}

bool DesignSite::ambientUserMode() const
{
    return mForm && mForm->userMode();
}

QFont DesignSite::ambientFont() const
{
    return mForm ? mForm->font() : QFont();
}

void DesignSite::propertyChanged(const QString &name)
{
    if (mForm)
        mForm->controlPropertyChanged(mControl, name);
}
