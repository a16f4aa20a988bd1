// Backups, saved copies and restores of real logbook files, with other connections and other
// processes holding the file.
#include "data/safety/backupfolder.h"
#include "data/safety/backupmanager.h"
#include "data/safety/logbookswap.h"
#include "data/safety/startupbackup.h"
#include "data/store/flightstore.h"
#include "data/store/logbookfileerror.h"
#include "tests/data/craftedlogbooks.h"
#include "tests/support/lockingprocess.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempprogramfolder.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {
const QString allFlights = QStringLiteral("SELECT * FROM Tbl_Vols ORDER BY Num");
const QString allAircraft = QStringLiteral("SELECT * FROM Tbl_Avions ORDER BY rowid");
const QDateTime noon(QDate(2026, 12, 12), QTime(12, 0, 0));

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class BackupTest : public testing::Test
{
protected:
    BackupTest()
    {
        folder.addAircraft("F-GKLM", "DR400", "AEROCLUB");
        folder.addFlight(QDate(2024, 3, 15), "F-GKLM", "DR400", "AEROCLUB", 90, "S", "Vol été");
        folder.addFlight(QDate(2024, 3, 16), "F-GKLM", "DR400", "AEROCLUB", 45, "D", QVariant());
    }

    QStringList backupNames() const
    {
        return QDir(sauvegardes()).entryList(QDir::Files, QDir::Name);
    }
    QString sauvegardes() const { return folder.path() + "/Sauvegardes"; }
    QString logbook() const { return folder.databasePath(); }

    TempProgramFolder folder;
    BackupManager manager{folder.databasePath()};
};

TEST_F(BackupTest, FirstBackupCopiesTheLogbookUnderTheTimeItWasMade)
{
    const BackupManager::Outcome outcome = manager.backupIfChanged(noon);

    EXPECT_EQ(outcome.result, BackupManager::Outcome::Result::Made);
    EXPECT_EQ(outcome.backupPath, sauvegardes() + "/Zivada_2026-12-12_12-00-00.mdb");
    EXPECT_EQ(backupNames(), QStringList({"Zivada_2026-12-12_12-00-00.empreinte",
                                          "Zivada_2026-12-12_12-00-00.mdb"}));
    EXPECT_EQ(TempProgramFolder::rowsOf(outcome.backupPath, allFlights), folder.rows(allFlights));
    EXPECT_EQ(TempProgramFolder::rowsOf(outcome.backupPath, allAircraft), folder.rows(allAircraft));
}

TEST_F(BackupTest, NewBackupOnlyWhenFlightsOrAircraftChanged)
{
    const QString first = manager.backupIfChanged(noon).backupPath;

    const BackupManager::Outcome again = manager.backupIfChanged(noon.addSecs(60));
    EXPECT_EQ(again.result, BackupManager::Outcome::Result::Unchanged);
    EXPECT_EQ(again.backupPath, first);

    // Only the register changes: the header's change counter tells.
    folder.addAircraft("F-HBCD", "C152", "CLUB");
    const BackupManager::Outcome afterAircraft = manager.backupIfChanged(noon.addSecs(120));
    EXPECT_EQ(afterAircraft.result, BackupManager::Outcome::Result::Made);

    folder.exec("UPDATE Tbl_Vols SET Commentaires = '' WHERE Commentaires IS NULL");
    const BackupManager::Outcome afterFlight = manager.backupIfChanged(noon.addSecs(180));
    EXPECT_EQ(afterFlight.result, BackupManager::Outcome::Result::Made);
    EXPECT_EQ(TempProgramFolder::rowsOf(afterFlight.backupPath, allFlights),
              folder.rows(allFlights));
}

