#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

// Tells whether a copy of the program already has this logbook open: two copies must never
// hold one logbook, whichever program file they run and whichever name they reach it by (a
// symbolic or hard link, a bind mount). The lock is keyed by the logbook file's device and
// inode (for a logbook not made yet, by its deepest existing folder's and the names below it)
// and held by the system for the life of the process, so a copy that crashed never blocks the
// next start. The copy that holds the lock listens for the next ones, which ask it to bring its
// windows forward.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString &logbookPath);
    ~SingleInstance() override;

    bool anotherCopyRuns() const { return mAnotherCopyRuns; }

    // From a copy that must end: asks the running one to bring its windows forward.
    void callRunningCopyForward() const;

    // The logbook became another file (made, converted, cleaned or restored at start): its key
    // is held too, so a copy started on it now finds this one. False, after calling that copy
    // forward, when another copy holds it already.
    bool claim(const QString &logbookPath);

signals:
    // In the running copy: another start asked for its windows.
    void forwardRequested();

private:
    // Takes the key's lock and listens under it; false when another copy holds it.
    bool hold(const QString &key);
    static void callForward(const QString &key);

    QString mKey;
    QStringList mHeld;
    QList<int> mLockFiles;
    bool mAnotherCopyRuns = false;
};
