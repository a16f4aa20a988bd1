// The start on a logbook it cannot open as it is: a file holding more than our schema is offered
// for cleaning, an engine error is explained and the newest good backup offered, a file of the
// wrong kind or with two names is refused, and what an ended program left beside it goes.
#include "data/safety/backupfolder.h"
#include "data/safety/backupmanager.h"
#include "data/store/flightstore.h"
#include "data/store/logbookconnection.h"
#include "shell/logbookstartup.h"
#include "shell/logbookstartupcheck.h"
#include "shell/logbookstartupfile.h"
#include "tests/data/craftedlogbooks.h"
#include "tests/support/lockingprocess.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempprogramfolder.h"
#include "tests/support/uirecorder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Ordered by Num so that row lists compare one to one before and after a repair.
const QString flights = QStringLiteral("SELECT Num, Date, Avion, Commentaires FROM Tbl_Vols "
                                       "ORDER BY Num");

class LogbookStartupCheckTest : public testing::Test
{
protected:
    QString logbook() const { return folder.databasePath(); }
    QString beside(const QString &name) const { return folder.path() + "/" + name; }
    QStringList files() const
    {
        // Hidden files are listed so that dot-named leftovers show, and names are sorted for
        // comparison.
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    TempProgramFolder folder;
    UiRecorder recorder;
};

TEST_F(LogbookStartupCheckTest, LogbookHoldingMoreThanOurSchemaIsCleanedIntoANewOne)
{
    for (const CraftedLogbook &crafted : CraftedLogbooks::foreign()) {
        // Names the crafted logbook in any failure from this iteration.
        SCOPED_TRACE(crafted.name);
        // Each iteration makes Zivada-original.mdb, so the previous iteration's files are removed
        // first.
        QFile::remove(beside("Zivada-original.mdb"));
        QFile::remove(logbook());
        crafted.make(logbook());
        const QByteArray original = CraftedLogbooks::bytes(logbook());
        const QVector<QVariantList> before = folder.rows(flights);
        recorder.clear();
        // Answers Yes to the offer of cleaning.
        recorder.answerNext(MsgAnswer::Yes);

        ASSERT_TRUE(LogbookStartupCheck::run(logbook()));

        // First comes the question that lists what was found, then the report on the cleaning.
        ASSERT_EQ(recorder.boxes().size(), 2);
        EXPECT_EQ(recorder.boxes()[0].icon, MsgIcon::Question);
        EXPECT_TRUE(recorder.boxes()[0].prompt.startsWith(
            "Le carnet « " + logbook() +
            " » contient autre chose que les tables de Tarvelin :\n– " +
            crafted.found.join("\n– ") + "\n\n"))
            << recorder.boxes()[0].prompt.toStdString();
        // Each crafted logbook carries 3 flights and 2 aircraft, and all of them are copied.
        EXPECT_EQ(recorder.boxes()[1].prompt,
                  "Le carnet a été nettoyé : 3 vols et 2 avions copiés dans un nouveau carnet.\n"
                  "L'original est gardé sous le nom « Zivada-original.mdb ».");
        // The original is renamed unchanged, byte for byte.
        EXPECT_EQ(CraftedLogbooks::bytes(beside("Zivada-original.mdb")), original);
        EXPECT_EQ(folder.rows(flights), before);
        // Nothing of the file is left to act: a new flight leaves the others where they were.
        FlightStore(logbook()).addFlight({QDate(2022, 1, 1), "F-GKLM", {}, {}, 30, "S", "Nouveau"});
        EXPECT_EQ(folder.rows("SELECT count(*) FROM Tbl_Vols"), QVector<QVariantList>{{4}});
    }
    // After every iteration only the new logbook and the last original remain, so cleaning leaves
    // no temporary file.
    EXPECT_EQ(files(), QStringList({"Zivada-original.mdb", "Zivada.mdb"}));
}

TEST_F(LogbookStartupCheckTest, DecliningTheCleaningEndsWithTheFileAsItWas)
{
    QFile::remove(logbook());
    CraftedLogbooks::foreign().first().make(logbook());
    const QByteArray original = CraftedLogbooks::bytes(logbook());
    recorder.answerNext(MsgAnswer::No);

    // Declining ends the start: run returns false after one box, the file is untouched and nothing
    // is added beside it.
    EXPECT_FALSE(LogbookStartupCheck::run(logbook()));
    EXPECT_EQ(recorder.boxes().size(), 1);
    EXPECT_EQ(CraftedLogbooks::bytes(logbook()), original);
    EXPECT_EQ(files(), QStringList{"Zivada.mdb"});
}

class StartupRecoveryTest : public LogbookStartupCheckTest
{
protected:
    StartupRecoveryTest()
    {
        folder.addAircraft("F-GKLM", "DR400", "AÉROCLUB");
        folder.addFlight(QDate(2021, 5, 1), "F-GKLM", "DR400", "AÉROCLUB", 60, "S", "Sauvé");
        folder.addFlight(QDate(2021, 5, 2), "F-GKLM", "DR400", "AÉROCLUB", 45, "D", "Sauvé aussi");
        // One backup of the good logbook; its path is kept so that a test can remove it.
        good = BackupManager(logbook()).backupIfChanged(madeAt).backupPath;
        saved = folder.rows(flights);
    }