// Deciding "unchanged" reads the file's header and entry only: it needs no lock, and another
// program holding the logbook does not make it busy.
TEST_F(BackupTest, UnchangedLogbookIsToldWithoutOpeningIt)
{
    const QString first = manager.backupIfChanged(noon).backupPath;
    LockingProcess other(logbook(), "BEGIN EXCLUSIVE;");
    ASSERT_TRUE(other.holdsLock());
    const BackupManager::Outcome again = manager.backupIfChanged(noon.addSecs(60));
    EXPECT_EQ(again.result, BackupManager::Outcome::Result::Unchanged);
    EXPECT_EQ(again.backupPath, first);
}

// A backup an older program made keeps the change counter and a checksum only: the logbook is
// backed up anew once, and from then on told unchanged.
TEST_F(BackupTest, BackupOfAnOlderProgramIsFollowedByOneNewBackup)
{
    const QString first = manager.backupIfChanged(noon).backupPath;
    QFile sidecar(QString(first).replace(".mdb", ".empreinte"));
    ASSERT_TRUE(sidecar.open(QIODevice::WriteOnly | QIODevice::Truncate));
    sidecar.write("7 2 0a1b2c\n");
    sidecar.close();

    EXPECT_EQ(manager.backupIfChanged(noon.addSecs(60)).result,
              BackupManager::Outcome::Result::Made);
    EXPECT_EQ(manager.backupIfChanged(noon.addSecs(120)).result,
              BackupManager::Outcome::Result::Unchanged);
}

// A logbook put back from elsewhere can carry the very change counter of the newest backup;
// its flights still tell it apart.
TEST_F(BackupTest, SameChangeCounterWithOtherFlightsIsBackedUp)
{
    manager.backupIfChanged(noon);
    const QString other = folder.path() + "/other.mdb";
    QFile::copy(logbook(), other);
    TempProgramFolder::rowsOf(other, "UPDATE Tbl_Vols SET \"Durée\" = 46 WHERE Num = 2");
    // Same header counter as the logbook, different flights.
    QFile source(other);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray bytes = source.readAll();
    source.close();
    QFile original(logbook());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    bytes.replace(24, 4, original.read(28).mid(24, 4));
    original.close();
    QFile target(logbook());
    ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
    target.write(bytes);
    target.close();

    EXPECT_EQ(manager.backupIfChanged(noon.addSecs(60)).result,
              BackupManager::Outcome::Result::Made);
}

TEST_F(BackupTest, BackupsInTheSameSecondGetTheirOwnNames)
{
    manager.backupIfChanged(noon);
    folder.addFlight(QDate(2024, 4, 1), "F-GKLM", "DR400", "AEROCLUB", 30, "S");
    const QString second = manager.backupIfChanged(noon).backupPath;
    EXPECT_EQ(QFileInfo(second).fileName(), "Zivada_2026-12-12_12-00-00_2.mdb");
    folder.addFlight(QDate(2024, 4, 2), "F-GKLM", "DR400", "AEROCLUB", 30, "S");
    EXPECT_EQ(BackupFolder(logbook()).newest()->path, manager.backupIfChanged(noon).backupPath);
}

