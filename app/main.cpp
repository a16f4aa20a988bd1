#include "app/tarvelinwindows.h"
#include "data/safety/startupbackup.h"
#include "data/store/flightstore.h"
#include "logbook/logbookfilecommands.h"
#include "logbook/zivada.h"
#include "shell/accueil.h"
#include "shell/clock.h"
#include "shell/logbookplace.h"
#include "shell/logbookstartup.h"
#include "shell/programfolder.h"
#include "shell/singleinstance.h"
#include "shell/tarvelinapplication.h"
#include "shell/windowsforward.h"

#include <memory>

int main(int argc, char *argv[])
{
    TarvelinApplication app(argc, argv);

    const QString logbookPath = LogbookPlace::find();
    ProgramFolder::setDatabasePath(logbookPath);
    SingleInstance instance(logbookPath);
    if (instance.anotherCopyRuns()) {
        instance.callRunningCopyForward();
        return 0;
    }
    QObject::connect(&instance, &SingleInstance::forwardRequested, &WindowsForward::bring);
    if (!LogbookStartup::prepare(logbookPath))
        return 1;

    // In the background from the very start: the splash's seconds are the copy's head start.
    StartupBackup backup(logbookPath, Clock::now());
    backup.start();

    // The logbook is opened once the splash is gone; an engine error there ends the program
    // with its text (see TarvelinApplication).
    std::unique_ptr<FlightStore> store;
    std::unique_ptr<TarvelinWindows> windows;
    std::unique_ptr<Zivada> logbook;
    Accueil splash([&] {
        store = std::make_unique<FlightStore>(logbookPath);
        windows = std::make_unique<TarvelinWindows>(*store);
        logbook = std::make_unique<Zivada>(*store, *windows);
        (new LogbookFileCommands(*logbook, *store))->watch(backup);
        logbook->show();
    });
    splash.show();
    return app.exec();
}
