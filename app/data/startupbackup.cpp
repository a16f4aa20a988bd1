/*
 * Runs the manager's backupIfChanged on a low-priority thread of its own. It then emits finished
 * on this object's thread, after the outcome or the problem text has been filled.
 */
#include "data/startupbackup.h"

#include "data/logbookfileerror.h"

StartupBackup::StartupBackup(const QString &logbookPath, const QDateTime &now, QObject *parent)
    : QObject(parent)
    , mManager(logbookPath)
    , mNow(now)
{}

StartupBackup::~StartupBackup()
{
    if (mThread) {
        // mStop goes to backupIfChanged so it can end early. The wait keeps run from writing into
        // an object being destroyed.
        mStop = true;
        mThread->wait();
    }
}

void StartupBackup::start()
{
    if (mThread)
        return;
    // The thread only fills the outcome; it is published on this object's thread.
    mThread = QThread::create([this] { run(); });
    mThread->setParent(this);
    connect(mThread, &QThread::finished, this, [this] {
        mFinished = true;
        emit finished();
    });
    mThread->start(QThread::LowPriority);
}

void StartupBackup::run()
{
    try {
        mOutcome = mManager.backupIfChanged(mNow, &mStop);
    } catch (const LogbookFileError &error) {
        mProblem = error.message();
    } catch (const std::exception &error) {
        mProblem = QString::fromLocal8Bit(error.what());
    }
}