// The newest 10 stay, and the newest of each of the last 12 months; other files stay untouched.
TEST_F(BackupTest, PruningKeepsTheTenNewestAndOnePerMonthForAYear)
{
    QDir().mkpath(sauvegardes());
    QStringList made;
    auto place = [&](const QString &stamp) {
        const QString name = "Zivada_" + stamp + ".mdb";
        QFile file(sauvegardes() + "/" + name);
        file.open(QIODevice::WriteOnly);
        QFile sidecar(sauvegardes() + "/Zivada_" + stamp + ".empreinte");
        sidecar.open(QIODevice::WriteOnly);
        made << name;
    };
    // Two a month from January 2025 (older than a year) to November 2026 ...
    for (QDate month(2025, 1, 1); month < QDate(2026, 12, 1); month = month.addMonths(1)) {
        place(month.addDays(4).toString("yyyy-MM-dd") + "_08-00-00");
        place(month.addDays(20).toString("yyyy-MM-dd") + "_08-00-00");
    }
    // ... and twelve in the last days.
    for (int day = 1; day <= 12; ++day)
        place(QDate(2026, 12, day).toString("yyyy-MM-dd") + "_09-30-00");
    QFile foreign(sauvegardes() + "/Zivada_notes.mdb");
    foreign.open(QIODevice::WriteOnly);
    foreign.close();

    const QStringList removed = BackupFolder(logbook()).prune(noon);

    QStringList expected;
    for (int day = 3; day <= 12; ++day) // the ten newest
        expected << "Zivada_" + QDate(2026, 12, day).toString("yyyy-MM-dd") + "_09-30-00.mdb";
    for (QDate month(2026, 1, 1); month < QDate(2026, 12, 1); month = month.addMonths(1))
        expected << "Zivada_" + month.addDays(20).toString("yyyy-MM-dd") + "_08-00-00.mdb";
    expected << "Zivada_notes.mdb";
    QStringList left = QDir(sauvegardes()).entryList({"*.mdb"}, QDir::Files);
    expected.sort();
    left.sort();
    EXPECT_EQ(left, expected);
    EXPECT_EQ(removed.size(), made.size() - (expected.size() - 1));
    // Each removed backup goes with its fingerprint.
    EXPECT_EQ(QDir(sauvegardes()).entryList({"*.empreinte"}, QDir::Files).size(),
              expected.size() - 1);
}

TEST_F(BackupTest, NewBackupPrunesOnlyOnceItIsMadeAndChecked)
{
    QDir().mkpath(sauvegardes());
    for (int day = 1; day <= 11; ++day) {
        QFile file(sauvegardes() + "/Zivada_" + QDate(2026, 12, day).toString("yyyy-MM-dd") +
                   "_08-00-00.mdb");
        file.open(QIODevice::WriteOnly);
    }
    const BackupManager::Outcome outcome = manager.backupIfChanged(noon);
    EXPECT_EQ(outcome.result, BackupManager::Outcome::Result::Made);
    // 12 backups, all of this month: the two oldest go.
    EXPECT_EQ(outcome.pruned.size(), 2);
    EXPECT_FALSE(outcome.pruned.contains(outcome.backupPath));
    EXPECT_TRUE(QFile::exists(outcome.backupPath));
}

// A copy cut short by the end of the program is never taken for a backup and is cleared away.
TEST_F(BackupTest, UnfinishedCopyOfAnEndedProgramIsRemoved)
{
    QDir().mkpath(sauvegardes());
    QFile unfinished(sauvegardes() + "/Zivada_2026-12-11_08-00-00.mdb.inacheve");
    unfinished.open(QIODevice::WriteOnly);
    unfinished.write("half a logbook");
    unfinished.close();

    manager.backupIfChanged(noon);
    EXPECT_EQ(backupNames(), QStringList({"Zivada_2026-12-12_12-00-00.empreinte",
                                          "Zivada_2026-12-12_12-00-00.mdb"}));
}

