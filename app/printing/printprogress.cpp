#include "printing/printprogress.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>

namespace {
constexpr int shownAfterMs = 400;
} // namespace

PrintProgress::PrintProgress(QWidget *parent, const QString &title)
    : mDialog(new QProgressDialog(parent))
{
    mDialog->setObjectName(QStringLiteral("MiseEnPage"));
    mDialog->setWindowTitle(title);
    mDialog->setWindowModality(Qt::WindowModal);
    mDialog->setMinimumDuration(shownAfterMs);
    mDialog->setAutoClose(false);
    mDialog->setAutoReset(false);
    auto *cancel = new QPushButton(QStringLiteral("Annuler"), mDialog);
    cancel->setObjectName(QStringLiteral("AnnulerMiseEnPage"));
    mDialog->setCancelButton(cancel);
    mDialog->setMinimumWidth(360);
    connect(mDialog, &QProgressDialog::canceled, this, [this] { mCancelled = true; });
    mDialog->reset(); // nothing shows before the first page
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
    if (mDialog->maximum() != pageCount) {
        mDialog->setRange(0, pageCount);
        mDialog->setValue(0); // shown only if the pages take a while
    }
    const QLocale french(QLocale::French, QLocale::France);
    mDialog->setLabelText(QStringLiteral("Mise en page : page %1 sur %2")
                              .arg(french.toString(pagesDone), french.toString(pageCount)));
    mDialog->setValue(pagesDone);
    QCoreApplication::processEvents(events());
    return !mCancelled;
}

// Until the window shows, and with it its modality, the user's keys and clicks wait: they must
// not reach the windows under it in the middle of the pages.
QEventLoop::ProcessEventsFlags PrintProgress::events() const
{
    return mDialog->isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
}
