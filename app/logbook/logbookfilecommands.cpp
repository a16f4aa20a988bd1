/*
 * Carries out the save, restore, export and import commands tied to the window's MNU_ menu items.
 * Each command asks for a file through FileChooser and does its work inside runRetrying.
 * runRetrying turns engine errors into LogbookFileError and runs the work under LogbookWrite. The
 * command then reports success or the failure's message. Import goes in steps: the known flight
 * keys are read, the file is read and previewed in the background, the dialog may preview it again
 * with another layout, and only then are the flights added under progress. watch() puts a lasting
 * status-bar notice when the start-up backup failed.
 */
#include "logbook/logbookfilecommands.h"

#include "data/exchange/flightcsvimport.h"
#include "data/exchange/flightcsvreader.h"
#include "data/exchange/flightcsvwriter.h"
#include "data/safety/backupfolder.h"
#include "data/safety/backupmanager.h"
#include "data/safety/startupbackup.h"
#include "data/sqlite/engineerror.h"
#include "data/store/flightstore.h"
#include "data/store/logbookfileerror.h"
#include "logbook/csvimportdialog.h"
#include "logbook/csvimportprogress.h"
#include "logbook/csvlayoutmemory.h"
#include "logbook/menucommands.h"
#include "logbook/zivada.h"
#include "shell/clock.h"
#include "shell/filechooser.h"
#include "shell/frenchcount.h"
#include "shell/logbookwrite.h"
#include "shell/messagebox.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

namespace {
// The filters use Qt's "description (patterns)" form, separated by ";;"; the first one is offered
// by default.
const QString logbookFilter = QStringLiteral("Carnets (*.mdb);;Tous les fichiers (*)");
const QString csvFilter = QStringLiteral("Fichiers CSV (*.csv);;Tous les fichiers (*)");

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void inform(const QString &text)
{
    MessageBox::show(text, MsgButtons::Ok, MsgIcon::Information);
}

// The store's engine errors as the file commands tell them.
void asLogbookFileError(const std::function<void()> &work)
{
    try {
        work();
    } catch (const EngineError &error) {
        // Only EngineError is rewritten, naming the logbook as the thing that failed; any other
        // exception passes through unchanged.
        throw LogbookFileError::from(error, QStringLiteral("Le carnet"));
    }
}
} // namespace

// The logbook window is the QObject parent, so these commands are deleted with it.
LogbookFileCommands::LogbookFileCommands(Zivada &logbook, FlightStore &store)
    : QObject(&logbook)
    , mLogbook(logbook)
    , mStore(store)
{
    connectMenuCommands(logbook, this,
                        {
                            {"MNU_Sauvegarder", &LogbookFileCommands::saveLogbook},
                            {"MNU_Restaurer", &LogbookFileCommands::restoreBackup},
                            {"MNU_Exporter", &LogbookFileCommands::exportFlights},
                            {"MNU_Importer", &LogbookFileCommands::importFlights},
                        });
}

QString LogbookFileCommands::runRetrying(const std::function<void()> &work)
{
    try {
        // A LogbookFileError from the work becomes the returned message. This includes an engine
        // error rewritten by asLogbookFileError.
        LogbookWrite::run(mStore.path(), [&] { asLogbookFileError(work); });
        return QString();
    } catch (const LogbookFileError &error) {
        return error.message();
    }
}

void LogbookFileCommands::saveLogbook()
{
    const QString suggested = FileChooser::todaysFileInDocuments(QStringLiteral("Zivada %1.mdb"));
    const QString target = FileChooser::choose(&mLogbook, {FileRequest::Kind::Save,
                                                           QStringLiteral("Sauvegarder le carnet"),
                                                           suggested, logbookFilter});
    // An empty path means the user closed the chooser without choosing.
    if (target.isEmpty())
        return;
    const BackupManager manager(mStore.path());
    const QString problem = runRetrying([&] { manager.saveCopy(target); });
    if (problem.isEmpty())
        inform(QStringLiteral("Le carnet a été sauvegardé dans « %1 ».").arg(shownPath(target)));
    else
        MessageBox::warn(QStringLiteral("Le carnet n'a pas été sauvegardé.\n") + problem);
}

