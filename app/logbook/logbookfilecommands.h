#pragma once

#include "data/exchange/flightcsvreader.h"

#include <functional>
#include <optional>
#include <QObject>

class CsvImportProgress;
class FlightStore;
class QLabel;
class StartupBackup;
class Zivada;

// The logbook's file commands beside the Fichier menu's own items: save a copy, restore a
// backup, export and import flights. Each asks for its file and says what it did or why it did
// nothing; restore and import go through the store, which tells the windows. A logbook held
// by another program is never a reason to end the program: the user may try again.
class LogbookFileCommands : public QObject
{
    Q_OBJECT

public:
    LogbookFileCommands(Zivada &logbook, FlightStore &store);

    void saveLogbook();
    void restoreBackup();
    void exportFlights();
    void importFlights();

    // Says in the status bar, once it has finished, when the start-up backup could not be made.
    void watch(const StartupBackup &backup);

private:
    // A CSV file read for an import: its bytes, kept for the writing, the flights already in
    // the logbook, what it will add and whether its layout was chosen before.
    struct CsvRead
    {
        QByteArray bytes;
        FlightKeys known;
        FlightCsvReader::Preview preview;
        bool layoutRecalled = false;
    };

    // Reads and previews the file under the progress window; nullopt, after saying why when the
    // file is refused, when there is nothing to import or the user cancelled.
    std::optional<CsvRead> readForImport(CsvImportProgress &progress, const QString &chosen);
    // Previews the file read again with another layout; nullopt when the user cancelled.
    static std::optional<FlightCsvReader::Preview>
    previewAgain(CsvImportProgress &progress, const CsvRead &read, const FlightCsvLayout &layout);
    // Runs a command's work, which raises a LogbookFileError; while the logbook is busy the user
    // may try again. Returns the message of a failure the user did not retry, empty on success.
    QString runRetrying(const std::function<void()> &work);
    void showBackupProblem(const StartupBackup &backup);

    Zivada &mLogbook;
    FlightStore &mStore;
    QLabel *mBackupNotice = nullptr;
};
