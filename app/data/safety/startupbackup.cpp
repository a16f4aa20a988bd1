#include "data/safety/startupbackup.h"

#include "data/store/logbookfileerror.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// Once the logbook is copied, checking and comparing the copy yields the processor and the
// disk to everything else: on a busy two-core machine the window goes first. Linux gives each
// thread its own nice value and I/O class; a failure leaves the thread at normal priority.
// (Not during the copy: a starved thread holding the logbook's lock would hold up a save, and
// a thread cannot raise its priority again without privileges.)
void yieldToEverythingElse()
{
    const auto thread = id_t(gettid());
    setpriority(PRIO_PROCESS, thread, 19);
    constexpr int ioprioWhoProcess = 1;
    constexpr int ioprioClassIdle = 3;
    constexpr int ioprioClassShift = 13;
    syscall(SYS_ioprio_set, ioprioWhoProcess, thread, ioprioClassIdle << ioprioClassShift);
}
} // namespace

StartupBackup::StartupBackup(const QString &logbookPath, const QDateTime &now, QObject *parent)
    : QObject(parent)
    , mManager(logbookPath)
    , mNow(now)
{}

StartupBackup::~StartupBackup()
{
    if (mThread) {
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
    mThread->start();
}

void StartupBackup::run()
{
    // Short steps with pauses: a save waits at most one step, the window barely notices.
    const DatabaseCopy::Pace pace{64, 2000, 2, &mStop};
    try {
        mOutcome = mManager.backupIfChanged(mNow, pace, yieldToEverythingElse);
    } catch (const LogbookFileError &error) {
        mProblem = error.message();
    } catch (const std::exception &error) {
        mProblem = QString::fromLocal8Bit(error.what());
    }
}
