/*
 * Carries out the logbook's backups, a copy the user saves elsewhere, the check of a file chosen
 * for restore, and the restore itself. Each copy is written first to an unfinished path beside its
 * target, checked by checkedCopy, flushed to disk, and only then renamed into place by moveInto;
 * failures remove the unfinished file. backupIfChanged first compares the logbook's file state
 * with the fingerprint recorded for the newest backup. restore relies on checkRestorable and
 * backupIfChanged, replaces the store's contents with a clean rebuild, then compares the result's
 * flights with what was built.
 */
#include "data/safety/backupmanager.h"

#include "data/safety/backupfolder.h"
#include "data/safety/cleanlogbook.h"
#include "data/safety/logbookfingerprint.h"
#include "data/sqlite/databasecopy.h"
#include "data/sqlite/engineerror.h"
#include "data/sqlite/sqlitefile.h"
#include "data/store/flightstore.h"
#include "data/store/logbookfileerror.h"
#include "data/store/logbookschema.h"
#include "data/store/schemadeclaration.h"

#include <cstdio>
#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace {
// Subjects used in error messages: the logbook itself, or a file the user picked to restore.
const QString theLogbook = QStringLiteral("Le carnet");
const QString theChosenFile = QStringLiteral("Le fichier choisi");

// The windows' own wait for another program's lock, for the writes made at their request.
constexpr int userBusyWaitMs = 2000;
// Shorter than the user's wait because a backup that finds the logbook busy returns Busy and is
// left for the next time.
constexpr int backgroundBusyWaitMs = 1000;

// Reopens a finished copy and checks it; raises a LogbookFileError with what it found. The
// copy is the logbook's pages as they were: the structure of each page is what it can have
// got wrong, and checking that alone costs about what the copy did.
LogbookFingerprint checkedCopy(const QString &path)
{
    // Opened read-only on the copy's own file, so checking it holds no lock on the logbook.
    SqliteFile copy(path, SqliteFile::Mode::ReadOnly);
    const QString problems = copy.integrityProblems(SqliteFile::Check::Quick);
    if (!problems.isEmpty())
        throw LogbookFileError(
            QStringLiteral("La copie du carnet est incorrecte (vérification d'intégrité : %1).")
                .arg(problems));
    // Only the flight count is taken here; backupIfChanged adds the logbook's file state, which is
    // what the next run compares against.
    return LogbookFingerprint::ofCopy(copy);
}

// Gives a checked copy its final name, replacing a file there, in one step.
void moveInto(const QString &from, const QString &to)
{
    // std::rename replaces an existing target in one step on POSIX, where QFile::rename refuses an
    // existing destination; on failure the unfinished copy is deleted and the target keeps what it
    // held.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        QFile::remove(from);
        throw LogbookFileError(QStringLiteral("La copie ne peut pas être enregistrée sous « %1 ».")
                                   .arg(QDir::toNativeSeparators(to)));
    }
}
} // namespace

BackupManager::BackupManager(const QString &logbookPath)
    : mLogbookPath(logbookPath)
{}

