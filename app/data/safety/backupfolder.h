#pragma once

#include <optional>
#include <QDateTime>
#include <QList>
#include <QString>

#include "data/safety/logbookfingerprint.h"

// The "Sauvegardes" folder beside the logbook: backups named after the moment they were made
// ("Zivada_2026-12-12_14-50-03.mdb"), each with the fingerprint of the logbook it copies in a
// file of the same name ending in ".empreinte". Files of other names are never touched.
class BackupFolder
{
public:
    struct Backup
    {
        QString path;
        QDateTime madeAt;
        int sequence = 0; // more than one in the same second
    };

    explicit BackupFolder(const QString &logbookPath);

    QString path() const { return mPath; }
    // Creates the folder when it is missing; false when it cannot.
    bool make() const;

    // Our backups, oldest first.
    QList<Backup> backups() const;
    std::optional<Backup> newest() const;
    // A name for a backup made now that no file has yet.
    QString newBackupPath(const QDateTime &now) const;
    // Where a copy is written before it is checked and given its name.
    static QString unfinishedPath(const QString &backupPath);

    std::optional<LogbookFingerprint> fingerprintOf(const QString &backupPath) const;
    bool setFingerprint(const QString &backupPath, const LogbookFingerprint &fingerprint) const;

    // Keeps the 10 newest backups and the newest of each of the last 12 months (this one
    // included); removes the others and returns their paths.
    QStringList prune(const QDateTime &now) const;
    // Removes copies that an ended program left unfinished.
    void removeUnfinished() const;

    static constexpr int keptNewest = 10;
    static constexpr int keptMonths = 12;

private:
    static QString fingerprintPath(const QString &backupPath);

    QString mPath;
};
