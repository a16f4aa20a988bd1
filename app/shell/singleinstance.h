#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// Tells whether a copy of the program already has this logbook open: two copies must never
// hold one logbook, whichever program file they run. The lock is keyed by the logbook's
// canonical path and held by the system for the life of the process, so a copy that crashed
// never blocks the next start. The copy that holds the lock listens for the next ones, which
// ask it to bring its windows forward.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString &logbookPath);
    ~SingleInstance() override;

    bool anotherCopyRuns() const { return mAnotherCopyRuns; }

    // From a copy that must end: asks the running one to bring its windows forward.
    void callRunningCopyForward() const;

signals:
    // In the running copy: another start asked for its windows.
    void forwardRequested();

private:
    void listen();

    QString mKey;
    int mLockFile = -1;
    bool mAnotherCopyRuns = false;
    QLocalServer *mServer = nullptr;
};
