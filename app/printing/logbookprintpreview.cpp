#include "printing/logbookprintpreview.h"

#include "printing/logbookprint.h"

#include <QLabel>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QSpinBox>
#include <QToolBar>

LogbookPrintPreview::LogbookPrintPreview(QPrinter *printer, int flightsPerPage, QWidget *parent)
    : QPrintPreviewDialog(printer, parent)
    , mFlightsPerPage(new QSpinBox(this))
{
    setWindowTitle(QStringLiteral("Imprimer le carnet"));
    mFlightsPerPage->setObjectName(QStringLiteral("VolsParPage"));
    mFlightsPerPage->setAccessibleName(QStringLiteral("Vols par page"));
    mFlightsPerPage->setRange(LogbookPrint::fewestFlightsPerPage, LogbookPrint::mostFlightsPerPage);
    mFlightsPerPage->setValue(flightsPerPage);
    // A number typed counts once it is whole (Enter, or the focus leaving): laying out every
    // page for each digit would keep a long logbook's pilot waiting.
    mFlightsPerPage->setKeyboardTracking(false);

    if (auto *tools = findChild<QToolBar *>()) {
        tools->addSeparator();
        auto *label = new QLabel(QStringLiteral(" Vols par page : "), tools);
        label->setBuddy(mFlightsPerPage);
        tools->addWidget(label);
        tools->addWidget(mFlightsPerPage);
        showWholeToolbar(*tools);
    }
    if (auto *pages = findChild<QPrintPreviewWidget *>())
        connect(mFlightsPerPage, &QSpinBox::valueChanged, pages,
                &QPrintPreviewWidget::updatePreview);
}

// Wide enough for every tool, the choice of flights a page last, and tall enough for a page
// to read, as the screen allows.
void LogbookPrintPreview::showWholeToolbar(const QToolBar &tools)
{
    QSize wanted(tools.sizeHint().width() + 24, 700);
    if (const QScreen *shown = screen())
        wanted = wanted.boundedTo(shown->availableGeometry().size() * 0.9);
    resize(size().expandedTo(wanted));
}

int LogbookPrintPreview::flightsPerPage() const
{
    return mFlightsPerPage->value();
}
