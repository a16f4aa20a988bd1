/*
 * Drives a progress dialog from the page layout loop. report() gives LogbookPrint a callback that
 * passes each page count to step(). step() updates the bar and label, lets pending events run,
 * then says whether to go on. A cancel is latched in mCancelled by the dialog's canceled signal
 * and is never reset, so every later step returns false.
 */
#include "printing/printprogress.h"

#include "widgets/cancellableprogress.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProgressDialog>

PrintProgress::PrintProgress(QWidget *parent, const QString &title)
    : mDialog(newCancellableProgress(parent, title, QStringLiteral("MiseEnPage"),
                                     QStringLiteral("AnnulerMiseEnPage"), 360))
{
    connect(mDialog, &QProgressDialog::canceled, this, [this] { mCancelled = true; });
}

PrintProgress::~PrintProgress()
{
    delete mDialog;
}

LogbookPrint::Progress PrintProgress::report()
{
    return [this](int pagesDone, int pageCount) {
        return step(pagesDone, pageCount);
    };
}

bool PrintProgress::step(int pagesDone, int pageCount)
{
    // The range is reset only when the page count changes, as on the first call, so a steady count
    // does not restart the bar.
    if (mDialog->maximum() != pageCount) {
        mDialog->setRange(0, pageCount);
        mDialog->setValue(0); // shown only if the pages take a while
    }
    const QLocale french(QLocale::French, QLocale::France);
    mDialog->setLabelText(QStringLiteral("Mise en page : page %1 sur %2")
                              .arg(french.toString(pagesDone), french.toString(pageCount)));
    mDialog->setValue(pagesDone);
    QCoreApplication::processEvents(eventsBetweenPieces(*mDialog));
    return !mCancelled;
}