// Another connection in the middle of a write, its journal beside the logbook: the backup holds
// the committed flights, and the write still commits afterwards.
TEST_F(BackupTest, BackupDuringAnotherWriteHoldsTheCommittedFlights)
{
    const QVector<QVariantList> committed = folder.rows(allFlights);
    sqlite3 *writer = nullptr;
    ASSERT_EQ(sqlite3_open(logbook().toUtf8().constData(), &writer), SQLITE_OK);
    sqlite3_busy_timeout(writer, 5000);
    ASSERT_EQ(sqlite3_exec(writer,
                           "BEGIN IMMEDIATE; INSERT INTO Tbl_Vols (Avion) VALUES ('EN-COURS')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_TRUE(QFile::exists(logbook() + "-journal"));

    const BackupManager::Outcome outcome = manager.backupIfChanged(noon);

    EXPECT_EQ(sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(writer);
    ASSERT_EQ(outcome.result, BackupManager::Outcome::Result::Made);
    EXPECT_EQ(TempProgramFolder::rowsOf(outcome.backupPath, allFlights), committed);
    EXPECT_EQ(folder.rows(allFlights).size(), committed.size() + 1);
}

// A program holding the logbook exclusively: no backup, no question, nothing left behind;
// the next start makes it.
TEST_F(BackupTest, BusyLogbookIsLeftForTheNextStart)
{
    {
        LockingProcess other(logbook(), "BEGIN EXCLUSIVE;");
        ASSERT_TRUE(other.holdsLock());
        const BackupManager::Outcome outcome = manager.backupIfChanged(noon);
        EXPECT_EQ(outcome.result, BackupManager::Outcome::Result::Busy);
        EXPECT_TRUE(QDir(sauvegardes()).entryList(QDir::Files).isEmpty());
    }
    EXPECT_EQ(manager.backupIfChanged(noon.addSecs(60)).result,
              BackupManager::Outcome::Result::Made);
}

TEST_F(BackupTest, StartupBackupRunsInTheBackgroundAndReportsItsOutcome)
{
    StartupBackup backup(logbook(), noon);
    QSignalSpy finished(&backup, &StartupBackup::finished);
    backup.start();
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_TRUE(backup.isFinished());
    EXPECT_TRUE(backup.problem().isEmpty());
    EXPECT_EQ(backup.outcome().result, BackupManager::Outcome::Result::Made);
    EXPECT_EQ(TempProgramFolder::rowsOf(backup.outcome().backupPath, allFlights),
              folder.rows(allFlights));
}

TEST_F(BackupTest, SavedCopyIsACheckedLogbookAndReplacesTheChosenFile)
{
    const QString target = folder.path() + "/copie.mdb";
    QFile old(target);
    old.open(QIODevice::WriteOnly);
    old.write("an older file of that name");
    old.close();

    manager.saveCopy(target);

    EXPECT_EQ(TempProgramFolder::rowsOf(target, allFlights), folder.rows(allFlights));
    EXPECT_EQ(QDir(folder.path()).entryList({"copie*"}, QDir::Files), QStringList{"copie.mdb"});
}

TEST_F(BackupTest, SaveCopyRefusesTheLogbookItselfAndAMissingFolder)
{
    const QByteArray before = fileHash(logbook());
    EXPECT_THROW(manager.saveCopy(logbook()), LogbookFileError);
    EXPECT_THROW(manager.saveCopy(folder.path() + "/absent/copie.mdb"), LogbookFileError);
    EXPECT_EQ(fileHash(logbook()), before);
}

class RestoreTest : public BackupTest
{
protected:
    RestoreTest()
    {
        TempProgramFolder::createLogbook(chosen);
        TempProgramFolder::rowsOf(chosen, "INSERT INTO Tbl_Avions VALUES ('F-HAAA', 'PA28', "
                                          "'ÉCOLE')");
        TempProgramFolder::rowsOf(chosen, "INSERT INTO Tbl_Vols (Date, Avion, Type, \"Société\", "
                                          "\"Durée\", Vol, Commentaires) VALUES ('2019-07-01', "
                                          "'F-HAAA', 'PA28', 'ÉCOLE', 120, 'D', 'Navigation')");
    }

    // The program's store on the logbook, opened when a test first restores.
    FlightStore &store()
    {
        if (!mStore)
            mStore = std::make_unique<FlightStore>(logbook());
        return *mStore;
    }

    QString chosen = folder.path() + "/ancien.mdb";

private:
    std::unique_ptr<FlightStore> mStore;
};

TEST_F(RestoreTest, RestoreReplacesTheLogbookAfterKeepingItAsABackup)
{
    const QVector<QVariantList> before = folder.rows(allFlights);
    const QByteArray chosenBefore = fileHash(chosen);

    const QString kept = manager.restore(store(), chosen, noon);

    EXPECT_EQ(folder.rows(allFlights), TempProgramFolder::rowsOf(chosen, allFlights));
    EXPECT_EQ(folder.rows(allAircraft), TempProgramFolder::rowsOf(chosen, allAircraft));
    EXPECT_EQ(TempProgramFolder::rowsOf(kept, allFlights), before);
    EXPECT_EQ(fileHash(chosen), chosenBefore);
    // The restored logbook goes on numbering after the restored flights.
    EXPECT_EQ(folder.addFlight(QDate(2020, 1, 1), "F-HAAA", "PA28", "ÉCOLE", 60, "S"), 2);
}

// The program's own connection stays open across the restore and reads the new contents.
TEST_F(RestoreTest, OpenConnectionSeesTheRestoredFlights)
{
    sqlite3 *reader = nullptr;
    ASSERT_EQ(sqlite3_open(logbook().toUtf8().constData(), &reader), SQLITE_OK);
    auto count = [reader] {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(reader, "SELECT count(*) FROM Tbl_Vols", -1, &statement, nullptr);
        sqlite3_step(statement);
        const int flights = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        return flights;
    };
    EXPECT_EQ(count(), 2);
    manager.restore(store(), chosen, noon);
    EXPECT_EQ(count(), 1);
    sqlite3_close(reader);
}

// A program killed in the middle of a write leaves its journal beside a logbook it had already
// begun to change: the restore goes through the engine, which rolls that back first, so the
// journal can never be played back over the restored contents.
TEST_F(RestoreTest, HotJournalOfAKilledWriterNeverMixesWithTheRestoredLogbook)
{
    folder.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                "INSERT INTO Tbl_Vols (Commentaires) SELECT printf('%.300c', 'a') FROM n");
    {
        LockingProcess killed(logbook(), "PRAGMA cache_size = 1; BEGIN; UPDATE Tbl_Vols SET "
                                         "Commentaires = printf('%.300c', 'b');");
        ASSERT_TRUE(killed.holdsLock());
    } // killed outright
    ASSERT_TRUE(QFile::exists(logbook() + "-journal"));

    manager.restore(store(), chosen, noon);

    EXPECT_FALSE(QFile::exists(logbook() + "-journal"));
    EXPECT_EQ(folder.rows(allFlights), TempProgramFolder::rowsOf(chosen, allFlights));
    EXPECT_EQ(folder.rows("PRAGMA integrity_check"), QVector<QVariantList>{{"ok"}});
}

TEST_F(RestoreTest, ReaderOfAnotherProgramMakesTheRestoreFailWithNothingChanged)
{
    LockingProcess other(logbook(), "BEGIN; SELECT count(*) FROM Tbl_Vols;");
    ASSERT_TRUE(other.holdsLock());
    const QVector<QVariantList> before = folder.rows(allFlights);
    try {
        manager.restore(store(), chosen, noon);
        ADD_FAILURE() << "restored over a logbook in use";
    } catch (const LogbookFileError &error) {
        EXPECT_TRUE(error.isBusy());
        EXPECT_EQ(error.message(), "Le carnet est utilisé par un autre programme.");
    }
    EXPECT_EQ(folder.rows(allFlights), before);
}

struct BadFile
{
    const char *name;
    std::function<void(const QString &path)> make;
    const char *says;
};

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

void damagePages(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    QByteArray bytes = file.readAll();
    // Page 2 onward: the tables' pages, past the header that says it is a database.
    for (qsizetype i = 4096; i < bytes.size(); i += 7)
        bytes[i] = char(0x5A);
    file.seek(0);
    file.write(bytes);
}

TEST_F(RestoreTest, FileThatIsNotASoundLogbookIsRefusedWithNothingChanged)
{
    const BadFile cases[] = {
        {"text", [](const QString &path) { writeBytes(path, "Date;Avion\n01/01/2020;F-A\n"); },
         "n'est pas une base de données"},
        {"empty", [](const QString &path) { writeBytes(path, ""); }, "manque une table"},
        {"no aircraft table",
         [](const QString &path) {
             TempProgramFolder::createLogbook(path);
             TempProgramFolder::rowsOf(path, "DROP TABLE Tbl_Avions");
         },
         "manque une table"},
        {"missing field",
         [](const QString &path) {
             TempProgramFolder::rowsOf(path, "CREATE TABLE Tbl_Avions (Avion, Type_Avion, "
                                             "\"Société\")");
             TempProgramFolder::rowsOf(path, "CREATE TABLE Tbl_Vols (Num, Date, Avion, Type, "
                                             "\"Société\", \"Durée\", Vol)");
         },
         "manque une table ou un champ"},
        {"damaged",
         [](const QString &path) {
             TempProgramFolder::createLogbook(path);
             TempProgramFolder::rowsOf(path, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                             "SELECT i + 1 FROM n WHERE i < 200) INSERT INTO "
                                             "Tbl_Vols (Commentaires) SELECT printf('%.200c', "
                                             "'x') FROM n");
             damagePages(path);
         },
         "endommagé"},
        {"missing", [](const QString &) {}, "ne peut pas être ouvert"},
        {"the logbook itself", nullptr, "le carnet ouvert lui-même"},
    };
    const QByteArray logbookBefore = fileHash(logbook());
    for (const BadFile &bad : cases) {
        SCOPED_TRACE(bad.name);
        QString path = logbook();
        if (bad.make) {
            path = folder.path() + "/" + bad.name + ".mdb";
            bad.make(path);
        }
        const QByteArray badBefore = fileHash(path);
        try {
            manager.restore(store(), path, noon);
            ADD_FAILURE() << "restored";
        } catch (const LogbookFileError &error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(bad.says))) << error.what();
        }
        EXPECT_EQ(fileHash(path), badBefore);
        EXPECT_EQ(fileHash(logbook()), logbookBefore);
        EXPECT_FALSE(QFile::exists(sauvegardes()));
    }
}
// Reading a FIFO chosen by mistake would wait forever.
TEST_F(RestoreTest, OnlyARegularFileIsRestored)
{
    const QString fifo = folder.path() + "/tube.mdb";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    try {
        manager.checkRestorable(fifo);
        ADD_FAILURE() << "restorable";
    } catch (const LogbookFileError &error) {
        EXPECT_EQ(error.message(), "Le fichier choisi n'est pas un fichier ordinaire.");
    }
}

