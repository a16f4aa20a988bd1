// The Fichier menu's save, restore, export and import, through the logbook window's real menu
// actions, with the file choices, the boxes and the clock replaced.
#include "app/tarvelinwindows.h"
#include "data/safety/startupbackup.h"
#include "data/store/flightstore.h"
#include "logbook/csvimportdialog.h"
#include "logbook/logbookfilecommands.h"
#include "logbook/zivada.h"
#include "shell/clock.h"
#include "shell/filechooser.h"
#include "tests/support/lockingprocess.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempprogramfolder.h"
#include "tests/support/uirecorder.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QQueue>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>

namespace {
// Ordering by Num lets row lists from two different files be compared directly.
const QString allFlights = QStringLiteral("SELECT * FROM Tbl_Vols ORDER BY Num");

class LogbookFileCommandsTest : public testing::Test
{
protected:
    // The clock is fixed so that suggested file names and backup names are known in advance. The
    // file chooser is replaced by a hook that records each request and returns the next queued
    // path, or an empty string once the queue is empty, which the commands take as a cancel.
    LogbookFileCommandsTest()
    {
        Clock::setToday(QDate(2026, 12, 12));
        Clock::setNow(QDateTime(QDate(2026, 12, 12), QTime(15, 30, 0)));
        FileChooser::setHook([this](const FileRequest &request) {
            requests << request;
            return chosenFiles.isEmpty() ? QString() : chosenFiles.dequeue();
        });
        // The window is built after these rows exist, so the grid starts with flights 1 and 2.
        folder.addAircraft("F-GKLM", "DR400", "AEROCLUB");
        folder.addFlight(QDate(2024, 3, 15), "F-GKLM", "DR400", "AEROCLUB", 90, "S", "Été");
        folder.addFlight(QDate(2024, 5, 2), "F-GKLM", "DR400", "AEROCLUB", 45, "D");
        logbook = std::make_unique<Zivada>(store, windows);
        commands = new LogbookFileCommands(*logbook, store);
        logbook->show();
    }
    // The window goes first, while chosenFiles and requests still exist. They are declared after
    // it and would otherwise be destroyed before it, and the file-chooser hook refers to both.
    ~LogbookFileCommandsTest() override { logbook.reset(); }

    void choose(const char *action) { logbook->findChild<QAction *>(action)->trigger(); }
    QString file(const QString &name) const { return folder.path() + "/" + name; }
    // Reads one column of the grid's current model; column 2 holds the aircraft, which shows
    // whether the grid reloaded.
    QStringList gridColumn(int column) const
    {
        QStringList cells;
        const QAbstractItemModel *model = logbook->grid()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            cells << model->index(row, column).data().toString();
        return cells;
    }

    TempProgramFolder folder;
    UiRecorder recorder;
    FlightStore store{folder.databasePath()};
    TarvelinWindows windows{store};
    std::unique_ptr<Zivada> logbook;
    LogbookFileCommands *commands = nullptr;
    // Paths handed out by the file-chooser hook in order, and each request it received.
    QQueue<QString> chosenFiles;
    QList<FileRequest> requests;
};

TEST_F(LogbookFileCommandsTest, FichierMenuHoldsTheNewCommandsBetweenAvionsAndQuitter)
{
    QStringList items;
    for (QAction *action : logbook->findChild<QMenu *>("MNU_Fichier")->actions()) {
        // Separators are listed as "-", so the expected list also fixes where the groups split.
        items << (action->isSeparator() ? "-" : action->text());
        // Printing takes the desktop's own key; the others have none of their own.
        if (action->text() == "Imprimer…")
            EXPECT_EQ(action->shortcut(), QKeySequence(QKeySequence::Print));
        else
            EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    }
    EXPECT_EQ(items,
              QStringList({"&Avions", "-", "Sauvegarder le carnet…", "Restaurer une sauvegarde…",
                           "Exporter les vols…", "Importer des vols…", "-", "Heures antérieures…",
                           "Imprimer…", "Exporter en PDF…", "-", "&Quitter"}));
}

TEST_F(LogbookFileCommandsTest, SaveWritesACopyWhereTheUserChose)
{
    // The queued path answers the save dialog, and the suggested name carries the clock's date.
    chosenFiles << file("copie.mdb");
    choose("MNU_Sauvegarder");

    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].kind, FileRequest::Kind::Save);
    EXPECT_TRUE(requests[0].suggestedPath.endsWith("/Zivada 2026-12-12.mdb"));
    // The copy holds the same flights, row for row, as the live logbook.
    EXPECT_EQ(TempProgramFolder::rowsOf(file("copie.mdb"), allFlights), folder.rows(allFlights));
    EXPECT_EQ(recorder.prompts(),
              QStringList{"Le carnet a été sauvegardé dans « " + file("copie.mdb") + " »."});

    // Cancelled: nothing written, nothing said.
    recorder.clear();
    // The queue is now empty, so the hook returns an empty path.
    choose("MNU_Sauvegarder");
    EXPECT_TRUE(recorder.boxes().isEmpty());
}

