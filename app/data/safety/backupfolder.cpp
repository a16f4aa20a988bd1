/*
 * Manages the backup folder beside a logbook. It lists the files whose names match the timestamped
 * backup pattern as Backup records, oldest first, and proposes an unused name for a new backup. It
 * also reads and writes the fingerprint file kept beside each backup. prune builds on backups() to
 * delete all but the newest few and one backup per recent month, taking each deleted backup's
 * fingerprint with it. removeUnfinished clears leftover in-progress copies. Only the folder path
 * is stored, and every listing rereads the directory.
 */
#include "data/safety/backupfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

namespace {
const QString folderName = QStringLiteral("Sauvegardes");
// Must produce exactly what backupName() captures, with date and time joined by an underscore, so
// backups() can parse stamp.left(10) as the date and stamp.mid(11) as the time.
const QString timeFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");
// Appended to the full backup path, so an unfinished copy still starts with a backup name and
// removeUnfinished can recognise it by stripping this suffix.
const QString unfinishedSuffix = QStringLiteral(".inacheve");

const QRegularExpression &backupName()
{
    // Capture 1 is the timestamp and capture 2 the optional sequence added by newBackupPath; the
    // anchors keep fingerprint and unfinished files from matching, and the static is built once.
    static const QRegularExpression pattern(
        QStringLiteral("^Zivada_(\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2})(?:_(\\d+))?\\.mdb$"));
    return pattern;
}

// Consecutive months differ by one across a year boundary: December 2025 gives 2025*12+11 = 24311
// and January 2026 gives 24312, so prune can compare months as plain integers.
int monthIndex(const QDate &date)
{
    return date.year() * 12 + date.month() - 1;
}
} // namespace

BackupFolder::BackupFolder(const QString &logbookPath)
    : mPath(QFileInfo(logbookPath).absoluteDir().filePath(folderName))
{}

bool BackupFolder::make() const
{
    return QDir().mkpath(mPath);
}

QList<BackupFolder::Backup> BackupFolder::backups() const
{
    QList<Backup> found;
    // Sorting by name only makes the listing stable; the order callers rely on comes from the sort
    // below.
    const QStringList names = QDir(mPath).entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = backupName().match(name);
        if (!match.hasMatch())
            continue;
        // A label, not a moment: read as UTC so no daylight-saving gap makes it invalid.
        const QString stamp = match.captured(1);
        // An impossible stamp such as month 13 parses to an invalid date, so the QDateTime is
        // invalid and the file is skipped rather than listed.
        const QDateTime madeAt(QDate::fromString(stamp.left(10), QStringLiteral("yyyy-MM-dd")),
                               QTime::fromString(stamp.mid(11), QStringLiteral("HH-mm-ss")),
                               Qt::UTC);
        if (!madeAt.isValid())
            continue;
        // An absent sequence captures an empty string, which toInt turns into 0, so the plain name
        // sorts before its _2 and _3 siblings of the same second.
        found.append({QDir(mPath).filePath(name), madeAt, match.captured(2).toInt()});
    }
    // Ordered by moment, then by sequence, so last() is the newest even when several backups share
    // one second.
    std::sort(found.begin(), found.end(), [](const Backup &a, const Backup &b) {
        return a.madeAt != b.madeAt ? a.madeAt < b.madeAt : a.sequence < b.sequence;
    });
    return found;
}

std::optional<BackupFolder::Backup> BackupFolder::newest() const
{
    const QList<Backup> all = backups();
    if (all.isEmpty())
        return std::nullopt;
    return all.last();
}

QString BackupFolder::newBackupPath(const QDateTime &now) const
{
    const QString stem = QStringLiteral("Zivada_") + now.toString(timeFormat);
    QString candidate = QDir(mPath).filePath(stem + QStringLiteral(".mdb"));
    // Tries the plain name, then _2, _3 and so on, also skipping names held by an unfinished copy;
    // with the plain name taken for 14-50-03, a second call in that second returns the name ending
    // _14-50-03_2.mdb.
    for (int sequence = 2;
         QFileInfo::exists(candidate) || QFileInfo::exists(unfinishedPath(candidate)); ++sequence)
        candidate = QDir(mPath).filePath(stem + QStringLiteral("_%1.mdb").arg(sequence));
    return candidate;
}

QString BackupFolder::unfinishedPath(const QString &backupPath)
{
    return backupPath + unfinishedSuffix;
}

QString BackupFolder::fingerprintPath(const QString &backupPath)
{
    QString path = backupPath;
    // Relies on every backup path ending in .mdb, as the names from backups() and newBackupPath
    // do; the fingerprint name replaces that extension.
    path.chop(4); // ".mdb"
    return path + QStringLiteral(".empreinte");
}

std::optional<LogbookFingerprint> BackupFolder::fingerprintOf(const QString &backupPath) const
{
    QFile file(fingerprintPath(backupPath));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A missing file, or text that fromText rejects, gives nullopt, which backupIfChanged treats
    // as a logbook that needs a new backup.
    return LogbookFingerprint::fromText(file.read(256));
}

bool BackupFolder::setFingerprint(const QString &backupPath,
                                  const LogbookFingerprint &fingerprint) const
{
    // QSaveFile replaces the fingerprint only on commit, so a failed write leaves the previous
    // file, or none, rather than a half-written line.
    QSaveFile file(fingerprintPath(backupPath));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(fingerprint.toText() + '\n');
    return file.commit();
}

QStringList BackupFolder::prune(const QDateTime &now) const
{
    const QList<Backup> all = backups();
    QSet<QString> kept;
    // Marks the last keptNewest entries of the oldest-first list; with 25 backups that is indices
    // 15 to 24, and with fewer than 10 the max with 0 keeps them all.
    for (qsizetype i = std::max<qsizetype>(0, all.size() - keptNewest); i < all.size(); ++i)
        kept.insert(all[i].path);
    // Newest first, so the first one met in a month is the one that month keeps.
    QSet<int> monthsKept;
    const int thisMonth = monthIndex(now.date());
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        const int month = monthIndex(it->madeAt.date());
        // With the current month index m, months m-11 to m qualify; a backup dated after now is
        // not kept by this rule.
        if (month > thisMonth - keptMonths && month <= thisMonth && !monthsKept.contains(month)) {
            monthsKept.insert(month);
            kept.insert(it->path);
        }
    }

    QStringList removed;
    for (const Backup &backup : all) {
        if (kept.contains(backup.path))
            continue;
        // The fingerprint goes only after its backup is gone, so a failed delete leaves both files
        // and the path is not reported as removed.
        if (QFile::remove(backup.path)) {
            QFile::remove(fingerprintPath(backup.path));
            removed << backup.path;
        }
    }
    return removed;
}

void BackupFolder::removeUnfinished() const
{
    const QStringList names = QDir(mPath).entryList(QDir::Files);
    for (const QString &name : names) {
        // The copy and the journal the engine may have left beside it.
        for (const QString &suffix : {unfinishedSuffix, unfinishedSuffix + "-journal"}) {
            if (!name.endsWith(suffix))
                continue;
            const QString copied = name.chopped(suffix.size());
            // A name is removed only when stripping the suffix leaves a backup name, so other
            // files with a similar ending stay.
            if (backupName().match(copied).hasMatch())
                QFile::remove(QDir(mPath).filePath(name));
        }
    }
}