// A backup from elsewhere that would change or hide flights once restored is refused, saying
// what it holds; nothing is changed.
TEST_F(RestoreTest, BackupHoldingMoreThanOurSchemaIsRefused)
{
    const QByteArray logbookBefore = fileHash(logbook());
    for (const CraftedLogbook &crafted : CraftedLogbooks::foreign()) {
        SCOPED_TRACE(crafted.name);
        const QString path = folder.path() + "/" + crafted.name + ".mdb";
        crafted.make(path);
        try {
            manager.restore(store(), path, noon);
            ADD_FAILURE() << "restored";
        } catch (const LogbookFileError &error) {
            EXPECT_EQ(error.message(),
                      "Le fichier choisi contient autre chose qu'un carnet de vols : " +
                          crafted.found.join(", ") +
                          ".\nCela pourrait modifier ou cacher des vols : il ne peut pas être "
                          "restauré.");
        }
        EXPECT_EQ(fileHash(logbook()), logbookBefore);
        EXPECT_FALSE(QFile::exists(sauvegardes()));
    }
}

// Only the rows come over: a backup in WAL mode, padded with free pages, leaves the logbook in
// its own journal mode and its size, with every flight, aircraft and the next number.
TEST_F(RestoreTest, RestoreBringsTheRowsAndNothingOfTheFilesShape)
{
    const QString chosenShape = folder.path() + "/forme.mdb";
    CraftedLogbooks::withFlights(chosenShape);
    CraftedLogbooks::run(chosenShape,
                         {"CREATE TABLE remplissage (x)",
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                          "i < 5000) INSERT INTO remplissage SELECT randomblob(4000) FROM n",
                          "DROP TABLE remplissage", "PRAGMA journal_mode = WAL"});
    ASSERT_GT(QFileInfo(chosenShape).size(), 16 << 20);

    manager.restore(store(), chosenShape, noon);

    EXPECT_EQ(folder.rows(allFlights), TempProgramFolder::rowsOf(chosenShape, allFlights));
    EXPECT_EQ(folder.rows("SELECT rowid, * FROM Tbl_Avions"),
              TempProgramFolder::rowsOf(chosenShape, "SELECT rowid, * FROM Tbl_Avions"));
    EXPECT_EQ(folder.rows("PRAGMA journal_mode"), QVector<QVariantList>{{"delete"}});
    EXPECT_EQ(folder.rows("PRAGMA freelist_count"), QVector<QVariantList>{{0}});
    EXPECT_LT(QFileInfo(logbook()).size(), 64 << 10);
    EXPECT_FALSE(QFile::exists(logbook() + "-wal"));
    // Flight 8 was deleted in the backup: the next flight is 9.
    EXPECT_EQ(folder.addFlight(QDate(2022, 1, 1), "F-GKLM", "DR400", "AÉROCLUB", 30, "S"), 9);
    // Nothing is left of the clean logbook the restore built beside it.
    EXPECT_EQ(QDir(folder.path()).entryList({".Zivada*"}, QDir::Files | QDir::Hidden),
              QStringList());
}
// The carried hours are part of the logbook: a backup holding them brings them back, one made
// before they were typed takes them away, and the store tells the windows either way.
TEST_F(RestoreTest, CarriedHoursComeAndGoWithTheRestoredLogbook)
{
    const CarriedHours carried{150 * 60, 12 * 60 + 5, QDate(2018, 6, 30)};
    {
        FlightStore chosenStore(chosen);
        chosenStore.setCarriedHours(carried);
    }
    QSignalSpy everything(&store(), &FlightStore::everythingChanged);
    EXPECT_EQ(store().carriedHours(), std::nullopt);

    manager.restore(store(), chosen, noon);
    EXPECT_EQ(store().carriedHours(), carried);
    EXPECT_EQ(FlightStore(logbook()).carriedHours(), carried);

    const QString older = folder.path() + "/sans-heures.mdb";
    TempProgramFolder::createLogbook(older);
    manager.restore(store(), older, noon.addSecs(60));
    EXPECT_EQ(store().carriedHours(), std::nullopt);
    EXPECT_EQ(everything.count(), 2);
}

// A journal beside a logbook put aside is that logbook's: under the logbook's name the engine
// would play it back into the new one.
TEST(LogbookSwapTest, JournalOfTheOldLogbookGoesWithIt)
{
    QTemporaryDir folder;
    const QString logbook = folder.filePath("Zivada.mdb");
    writeBytes(logbook, "the old logbook");
    writeBytes(logbook + "-journal", "its journal");
    LogbookSwap swap(logbook, WorkFile::Purpose::Cleaning, "original");
    TempProgramFolder::createLogbook(swap.newLogbookPath());

    EXPECT_EQ(swap.place(), folder.filePath("Zivada-original.mdb"));

    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"Zivada-original.mdb", "Zivada-original.mdb-journal", "Zivada.mdb"}));
    EXPECT_EQ(fileHash(folder.filePath("Zivada-original.mdb-journal")),
              QCryptographicHash::hash("its journal", QCryptographicHash::Sha256));
    EXPECT_EQ(TempProgramFolder::rowsOf(logbook, "SELECT count(*) FROM Tbl_Vols"),
              QVector<QVariantList>{{0}});
}
} // namespace