BackupManager::Outcome BackupManager::backupIfChanged(const QDateTime &now,
                                                      const DatabaseCopy::Pace &pace,
                                                      const std::function<void()> &copied) const
{
    const BackupFolder folder(mLogbookPath);
    Outcome outcome;
    // Read before the copy: a write during the copy makes the logbook differ at the next start,
    // which then backs it up again, never the other way round.
    const LogbookFingerprint::FileState state = LogbookFingerprint::FileState::of(mLogbookPath);
    // When the newest backup's recorded file state equals the current one, nothing is copied: the
    // outcome keeps result Unchanged and names that backup as holding the contents.
    if (const auto newest = folder.newest()) {
        if (const auto recorded = folder.fingerprintOf(newest->path);
            recorded && recorded->file == state) {
            outcome.backupPath = newest->path;
            return outcome;
        }
    }
    QString unfinished;
    try {
        // Waiting for a lock delays nobody: this connection holds none while it waits.
        SqliteFile logbook(mLogbookPath, SqliteFile::Mode::Reading, backgroundBusyWaitMs);
        // A file not shaped as a logbook is refused here, before the folder or any copy is made.
        LogbookSchema::checkShape(logbook);

        if (!folder.make())
            throw LogbookFileError(QStringLiteral("Le dossier des sauvegardes « %1 » ne peut "
                                                  "pas être créé.")
                                       .arg(QDir::toNativeSeparators(folder.path())));
        // Leftover copies are cleared before a name is chosen, since newBackupPath would otherwise
        // skip names they still hold.
        folder.removeUnfinished();
        const QString target = folder.newBackupPath(now);
        unfinished = BackupFolder::unfinishedPath(target);
        // The logbook is read only during this step, so copied is called right after it and the
        // check below runs on the copy alone.
        DatabaseCopy::toNewFile(logbook, unfinished, pace);
        if (copied)
            copied();

        // The fingerprint gets the state read before the copy, so a write during the copy leaves
        // the recorded state older than the file and the next run backs up again.
        LogbookFingerprint fingerprint = checkedCopy(unfinished);
        fingerprint.file = state;
        // Flushed before the rename so the data is on disk before the final name appears.
        if (!DatabaseCopy::flushToDisk(unfinished))
            throw LogbookFileError(QStringLiteral("La sauvegarde ne peut pas être écrite sur "
                                                  "le disque."));
        moveInto(unfinished, target);
        // Its result is ignored: without a fingerprint the backup still stands and fingerprintOf
        // gives nullopt, so the next run copies again.
        folder.setFingerprint(target, fingerprint);

        outcome.result = Outcome::Result::Made;
        outcome.backupPath = target;
        // Pruning runs only after a new backup exists, and the new backup counts among the newest
        // kept.
        outcome.pruned = folder.prune(now);
        return outcome;
    } catch (const DatabaseCopy::Stopped &) {
        outcome.result = Outcome::Result::Stopped;
    } catch (const EngineError &error) {
        QFile::remove(unfinished);
        // Only a busy engine error becomes Busy; any other is raised as a LogbookFileError about
        // the logbook.
        if (!error.isBusy())
            throw LogbookFileError::from(error, theLogbook);
        outcome.result = Outcome::Result::Busy;
    } catch (...) {
        QFile::remove(unfinished);
        throw;
    }
    return outcome;
}

void BackupManager::saveCopy(const QString &target) const
{
    // Absolute paths are compared, not canonical ones, because canonicalFilePath is empty for a
    // target that does not exist yet.
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(mLogbookPath).absoluteFilePath())
        throw LogbookFileError(
            QStringLiteral("Une sauvegarde ne peut pas remplacer le carnet lui-même."));
    const QFileInfo targetFolder(QFileInfo(target).absolutePath());
    // Checked first so an unwritable folder gives its own message instead of an engine error from
    // the copy.
    if (!targetFolder.isDir() || !targetFolder.isWritable())
        throw LogbookFileError(QStringLiteral("Le dossier « %1 » ne peut pas être écrit.")
                                   .arg(QDir::toNativeSeparators(targetFolder.filePath())));
    const QString unfinished = BackupFolder::unfinishedPath(target);
    try {
        SqliteFile logbook(mLogbookPath, SqliteFile::Mode::Reading, userBusyWaitMs);
        DatabaseCopy::toNewFile(logbook, unfinished, DatabaseCopy::Pace{});
        // Called only for its integrity check and its error; the fingerprint it returns is not
        // needed for a user's copy.
        checkedCopy(unfinished);
        if (!DatabaseCopy::flushToDisk(unfinished))
            throw LogbookFileError(QStringLiteral("La copie ne peut pas être écrite sur le "
                                                  "disque."));
    } catch (const EngineError &error) {
        QFile::remove(unfinished);
        throw LogbookFileError::from(error, theLogbook);
    } catch (...) {
        QFile::remove(unfinished);
        throw;
    }
    // Outside the try because moveInto removes the unfinished file itself when the rename fails.
    moveInto(unfinished, target);
}