    // The logbook no longer a database.
    void damage() const
    {
        QFile file(logbook());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // 8192 bytes of one letter, so the file exists but is not a database.
        file.write(QByteArray(8192, 'Z'));
    }

    // The backup's time, which the prompts print in day/month/year form.
    const QDateTime madeAt{QDate(2026, 11, 3), QTime(14, 50, 0), Qt::UTC};
    QString good;
    QVector<QVariantList> saved;
};

TEST_F(StartupRecoveryTest, DamagedLogbookIsExplainedAndTheNewestGoodBackupRestored)
{
    // A newer backup that is damaged too is passed over.
    QFile newer(BackupFolder(logbook()).newBackupPath(madeAt.addDays(1)));
    ASSERT_TRUE(newer.open(QIODevice::WriteOnly));
    newer.write("pas un carnet");
    newer.close();
    damage();
    const QByteArray damaged = CraftedLogbooks::bytes(logbook());
    recorder.answerNext(MsgAnswer::Yes);

    ASSERT_TRUE(LogbookStartupCheck::run(logbook()));

    ASSERT_EQ(recorder.boxes().size(), 2);
    EXPECT_EQ(recorder.boxes()[0].buttons, MsgButtons::YesNo);
    // The prompt gives the engine's own message, the good backup's time and flight count, and what
    // Yes and No do.
    EXPECT_EQ(recorder.boxes()[0].prompt,
              "Tarvelin ne peut pas ouvrir le carnet « " + logbook() +
                  " » : ce n'est pas une base de données.\n\nRéponse du moteur de base de "
                  "données : file is not a database\n\nLa dernière sauvegarde en bon état date "
                  "du 03/11/2026 à 14:50 et compte 2 vols.\nRestaurer la dernière sauvegarde ? "
                  "Le fichier actuel sera gardé à côté du carnet.\n(Non : Tarvelin s'arrête.)");
    EXPECT_EQ(recorder.boxes()[1].prompt,
              "La sauvegarde du 03/11/2026 à 14:50 a été restaurée : 2 vols.\nLe fichier "
              "endommagé est gardé sous le nom « Zivada-endommage.mdb ».");
    EXPECT_EQ(folder.rows(flights), saved);
    // The damaged file is kept beside the logbook, byte for byte.
    EXPECT_EQ(CraftedLogbooks::bytes(beside("Zivada-endommage.mdb")), damaged);
    EXPECT_EQ(files(), QStringList({"Zivada-endommage.mdb", "Zivada.mdb"}));
}

TEST_F(StartupRecoveryTest, WithoutAGoodBackupOrWhenDeclinedTheProgramEnds)
{
    damage();
    const QByteArray damaged = CraftedLogbooks::bytes(logbook());
    recorder.answerNext(MsgAnswer::No);
    // Declined: run returns false and the damaged file stays.
    EXPECT_FALSE(LogbookStartupCheck::run(logbook()));

    // With the only good backup gone, nothing is offered.
    QFile::remove(good);
    recorder.clear();
    EXPECT_FALSE(LogbookStartupCheck::run(logbook()));
    ASSERT_EQ(recorder.boxes().size(), 1);
    // A single critical box with only an OK button, ending with the engine's message and the stop.
    EXPECT_EQ(recorder.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(recorder.boxes()[0].buttons, MsgButtons::Ok);
    EXPECT_TRUE(recorder.boxes()[0].prompt.endsWith(
        "Réponse du moteur de base de données : file is not a database\n\nTarvelin s'arrête."));
    EXPECT_EQ(CraftedLogbooks::bytes(logbook()), damaged);
}

// A logbook held by another program is not damaged: nothing is offered in its place.
TEST_F(StartupRecoveryTest, BusyLogbookIsNeverReplaced)
{
    // Another process holds an exclusive transaction on the logbook.
    LockingProcess other(logbook(), "BEGIN EXCLUSIVE;");
    ASSERT_TRUE(other.holdsLock());
    // A locked logbook is not a damaged one: a good backup exists, yet only one box shows and no
    // restore is offered.
    EXPECT_FALSE(LogbookStartupCheck::run(logbook()));
    EXPECT_EQ(recorder.prompts(),
              QStringList{"Tarvelin ne peut pas ouvrir le carnet « " + logbook() +
                          " » : il est utilisé par un autre programme.\n\nRéponse du "
                          "moteur de base de données : database is locked\n\n"
                          "Tarvelin s'arrête."});
}

TEST_F(StartupRecoveryTest, MissingLogbookIsMadeFromTheBackup)
{
    QFile::remove(logbook());
    recorder.answerNext(MsgAnswer::Yes);
    ASSERT_TRUE(LogbookStartupCheck::run(logbook()));
    // A missing file is explained the same way and then restored from the backup.
    EXPECT_TRUE(recorder.boxes()[0].prompt.contains(" : le fichier n'existe pas.\n\n"));
    // This report has no sentence about a kept file, because there was none to keep.
    EXPECT_EQ(recorder.boxes()[1].prompt, "La sauvegarde du 03/11/2026 à 14:50 a été restaurée : "
                                          "2 vols.");
    EXPECT_EQ(folder.rows(flights), saved);
    EXPECT_EQ(files(), QStringList{"Zivada.mdb"});
}

TEST_F(LogbookStartupCheckTest, LogbookOfTheWrongKindOrWithTwoNamesIsRefused)
{
    // An ordinary logbook and an absent one both give an empty string, so absence is left to the
    // other start-up checks.
    EXPECT_EQ(LogbookStartupFile::problem(logbook()), QString());
    EXPECT_EQ(LogbookStartupFile::problem(beside("absent.mdb")), QString());

    const QString fifo = beside("tube.mdb");
    // A named pipe, a folder and a file with two hard links are each refused with their own
    // reason.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(LogbookStartupFile::problem(fifo),
              "Tarvelin ne peut pas ouvrir le carnet « " + fifo +
                  " » : c'est un tube nommé (FIFO), pas un fichier de carnet.\n\nMettez votre "
                  "carnet à sa place, puis relancez Tarvelin.");
    QDir(folder.path()).mkdir("dossier.mdb");
    EXPECT_TRUE(LogbookStartupFile::problem(beside("dossier.mdb")).contains("c'est un dossier"));

    ASSERT_EQ(::link(QFile::encodeName(logbook()).constData(),
                     QFile::encodeName(beside("lien.mdb")).constData()),
              0);
    // Both names of the linked file give the same refusal, because the file has a link count of 2.
    for (const QString &name : {logbook(), beside("lien.mdb")})
        EXPECT_TRUE(LogbookStartupFile::problem(name).startsWith(
            "Le carnet « " + name + " » porte 2 noms sur le disque (liens physiques"));
}

// What a program ended in the middle of a conversion, a cleaning or a restore left goes at the
// next start; the user's own files stay.
TEST_F(LogbookStartupCheckTest, LeftoversOfAnEndedProgramAreRemovedAtStart)
{
    // Each is hidden and named after the logbook with a conversion, cleaning or restore kind and a
    // six-character suffix, ending in .mdb or .mdb-journal.
    const QStringList leftovers = {".Zivada-conversion-a1B2c3.mdb",
                                   ".Zivada-nettoyage-Q8w9E0.mdb-journal",
                                   ".Zivada-restauration-zz99ZZ.mdb"};
    // Each of these breaks that pattern: a three-letter suffix, no leading dot, another logbook's
    // name, or the logbook itself.
    const QStringList kept = {".Zivada-conversion-abc.mdb", "Zivada-restauration-a1B2c3.mdb",
                              ".Autre-nettoyage-a1B2c3.mdb", "Zivada.mdb"};
    for (const QString &name : leftovers + kept) {
        // The fixture has already made the logbook.
        if (name == "Zivada.mdb")
            continue;
        QFile file(beside(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // prepare succeeds, removes exactly the leftovers and shows no box.
    EXPECT_TRUE(LogbookStartup::prepare(logbook()));
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(files(), expected);
    EXPECT_TRUE(recorder.boxes().isEmpty());
}
} // namespace
