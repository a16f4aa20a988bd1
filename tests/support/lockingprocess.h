#pragma once

#include <QProcess>
#include <QString>

// Another program holding a lock on a database file: the sqlite3 shell, left inside a
// transaction until the object goes. `BEGIN; SELECT ...` holds a reader's shared lock,
// `BEGIN EXCLUSIVE` keeps every other connection out.
class LockingProcess
{
public:
    LockingProcess(const QString &databasePath, const QString &statements);
    ~LockingProcess();
    LockingProcess(const LockingProcess &) = delete;
    LockingProcess &operator=(const LockingProcess &) = delete;

    // Whether the shell reached the point where it holds its lock.
    bool holdsLock() const { return mHolding; }

private:
    QProcess mShell;
    bool mHolding = false;
};
