#pragma once

#include "data/sqlite/databasecopy.h"

#include <functional>
#include <QDateTime>
#include <QString>
#include <QStringList>

class FlightStore;

// Backups of the logbook: automatic ones into the "Sauvegardes" folder beside it, a copy the
// user saves elsewhere, and a restore that replaces the logbook's contents. Every copy goes
// through SQLite's online backup interface and is checked with PRAGMA integrity_check before
// it is kept. Failures raise a LogbookFileError and leave every file as it was.
class BackupManager
{
public:
    struct Outcome
    {
        enum class Result { Made, Unchanged, Busy, Stopped };
        Result result = Result::Unchanged;
        QString backupPath; // the backup that holds the logbook's contents
        QStringList pruned;
    };

    explicit BackupManager(const QString &logbookPath);

    // Copies the logbook into a new backup when its file no longer stands as it did when the
    // newest backup was made, then prunes the older ones. That is decided from the file's
    // header and entry alone, without opening it, so an unchanged logbook costs next to nothing.
    // A logbook kept busy by another program's write is left for the next time (Busy). The copy
    // is made first, holding the logbook's lock only for short steps, and checked on its own
    // file, where reading it holds up nobody. `copied` runs once the logbook is no longer read,
    // before the copy is checked.
    Outcome backupIfChanged(const QDateTime &now, const DatabaseCopy::Pace &pace = {},
                            const std::function<void()> &copied = {}) const;

    // Writes a checked copy of the logbook to `target`, replacing the file there.
    void saveCopy(const QString &target) const;

    // Raises a LogbookFileError saying why `path` cannot be restored: not a regular file, not a
    // logbook (our tables with every field), holding more than our schema (a trigger, a view,
    // another table), damaged, or the logbook itself.
    void checkRestorable(const QString &path) const;

    // Keeps the logbook as a backup, then replaces its contents through the store, which tells
    // every window, with a clean logbook built from the rows of `path` (see CleanLogbook).
    // Returns the backup that holds the contents it had.
    QString restore(FlightStore &store, const QString &path, const QDateTime &now) const;

    const QString &logbookPath() const { return mLogbookPath; }

private:
    QString mLogbookPath;
};
