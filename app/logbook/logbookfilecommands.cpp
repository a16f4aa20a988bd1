#include "logbook/logbookfilecommands.h"

#include "data/backupfolder.h"
#include "data/backupmanager.h"
#include "data/flightcsvreader.h"
#include "data/flightcsvwriter.h"
#include "data/flightimporter.h"
#include "data/logbookfileerror.h"
#include "data/startupbackup.h"
#include "logbook/csvimportdialog.h"
#include "logbook/frenchcount.h"
#include "logbook/zivada.h"
#include "shell/clock.h"
#include "shell/filechooser.h"
#include "shell/messagebox.h"
#include "shell/programfolder.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <QStatusBar>

namespace {
const QString logbookFilter = QStringLiteral("Carnets (*.mdb);;Tous les fichiers (*)");
const QString csvFilter = QStringLiteral("Fichiers CSV (*.csv);;Tous les fichiers (*)");

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void inform(const QString &text)
{
    MessageBox::show(text, MsgButtons::Ok, MsgIcon::Information);
}

void warn(const QString &text)
{
    MessageBox::show(text, MsgButtons::Ok, MsgIcon::Exclamation);
}
} // namespace

LogbookFileCommands::LogbookFileCommands(Zivada &logbook)
    : QObject(&logbook)
    , mLogbook(logbook)
{
    const std::pair<const char *, void (LogbookFileCommands::*)()> commands[] = {
        {"MNU_Sauvegarder", &LogbookFileCommands::saveLogbook},
        {"MNU_Restaurer", &LogbookFileCommands::restoreBackup},
        {"MNU_Exporter", &LogbookFileCommands::exportFlights},
        {"MNU_Importer", &LogbookFileCommands::importFlights},
    };
    for (const auto &[name, command] : commands) {
        auto *action = logbook.findChild<QAction *>(QString::fromLatin1(name));
        Q_ASSERT(action);
        connect(action, &QAction::triggered, this, command);
    }
}

QString LogbookFileCommands::runRetrying(const std::function<void()> &write)
{
    for (;;) {
        try {
            write();
            return QString();
        } catch (const LogbookFileError &error) {
            if (!error.isBusy())
                return error.message();
            const MsgAnswer answer =
                MessageBox::show(error.message() + QStringLiteral("\nRéessayer ?"),
                                 MsgButtons::YesNo, MsgIcon::Exclamation);
            if (answer != MsgAnswer::Yes)
                return error.message();
        }
    }
}

void LogbookFileCommands::saveLogbook()
{
    const QString suggested =
        QDir(documentsFolder())
            .filePath(QStringLiteral("Zivada %1.mdb").arg(Clock::today().toString(Qt::ISODate)));
    const QString target = FileChooser::choose(&mLogbook, {FileRequest::Kind::Save,
                                                           QStringLiteral("Sauvegarder le carnet"),
                                                           suggested, logbookFilter});
    if (target.isEmpty())
        return;
    const BackupManager manager(ProgramFolder::databasePath());
    const QString problem = runRetrying([&] { manager.saveCopy(target); });
    if (problem.isEmpty())
        inform(QStringLiteral("Le carnet a été sauvegardé dans « %1 ».").arg(shownPath(target)));
    else
        warn(QStringLiteral("Le carnet n'a pas été sauvegardé.\n") + problem);
}

void LogbookFileCommands::restoreBackup()
{
    const BackupManager manager(ProgramFolder::databasePath());
    const BackupFolder backups(manager.logbookPath());
    const QString folder = QFileInfo(backups.path()).isDir() ? backups.path() : documentsFolder();
    const QString chosen = FileChooser::choose(
        &mLogbook, {FileRequest::Kind::Open, QStringLiteral("Restaurer une sauvegarde"), folder,
                    logbookFilter});
    if (chosen.isEmpty())
        return;
    try {
        manager.checkRestorable(chosen);
    } catch (const LogbookFileError &error) {
        warn(QStringLiteral("Rien n'a été restauré.\n") + error.message());
        return;
    }
    const MsgAnswer answer = MessageBox::show(
        QStringLiteral("Le carnet sera remplacé par « %1 ».\nIl sera d'abord gardé dans le "
                       "dossier des sauvegardes.\n\nContinuer ?")
            .arg(shownPath(chosen)),
        MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Remplacer le carnet"));
    if (answer != MsgAnswer::Yes)
        return;

    QString kept;
    const QString problem = runRetrying([&] { kept = manager.restore(chosen, Clock::now()); });
    mLogbook.refreshFlights();
    if (problem.isEmpty())
        inform(QStringLiteral("La sauvegarde a été restaurée.\nL'ancien carnet est gardé dans "
                              "« %1 ».")
                   .arg(shownPath(kept)));
    else
        warn(QStringLiteral("Rien n'a été restauré.\n") + problem);
}

void LogbookFileCommands::exportFlights()
{
    const QString suggested =
        QDir(documentsFolder())
            .filePath(QStringLiteral("Vols %1.csv").arg(Clock::today().toString(Qt::ISODate)));
    const QString target =
        FileChooser::choose(&mLogbook, {FileRequest::Kind::Save,
                                        QStringLiteral("Exporter les vols"), suggested, csvFilter});
    if (target.isEmpty())
        return;
    qint64 written = 0;
    const QString problem = runRetrying(
        [&] { written = FlightCsvWriter::write(ProgramFolder::databasePath(), target); });
    if (problem.isEmpty())
        inform(frenchCount(written, QStringLiteral("vol a été exporté"),
                           QStringLiteral("vols ont été exportés")) +
               QStringLiteral(" dans « %1 ».").arg(shownPath(target)));
    else
        warn(QStringLiteral("Les vols n'ont pas été exportés.\n") + problem);
}

void LogbookFileCommands::importFlights()
{
    const QString chosen = FileChooser::choose(&mLogbook, {FileRequest::Kind::Open,
                                                           QStringLiteral("Importer des vols"),
                                                           documentsFolder(), csvFilter});
    if (chosen.isEmpty())
        return;
    const FlightCsvReader::Result read = FlightCsvReader::readFile(chosen);
    if (!read.problem.isEmpty()) {
        warn(QStringLiteral("Aucun vol n'a été importé.\n") + read.problem);
        return;
    }
    CsvImportDialog preview(chosen, read, &mLogbook);
    if (preview.exec() != QDialog::Accepted || read.flights.isEmpty())
        return;

    const QString problem =
        runRetrying([&] { FlightImporter::add(ProgramFolder::databasePath(), read.flights); });
    if (!problem.isEmpty()) {
        warn(QStringLiteral("Aucun vol n'a été importé.\n") + problem);
        return;
    }
    mLogbook.refreshFlights();
    inform(frenchCount(read.flights.size(), QStringLiteral("vol a été ajouté"),
                       QStringLiteral("vols ont été ajoutés")) +
           QStringLiteral(" au carnet."));
}

void LogbookFileCommands::watch(const StartupBackup &backup)
{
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
    if (!mBackupNotice) {
        mBackupNotice = new QLabel(mLogbook.statusBar());
        mBackupNotice->setObjectName(QStringLiteral("SauvegardeImpossible"));
        mLogbook.statusBar()->addPermanentWidget(mBackupNotice, 1);
    }
    mBackupNotice->setText(QStringLiteral("Sauvegarde automatique impossible"));
    mBackupNotice->setToolTip(backup.problem());
}
