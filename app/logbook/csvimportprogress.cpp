#include "logbook/csvimportprogress.h"

#include <memory>
#include <QCoreApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace {
constexpr int refreshMs = 100;
constexpr int shownAfterMs = 400;
} // namespace

CsvImportProgress::CsvImportProgress(QWidget *parent, const QString &title)
    : mDialog(new QProgressDialog(parent))
{
    mDialog->setObjectName(QStringLiteral("ImportEnCours"));
    mDialog->setWindowTitle(title);
    mDialog->setWindowModality(Qt::WindowModal);
    mDialog->setRange(0, 1000);
    mDialog->setMinimumDuration(shownAfterMs);
    mDialog->setAutoClose(false);
    mDialog->setAutoReset(false);
    auto *cancel = new QPushButton(QStringLiteral("Annuler"), mDialog);
    cancel->setObjectName(QStringLiteral("AnnulerImport"));
    mDialog->setCancelButton(cancel);
    mDialog->setMinimumWidth(420);
    connect(mDialog, &QProgressDialog::canceled, this, [this] { mCancelled = true; });
    mDialog->reset(); // nothing shows before a step begins
}

CsvImportProgress::~CsvImportProgress()
{
    delete mDialog;
}

int CsvImportProgress::permille(qint64 done, qint64 total)
{
    return total > 0 ? int(std::min<qint64>(1000, done * 1000 / total)) : 0;
}

bool CsvImportProgress::runInBackground(const QString &label,
                                        const std::function<void(const Report &)> &work)
{
    mDialog->setLabelText(label);
    mDialog->setValue(0); // shown only if the step lasts
    mDone = 0;
    mTotal = 0;
    const Report report = [this](qint64 done, qint64 total) {
        mDone = done;
        mTotal = total;
        return !mCancelled;
    };
    std::unique_ptr<QThread> worker(QThread::create([&] { work(report); }));
    QTimer refresh;
    connect(&refresh, &QTimer::timeout, this,
            [this] { mDialog->setValue(permille(mDone, mTotal)); });
    refresh.start(refreshMs);
    // The refresh wakes the wait, and the thread's end too.
    connect(worker.get(), &QThread::finished, this, [] {});
    worker->start();
    while (!worker->isFinished())
        QCoreApplication::processEvents(events() | QEventLoop::WaitForMoreEvents);
    worker->wait();
    worker.reset();
    mDialog->hide();
    mDialog->reset();
    return !mCancelled;
}

bool CsvImportProgress::step(const QString &label, qint64 done, qint64 total)
{
    if (mDialog->labelText() != label) {
        mDialog->setLabelText(label);
        mDialog->setValue(0); // shown only if the step lasts
    }
    mDialog->setValue(permille(done, total));
    QCoreApplication::processEvents(events());
    return !mCancelled;
}

// Until the window shows, and with it its modality, the user's keys and clicks wait: they must
// not reach the logbook in the middle of the import.
QEventLoop::ProcessEventsFlags CsvImportProgress::events() const
{
    return mDialog->isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
}