void LogbookFileCommands::restoreBackup()
{
    const BackupManager manager(mStore.path());
    const BackupFolder backups(manager.logbookPath());
    // The chooser starts in the backups folder when it exists, and in Documents otherwise.
    const QString folder =
        QFileInfo(backups.path()).isDir() ? backups.path() : FileChooser::documentsFolder();
    const QString chosen = FileChooser::choose(
        &mLogbook, {FileRequest::Kind::Open, QStringLiteral("Restaurer une sauvegarde"), folder,
                    logbookFilter});
    if (chosen.isEmpty())
        return;
    // The chosen file is checked before the confirmation, so a file that cannot be restored is
    // refused without asking anything.
    try {
        manager.checkRestorable(chosen);
    } catch (const LogbookFileError &error) {
        MessageBox::warn(QStringLiteral("Rien n'a été restauré.\n") + error.message());
        return;
    }
    const MsgAnswer answer = MessageBox::show(
        QStringLiteral("Le carnet sera remplacé par « %1 ».\nIl sera d'abord gardé dans le "
                       "dossier des sauvegardes.\n\nContinuer ?")
            .arg(shownPath(chosen)),
        MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Remplacer le carnet"));
    // Any answer but Yes leaves the logbook untouched.
    if (answer != MsgAnswer::Yes)
        return;

    QString kept;
    // kept is only shown when problem is empty, that is, when restore returned the path where the
    // old logbook was kept.
    const QString problem =
        runRetrying([&] { kept = manager.restore(mStore, chosen, Clock::now()); });
    if (problem.isEmpty())
        inform(QStringLiteral("La sauvegarde a été restaurée.\nL'ancien carnet est gardé dans "
                              "« %1 ».")
                   .arg(shownPath(kept)));
    else
        MessageBox::warn(QStringLiteral("Rien n'a été restauré.\n") + problem);
}

void LogbookFileCommands::exportFlights()
{
    const QString suggested = FileChooser::todaysFileInDocuments(QStringLiteral("Vols %1.csv"));
    const QString target =
        FileChooser::choose(&mLogbook, {FileRequest::Kind::Save,
                                        QStringLiteral("Exporter les vols"), suggested, csvFilter});
    if (target.isEmpty())
        return;
    qint64 written = 0;
    const QString problem = runRetrying([&] { written = FlightCsvWriter::write(mStore, target); });
    if (problem.isEmpty())
        inform(frenchCount(written, QStringLiteral("vol a été exporté"),
                           QStringLiteral("vols ont été exportés")) +
               QStringLiteral(" dans « %1 ».").arg(shownPath(target)));
    else
        MessageBox::warn(QStringLiteral("Les vols n'ont pas été exportés.\n") + problem);
}

void LogbookFileCommands::importFlights()
{
    const QString chosen = FileChooser::choose(
        &mLogbook, {FileRequest::Kind::Open, QStringLiteral("Importer des vols"),
                    FileChooser::documentsFolder(), csvFilter});
    if (chosen.isEmpty())
        return;
    // One progress window serves the reading, any new preview and the adding of the flights.
    CsvImportProgress progress(&mLogbook, QStringLiteral("Importer des vols"));
    std::optional<CsvRead> read = readForImport(progress, chosen);
    if (!read)
        return;
    CsvImportDialog dialog(
        chosen, read->preview, !read->layoutRecalled,
        [&](const FlightCsvLayout &layout) { return previewAgain(progress, *read, layout); },
        &mLogbook);
    // A cancelled dialog, or one with no flights to add, ends the command without a message.
    if (dialog.exec() != QDialog::Accepted || dialog.flightsToAdd() == 0)
        return;
    const FlightCsvReader::Preview &preview = dialog.preview();
    // When the file does not bring its own header, its chosen layout is stored under its header
    // line. readForImport then recalls that layout for the next file with the same columns.
    if (!preview.ownHeader)
        CsvLayoutMemory::remember(preview.header, preview.layout);

    const qint64 expected = dialog.flightsToAdd();
    // The known keys are moved into the reading; after this, read is only used for its bytes.
    const FlightCsvReader::Reading reading{preview.layout, std::move(read->known),
                                           dialog.includeDoubles()};
    bool cancelled = false;
    const QString problem = runRetrying([&] {
        // When addFlights returns false, the command counts it as cancelled; it is checked first
        // and ends the command without any message.
        cancelled =
            !FlightCsvImport::addFlights(mStore, read->bytes, reading, expected, [&](qint64 added) {
                return progress.step(QStringLiteral("Ajout des vols au carnet…"), added, expected);
            });
    });
    if (cancelled)
        return;
    if (!problem.isEmpty()) {
        MessageBox::warn(QStringLiteral("Aucun vol n'a été importé.\n") + problem);
        return;
    }
    // The count comes from the dialog's flightsToAdd, not from a count returned by the adding.
    inform(frenchCount(expected, QStringLiteral("vol a été ajouté"),
                       QStringLiteral("vols ont été ajoutés")) +
           QStringLiteral(" au carnet."));
}

std::optional<LogbookFileCommands::CsvRead>
LogbookFileCommands::readForImport(CsvImportProgress &progress, const QString &chosen)
{
    CsvRead read;
    // Read here, on the store's own thread, before the file is read on another.
    QString problem = runRetrying([&] { read.known = mStore.flightKeys(); });
    std::optional<QByteArray> bytes;
    std::optional<FlightCsvReader::Preview> preview;
    // When reading the keys failed, the file is never read: done is false and problem is set, so
    // the failure reaches the warning below.
    const bool done =
        problem.isEmpty() &&
        progress.runInBackground(
            QStringLiteral("Lecture de « %1 »…").arg(QFileInfo(chosen).fileName()),
            [&](const CsvImportProgress::Report &report) {
                bytes = FlightCsvReader::readFile(chosen, &problem, report);
                if (!bytes)
                    return;
                // The choices made for the last file with the same columns.
                FlightCsvReader::Reading reading{
                    CsvLayoutMemory::recalled(FlightCsvReader::header(*bytes)), read.known};
                read.layoutRecalled = reading.layout.has_value();
                preview = FlightCsvReader::preview(*bytes, reading, report);
            });
    // done is false with no problem only when the progress window was cancelled; nothing is said
    // then.
    if (!done && problem.isEmpty())
        return std::nullopt;
    // The preview's own problem counts only when nothing failed earlier, so the first failure is
    // the one shown.
    if (preview && problem.isEmpty())
        problem = preview->problem;
    // A missing preview also ends here, e.g. when readFile gave no bytes and the preview was never
    // made.
    if (!preview || !problem.isEmpty()) {
        MessageBox::warn(QStringLiteral("Aucun vol n'a été importé.\n") + problem);
        return std::nullopt;
    }
    // The bytes are kept so that flights are added from the same bytes that were previewed,
    // without reading the file again.
    read.bytes = std::move(*bytes);
    read.preview = std::move(*preview);
    return read;
}

std::optional<FlightCsvReader::Preview>
LogbookFileCommands::previewAgain(CsvImportProgress &progress, const CsvRead &read,
                                  const FlightCsvLayout &layout)
{
    std::optional<FlightCsvReader::Preview> preview;
    const FlightCsvReader::Reading reading{layout, read.known};
    const bool done = progress.runInBackground(QStringLiteral("Lecture des colonnes choisies…"),
                                               [&](const CsvImportProgress::Report &report) {
                                                   preview = FlightCsvReader::preview(
                                                       read.bytes, reading, report);
                                               });
    // A cancelled preview gives nullopt, even when a preview was already built.
    return done ? preview : std::nullopt;
}

void LogbookFileCommands::watch(const StartupBackup &backup)
{
    // The backup may have finished before watch() was called. Otherwise the lambda holds backup by
    // reference, so backup must still exist when finished is emitted.
    if (backup.isFinished())
        showBackupProblem(backup);
    else
        connect(&backup, &StartupBackup::finished, this,
                [this, &backup] { showBackupProblem(backup); });
}

void LogbookFileCommands::showBackupProblem(const StartupBackup &backup)
{
    // A busy logbook is backed up at the next start: nothing to say about it.
    if (backup.problem().isEmpty())
        return;
    // The label is made once and reused, so a later failure updates it instead of adding a second
    // notice.
    if (!mBackupNotice) {
        mBackupNotice = new QLabel(mLogbook.statusBar());
        mBackupNotice->setObjectName(QStringLiteral("SauvegardeImpossible"));
        mLogbook.statusBar()->addPermanentWidget(mBackupNotice, 1);
    }
    mBackupNotice->setText(QStringLiteral("Sauvegarde automatique impossible"));
    mBackupNotice->setToolTip(backup.problem());
}
