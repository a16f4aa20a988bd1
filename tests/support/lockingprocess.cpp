/*
 * Runs the given statements in a sqlite3 shell, then waits for an echoed marker to know the lock
 * is held; destruction kills the shell and releases the lock.
 */
#include "lockingprocess.h"

LockingProcess::LockingProcess(const QString &databasePath, const QString &statements)
{
    mShell.start(QStringLiteral(TARVELIN_SQLITE3_SHELL), {databasePath});
    if (!mShell.waitForStarted())
        return;
    mShell.write((statements + QStringLiteral("\n.print holding\n")).toUtf8());
    while (mShell.waitForReadyRead(10000)) {
        if (mShell.readAllStandardOutput().contains("holding")) {
            mHolding = true;
            return;
        }
    }
}

LockingProcess::~LockingProcess()
{
    mShell.closeWriteChannel();
    mShell.kill();
    mShell.waitForFinished();
}
