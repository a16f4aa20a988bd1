#include "app/logbooksession.h"

#include "app/tarvelinwindows.h"
#include "data/safety/startupbackup.h"
#include "data/sqlite/engineerror.h"
#include "data/store/flightstore.h"
#include "logbook/logbookfilecommands.h"
#include "logbook/paperlogbookcommands.h"
#include "logbook/zivada.h"
#include "shell/clock.h"
#include "shell/logbookstartupcheck.h"
#include "shell/programend.h"
#include "shell/singleinstance.h"

#include <QGuiApplication>

LogbookSession::LogbookSession(const QString &logbookPath, SingleInstance &instance)
    : mLogbookPath(logbookPath)
    , mInstance(instance)
{
    // In the background from the very start: the splash's seconds are the copy's head start.
    startBackup();
}

LogbookSession::~LogbookSession()
{
    close();
}

void LogbookSession::startBackup()
{
    mBackup = std::make_unique<StartupBackup>(mLogbookPath, Clock::now());
    mBackup->start();
}

void LogbookSession::openWindow()
{
    mStore = std::make_unique<FlightStore>(mLogbookPath);
    mWindows = std::make_unique<TarvelinWindows>(*mStore);
    mLogbook = std::make_unique<Zivada>(*mStore, *mWindows);
    (new LogbookFileCommands(*mLogbook, *mStore))->watch(*mBackup);
    new PaperLogbookCommands(*mLogbook, *mStore);
    mLogbook->show();
}

// The window first, the backup's thread last: each holds on to what comes after it.
void LogbookSession::close()
{
    mLogbook.reset();
    mWindows.reset();
    mStore.reset();
    mBackup.reset();
}

void LogbookSession::open()
{
    try {
        openWindow();
        return;
    } catch (const EngineError &error) {
        close();
        // No window is shown while the boxes ask: closing the last of them must not end the
        // program.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        const bool restored = LogbookStartupCheck::recover(mLogbookPath, error);
        QGuiApplication::setQuitOnLastWindowClosed(true);
        if (!restored || !mInstance.claim(mLogbookPath)) {
            ProgramEnd::now(restored ? 0 : 1);
            return;
        }
    }
    // A second failure on the restored logbook ends the program with the engine's text.
    startBackup();
    openWindow();
}