// Builds ancien.mdb, a separate logbook holding one F-HAAA flight, for restores to pick. rowsOf is
// used here only to run the INSERT on that file.
class RestoreFromMenuTest : public LogbookFileCommandsTest
{
protected:
    RestoreFromMenuTest()
    {
        TempProgramFolder::createLogbook(chosen);
        TempProgramFolder::rowsOf(chosen, "INSERT INTO Tbl_Vols (Date, Avion, \"Durée\") "
                                          "VALUES ('2019-07-01', 'F-HAAA', 120)");
    }

    // Initialised after the base fixture's constructor has run, so file() already has the folder.
    QString chosen = file("ancien.mdb");
};

TEST_F(RestoreFromMenuTest, RestoreAskesThenReplacesTheLogbookAndReloadsTheGrid)
{
    // Captured before the restore, to be compared with the copy kept in Sauvegardes.
    const QVector<QVariantList> before = folder.rows(allFlights);
    chosenFiles << chosen;
    recorder.answerNext(MsgAnswer::Yes);
    choose("MNU_Restaurer");

    EXPECT_EQ(gridColumn(2), QStringList{"F-HAAA"});
    // The kept copy's name comes from the fixed clock, with the date and time joined by dashes and
    // underscores.
    const QString kept = folder.path() + "/Sauvegardes/Zivada_2026-12-12_15-30-00.mdb";
    EXPECT_EQ(TempProgramFolder::rowsOf(kept, allFlights), before);
    // The first box asks the question and the second confirms the restore.
    ASSERT_EQ(recorder.boxes().size(), 2);
    EXPECT_EQ(recorder.boxes()[0].icon, MsgIcon::Question);
    EXPECT_EQ(recorder.boxes()[0].prompt,
              "Le carnet sera remplacé par « " + chosen +
                  " ».\nIl sera d'abord gardé dans le dossier des sauvegardes.\n\nContinuer ?");
    EXPECT_EQ(recorder.boxes()[1].prompt,
              "La sauvegarde a été restaurée.\nL'ancien carnet est gardé dans « " + kept + " ».");

    // The restored logbook is the same file, written in place: the windows go on saving.
    store.addFlight({QDate(2020, 1, 1), "F-HBBB", "", "", qint64(30), "S", ""});
    // A flight added through the same store object appears in the grid, newest first.
    EXPECT_EQ(gridColumn(2), (QStringList{"F-HBBB", "F-HAAA"}));
}

TEST_F(RestoreFromMenuTest, AnsweringNoChangesNothing)
{
    const QVector<QVariantList> before = folder.rows(allFlights);
    chosenFiles << chosen;
    recorder.answerNext(MsgAnswer::No);
    choose("MNU_Restaurer");

    EXPECT_EQ(folder.rows(allFlights), before);
    EXPECT_EQ(gridColumn(2).size(), 2);
    // Answering No leaves no Sauvegardes folder at all: the old logbook is copied only after the
    // user agrees.
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "/Sauvegardes"));
}

TEST_F(RestoreFromMenuTest, FileThatIsNotALogbookIsRefusedBeforeAnyQuestion)
{
    // A plain text file given the logbook's extension.
    QFile text(file("notes.mdb"));
    text.open(QIODevice::WriteOnly);
    text.write("pas un carnet\n");
    text.close();
    chosenFiles << text.fileName();
    choose("MNU_Restaurer");

    // The refusal is the only box shown, and the grid still holds the two original flights.
    EXPECT_EQ(recorder.prompts(),
              QStringList{"Rien n'a été restauré.\nLe fichier choisi : ce n'est pas "
                          "une base de données."});
    EXPECT_EQ(gridColumn(2).size(), 2);
}

