#pragma once

#include <memory>
#include <QString>

class FlightStore;
class SingleInstance;
class StartupBackup;
class TarvelinWindows;
class Zivada;

// The program on its logbook once the start-up checks passed: the start-up backup from the very
// start, then, when the splash is gone, the store and the logbook window. An engine error while
// the window reads the logbook is one the pilot can act on: everything is closed, the newest
// good backup is offered (see LogbookStartupCheck), and the window opens again on it.
class LogbookSession
{
public:
    LogbookSession(const QString &logbookPath, SingleInstance &instance);
    ~LogbookSession();

    // Opens the logbook window; ends the program when the logbook cannot be opened.
    void open();

private:
    void startBackup();
    void openWindow();
    void close();

    QString mLogbookPath;
    SingleInstance &mInstance;
    std::unique_ptr<StartupBackup> mBackup;
    std::unique_ptr<FlightStore> mStore;
    std::unique_ptr<TarvelinWindows> mWindows;
    std::unique_ptr<Zivada> mLogbook;
};
