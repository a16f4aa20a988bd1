/*
 * Finds the newest backup that a restore would accept and counts its flights. It walks the backups
 * from newest to oldest, checking each with BackupManager::checkRestorable and counting Tbl_Vols.
 * A file failing with either error type is skipped, the first that passes is returned, and nullopt
 * is returned when none does.
 */
#include "data/safety/goodbackup.h"

#include "data/safety/backupfolder.h"
#include "data/safety/backupmanager.h"
#include "data/sqlite/engineerror.h"
#include "data/sqlite/sqlitefile.h"
#include "data/sqlite/sqlitestatement.h"
#include "data/store/logbookfileerror.h"

std::optional<GoodBackup> GoodBackup::newest(const QString &logbookPath)
{
    const BackupManager manager(logbookPath);
    const QList<BackupFolder::Backup> backups = BackupFolder(logbookPath).backups();
    for (auto backup = backups.crbegin(); backup != backups.crend(); ++backup) {
        try {
            manager.checkRestorable(backup->path);
            SqliteFile file(backup->path, SqliteFile::Mode::ReadOnly);
            SqliteStatement count(file, QStringLiteral("SELECT count(*) FROM Tbl_Vols"));
            count.step();
            return GoodBackup{backup->path, backup->madeAt, count.value(0).toLongLong()};
        } catch (const LogbookFileError &) {
        } catch (const EngineError &) {
        }
    }
    return std::nullopt;
}