// Another program reading the logbook: the user is asked whether to try again, and the second
// try, once the other program is gone, restores.
TEST_F(RestoreFromMenuTest, BusyLogbookOffersToTryAgain)
{
    // The other process keeps a read transaction open on the logbook, so the first attempt to
    // replace it finds it busy.
    auto other = std::make_unique<LockingProcess>(folder.databasePath(),
                                                  "BEGIN; SELECT count(*) FROM Tbl_Vols;");
    ASSERT_TRUE(other->holdsLock());
    QStringList asked;
    // This hook answers every box itself. At the retry question it ends the other process and then
    // answers Yes, and it gives Yes to any Yes/No box and Ok to the rest.
    MessageBox::setHook([&](const MessageRequest &request) {
        asked << request.prompt;
        if (request.prompt.endsWith("Réessayer ?"))
            other.reset();
        return request.buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    });
    chosenFiles << chosen;
    choose("MNU_Restaurer");

    // Three boxes appear: the restore question, the retry question and the success message.
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[1], "Le carnet est utilisé par un autre programme.\nRéessayer ?");
    EXPECT_TRUE(asked[2].startsWith("La sauvegarde a été restaurée."));
    EXPECT_EQ(gridColumn(2), QStringList{"F-HAAA"});
}

TEST_F(LogbookFileCommandsTest, ExportWritesEveryFlightAndSaysHowMany)
{
    chosenFiles << file("vols.csv");
    choose("MNU_Exporter");

    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].suggestedPath.endsWith("/Vols 2026-12-12.csv"));
    EXPECT_EQ(recorder.prompts(),
              QStringList{"2 vols ont été exportés dans « " + file("vols.csv") + " »."});
    QFile csv(file("vols.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Three line ends: one header line plus the two flights.
    EXPECT_EQ(csv.readAll().count("\r\n"), 3);
}

class ImportFromMenuTest : public LogbookFileCommandsTest
{
protected:
    ImportFromMenuTest()
    {
        QFile csv(file("import.csv"));
        csv.open(QIODevice::WriteOnly);
        // The file starts with a UTF-8 byte-order mark, uses ";" between fields and quotes one
        // comment that holds a ";". Its Nums 7 to 10 are not kept, and 31/06 is not a date, so one
        // line of the four is refused.
        csv.write("\xEF\xBB\xBFNum;Date;Avion;Type;Société;Durée;Vol;Commentaires\r\n"
                  "7;01/06/2025;F-HBCD;C152;CLUB;60;S;\"Tour de piste\"\r\n"
                  "8;02/06/2025;F-HBCD;C152;CLUB;75;D;\"Navigation ; Tours\"\r\n"
                  "9;03/06/2025;F-HBCD;C152;CLUB;30;S;\r\n"
                  "10;31/06/2025;F-HBCD;C152;CLUB;30;S;\r\n");
        chosenFiles << csv.fileName();
    }

    // Answers the preview with the button of that name, after noting what it shows.
    void importAnswering(const char *button)
    {
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<CsvImportDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            summary = dialog->findChild<QLabel *>("Resume")->text();
            previewRows = dialog->findChild<QTableWidget *>("Apercu")->rowCount();
            previewFirst = dialog->findChild<QTableWidget *>("Apercu")->item(0, 0)->text();
            rejected = dialog->findChild<QPlainTextEdit *>("LignesRefusees")->toPlainText();
            dialog->findChild<QPushButton *>(button)->click();
        });
        poll.start(10);
        choose("MNU_Importer");
    }

    QString summary;
    int previewRows = 0;
    QString previewFirst;
    QString rejected;
};

TEST_F(ImportFromMenuTest, PreviewShowsWhatWillBeAddedThenAddsItAll)
{
    importAnswering("Ajouter");

    EXPECT_EQ(summary, "Fichier « import.csv » :\n3 vols seront ajoutés au carnet, avec de "
                       "nouveaux numéros.\n1 ligne est refusée :");
    EXPECT_EQ(previewRows, 3);
    EXPECT_EQ(previewFirst, "01/06/2025");
    EXPECT_TRUE(rejected.startsWith("Ligne 5 : date incorrecte « 31/06/2025 »"));
    // The new flights take Nums 3 to 5, after the two existing ones, and the empty comment is
    // stored as null.
    EXPECT_EQ(folder.rows("SELECT Num, Commentaires FROM Tbl_Vols WHERE Avion = 'F-HBCD'"),
              QVector<QVariantList>({{3, "Tour de piste"}, {4, "Navigation ; Tours"}, {5, {}}}));
    EXPECT_EQ(gridColumn(2).count("F-HBCD"), 3);
    EXPECT_EQ(recorder.prompts(), QStringList{"3 vols ont été ajoutés au carnet."});
}

TEST_F(ImportFromMenuTest, CancelledPreviewWritesNothing)
{
    const QVector<QVariantList> before = folder.rows(allFlights);
    importAnswering("Annuler");

    EXPECT_EQ(previewRows, 3);
    EXPECT_EQ(folder.rows(allFlights), before);
    EXPECT_TRUE(recorder.boxes().isEmpty());
}