void BackupManager::checkRestorable(const QString &path) const
{
    // Canonical paths resolve links, so a link to the open logbook is refused as well.
    if (QFileInfo(path).canonicalFilePath() == QFileInfo(mLogbookPath).canonicalFilePath())
        throw LogbookFileError(QStringLiteral("Ce fichier est le carnet ouvert lui-même."));
    // Reading a FIFO or a device would wait forever.
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile())
        throw LogbookFileError(QStringLiteral("Le fichier choisi n'est pas un fichier ordinaire."));
    try {
        // Opened read-only so the checks never change the chosen file.
        SqliteFile chosen(path, SqliteFile::Mode::ReadOnly);
        try {
            LogbookSchema::checkShape(chosen);
        } catch (const EngineError &error) {
            // The low byte holds SQLite's primary result code, so any extended form of
            // SQLITE_ERROR counts here; every other failure is rethrown and reported against the
            // chosen file by the outer handler.
            if ((error.code() & 0xff) != SQLITE_ERROR) // a table or a field is missing
                throw;
            throw LogbookFileError(QStringLiteral("Le fichier choisi n'est pas un carnet de vols : "
                                                  "il lui manque une table ou un champ (%1).")
                                       .arg(error.text()));
        }
        // Any object beyond our schema, such as a trigger, view or extra table, is refused before
        // the integrity check.
        const QStringList foreign = LogbookSchema::declaration().foreignObjects(chosen);
        if (!foreign.isEmpty())
            throw LogbookFileError(
                QStringLiteral("Le fichier choisi contient autre chose qu'un carnet de vols : "
                               "%1.\nCela pourrait modifier ou cacher des vols : il ne peut pas "
                               "être restauré.")
                    .arg(foreign.join(QStringLiteral(", "))));
        const QString problems = chosen.integrityProblems();
        if (!problems.isEmpty())
            throw LogbookFileError(QStringLiteral("Le fichier choisi est endommagé (vérification "
                                                  "d'intégrité : %1).")
                                       .arg(problems));
    } catch (const EngineError &error) {
        throw LogbookFileError::from(error, theChosenFile);
    }
}

QString BackupManager::restore(FlightStore &store, const QString &path, const QDateTime &now) const
{
    // The chosen file is checked before any backup or copy, so a refused file leaves the logbook
    // and the backup folder untouched.
    checkRestorable(path);
    const Outcome kept = backupIfChanged(now);
    // Busy is an error here, unlike for an automatic backup: a restore must not replace a logbook
    // whose contents are not held in a backup.
    if (kept.result == Outcome::Result::Busy)
        throw LogbookFileError(theLogbook + QStringLiteral(" est utilisé par un autre programme."),
                               true);
    try {
        // Only the rows come over, into our schema: nothing else of the chosen file (its journal
        // mode, its free pages) reaches the logbook.
        const WorkFile clean(mLogbookPath, WorkFile::Purpose::Restore);
        // The clean file is built from path before the store is touched, so a failure while
        // building leaves the logbook as it was.
        CleanLogbook::build(path, clean.path());
        LogbookFingerprint wanted;
        {
            SqliteFile built(clean.path(), SqliteFile::Mode::ReadOnly);
            wanted = LogbookFingerprint::ofFlights(built);
        }
        store.replaceContents(clean.path());
        // Reopened from the logbook's own path so what the store wrote is checked against the
        // flights of the built file.
        SqliteFile restored(mLogbookPath, SqliteFile::Mode::Reading, userBusyWaitMs);
        if (!restored.integrityProblems().isEmpty() ||
            !LogbookFingerprint::ofFlights(restored).sameFlights(wanted))
            throw LogbookFileError(
                QStringLiteral("Le carnet restauré ne correspond pas à la "
                               "sauvegarde. L'ancien carnet est gardé dans « %1 ».")
                    .arg(QDir::toNativeSeparators(kept.backupPath)));
    } catch (const EngineError &error) {
        throw LogbookFileError::from(error, theLogbook);
    }
    return kept.backupPath;
}
