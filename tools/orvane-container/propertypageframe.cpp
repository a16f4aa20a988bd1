/*
 * Builds the property dialog from the page names of the first control: standard names get the
 * container's own pages, others are created through PropertyPages, and each page gets this frame
 * as its site and the whole selection. Pages report edits through pageChanged, which decides again
 * whether Appliquer is enabled; OK applies, then closes.
 */
#include "orvane-container/propertypageframe.h"

#include "orvane-container/colorpage.h"
#include "orvane-container/fontpage.h"
#include "orvane-container/picturepage.h"

PropertyPageFrame::PropertyPageFrame(const QList<QObject *> &objects, QWidget *parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    // With an empty selection there is no first control, and the title keeps its default.
    QObject *first = objects.isEmpty() ? nullptr : objects.first();
    if (first)
        setWindowTitle(QStringLiteral("Propriétés de %1").arg(first->objectName()));
    for (const QString &name : PropertyPages::namesOf(first)) {
        QWidget *widget = makePage(first, name);
        // A page must be a widget that also implements PropertyPage; a null result or a widget
        // that does not cast is dropped.
        auto *page = qobject_cast<PropertyPage *>(widget);
        if (!page) {
            // A page that cannot be made is left out; the others still work.
            delete widget;
            continue;
        }
        page->setPageSite(this);
        page->setObjects(objects);
        ui.tabPages->addTab(widget, page->caption());
        mPages.append(page);
    }
    connect(ui.cmdOk, &QPushButton::clicked, this, [this] {
        applyPages();
        accept();
    });
    connect(ui.cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.cmdApply, &QPushButton::clicked, this, &PropertyPageFrame::applyPages);
    updateApply();
}

QWidget *PropertyPageFrame::makePage(QObject *control, const QString &name)
{
    if (name == QLatin1String(PropertyPages::standardFont))
        return new FontPage(this);
    if (name == QLatin1String(PropertyPages::standardColor))
        return new ColorPage(this);
    if (name == QLatin1String(PropertyPages::standardPicture))
        return new PicturePage(this);
    return PropertyPages::createOf(control, name, this);
}

void PropertyPageFrame::pageChanged()
{
    updateApply();
}

void PropertyPageFrame::applyPages()
{
    for (PropertyPage *page : std::as_const(mPages)) {
        // Only pages with changes are applied; updateApply then reads their changed state again to
        // set Appliquer.
        if (page->isChanged())
            page->apply();
    }
    updateApply();
}

void PropertyPageFrame::updateApply()
{
    bool changed = false;
    for (const PropertyPage *page : std::as_const(mPages))
        changed = changed || page->isChanged();
    ui.cmdApply->setEnabled(changed);
}
