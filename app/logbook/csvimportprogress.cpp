/*
 * Runs one progress dialog for a long import step in one of two ways. runInBackground puts the
 * work on a QThread, which writes its progress into atomic fields through Report, while the
 * window's thread spins its event loop and a timer copies those fields to the bar. step is called
 * by work on the window's thread: it updates the bar and lets events through between pieces. Both
 * read one cancel flag, set by the dialog's canceled signal and never cleared, so after one cancel
 * every later call answers false.
 */
#include "logbook/csvimportprogress.h"

#include "widgets/cancellableprogress.h"

#include <memory>
#include <QCoreApplication>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

namespace {
constexpr int refreshMs = 100;
} // namespace

CsvImportProgress::CsvImportProgress(QWidget *parent, const QString &title)
    : mDialog(newCancellableProgress(parent, title, QStringLiteral("ImportEnCours"),
                                     QStringLiteral("AnnulerImport"), 420))
{
    // The bar counts in thousandths, the scale permille gives.
    mDialog->setRange(0, 1000);
    connect(mDialog, &QProgressDialog::canceled, this, [this] { mCancelled = true; });
}

CsvImportProgress::~CsvImportProgress()
{
    delete mDialog;
}

int CsvImportProgress::permille(qint64 done, qint64 total)
{
    // Thousandths of total done, capped at 1000; a total of zero or less gives 0. For 3 of 7 done,
    // 3000 / 7 gives 428.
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
    // The thread captures work and report by reference; both outlive it, since the loop below
    // waits for its end before the function returns.
    std::unique_ptr<QThread> worker(QThread::create([&] { work(report); }));
    QTimer refresh;
    connect(&refresh, &QTimer::timeout, this,
            [this] { mDialog->setValue(permille(mDone, mTotal)); });
    refresh.start(refreshMs);
    // The refresh wakes the wait, and the thread's end too.
    connect(worker.get(), &QThread::finished, this, [] {});
    worker->start();
    while (!worker->isFinished())
        QCoreApplication::processEvents(eventsBetweenPieces(*mDialog) |
                                        QEventLoop::WaitForMoreEvents);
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
    QCoreApplication::processEvents(eventsBetweenPieces(*mDialog));
    return !mCancelled;
}
