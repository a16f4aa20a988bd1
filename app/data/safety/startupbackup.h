#pragma once

#include "data/safety/backupmanager.h"

#include <atomic>
#include <QObject>
#include <QThread>

// The backup made at start, on a thread of its own with its own connection, so the window
// never waits for it and a save never waits more than one short step of the copy.
class StartupBackup : public QObject
{
    Q_OBJECT

public:
    StartupBackup(const QString &logbookPath, const QDateTime &now, QObject *parent = nullptr);
    // Stops a copy still running and waits for its thread.
    ~StartupBackup() override;

    void start();
    bool isFinished() const { return mFinished; }
    // Valid once finished: what was done, or why nothing could be.
    const BackupManager::Outcome &outcome() const { return mOutcome; }
    const QString &problem() const { return mProblem; }

signals:
    void finished();

private:
    void run();

    BackupManager mManager;
    QDateTime mNow;
    QThread *mThread = nullptr;
    std::atomic_bool mStop = false;
    bool mFinished = false;
    BackupManager::Outcome mOutcome;
    QString mProblem;
};