// The window is free while the flights are written: its progress window's "Annuler" stops the
// import, and not one flight is added.
TEST_F(ImportFromMenuTest, ImportCancelledWhileItWritesAddsNothing)
{
    // Durations run from 1 to 50000 minutes, so no line is a double of another and every one is
    // meant to be added.
    QFile csv(file("beaucoup.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Date;Avion;Type;Société;Durée;Vol;Commentaires\r\n");
    // Each flight its own: doubles would not be added.
    for (int i = 0; i < 50000; ++i)
        csv.write(QByteArray("01/06/2025;F-HBCD;C152;CLUB;") + QByteArray::number(i + 1) +
                  ";S;\"Tour de piste\"\r\n");
    csv.close();
    // The fixture already queued import.csv; clearing the queue makes this file the one chosen.
    chosenFiles.clear();
    chosenFiles << csv.fileName();
    const QVector<QVariantList> before = folder.rows(allFlights);

    QString cancelledAt;
    QTimer poll;
    // The timer first answers the preview with "Ajouter", then waits for the window's progress
    // dialog. It cancels once, and only after the label shows that flights are being written
    // rather than read, recording that label.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *preview = qobject_cast<CsvImportDialog *>(QApplication::activeModalWidget())) {
            preview->findChild<QPushButton *>("Ajouter")->click();
            return;
        }
        auto *progress = logbook->findChild<QProgressDialog *>("ImportEnCours");
        if (cancelledAt.isEmpty() && progress && progress->labelText().startsWith("Ajout")) {
            cancelledAt = progress->labelText();
            progress->findChild<QPushButton *>("AnnulerImport")->click();
        }
    });
    poll.start(10);
    choose("MNU_Importer");

    EXPECT_EQ(cancelledAt, "Ajout des vols au carnet…");
    // Cancelling part way through leaves the table exactly as before, with no flight added.
    EXPECT_EQ(folder.rows(allFlights), before);
    EXPECT_EQ(gridColumn(2).size(), 2);
    EXPECT_TRUE(recorder.boxes().isEmpty());
}

TEST_F(ImportFromMenuTest, FileThatIsNotOursIsRefusedWithoutPreview)
{
    chosenFiles.clear();
    // The logbook database itself, which is not a text file.
    chosenFiles << folder.databasePath();
    const QVector<QVariantList> before = folder.rows(allFlights);
    choose("MNU_Importer");

    ASSERT_EQ(recorder.boxes().size(), 1);
    EXPECT_TRUE(recorder.boxes()[0].prompt.startsWith(
        "Aucun vol n'a été importé.\nCe n'est pas un fichier texte"));
    EXPECT_EQ(folder.rows(allFlights), before);
}

TEST_F(LogbookFileCommandsTest, StartupBackupThatFailsIsNamedInTheStatusBar)
{
    // A file where the backup folder should be, so the backup cannot create the folder.
    QFile blocker(folder.path() + "/Sauvegardes"); // a file where the folder should be
    blocker.open(QIODevice::WriteOnly);
    blocker.close();
    // The backup runs on its own and finished is awaited for up to 30 s. watch is attached after
    // start, and the failure is still reported once the backup finishes.
    StartupBackup backup(folder.databasePath(), Clock::now());
    QSignalSpy finished(&backup, &StartupBackup::finished);
    backup.start();
    commands->watch(backup);
    ASSERT_TRUE(finished.wait(30000));

    // The failure shows only as this status-bar label, whose tooltip names the folder; no box is
    // opened.
    auto *notice = logbook->statusBar()->findChild<QLabel *>("SauvegardeImpossible");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text(), "Sauvegarde automatique impossible");
    EXPECT_TRUE(notice->toolTip().contains("Sauvegardes")) << notice->toolTip().toStdString();
    EXPECT_TRUE(recorder.boxes().isEmpty());
}

TEST_F(LogbookFileCommandsTest, StartupBackupThatSucceedsSaysNothing)
{
    StartupBackup backup(folder.databasePath(), Clock::now());
    QSignalSpy finished(&backup, &StartupBackup::finished);
    backup.start();
    commands->watch(backup);
    ASSERT_TRUE(finished.wait(30000));

    EXPECT_FALSE(logbook->statusBar()->findChild<QLabel *>("SauvegardeImpossible"));
    // On success no label is added, and the outcome reports a backup made.
    EXPECT_EQ(backup.outcome().result, BackupManager::Outcome::Result::Made);
}
} // namespace
