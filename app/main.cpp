#include "accueil.h"
#include "clock.h"
#include "data/accesslogbookoffer.h"
#include "data/startupbackup.h"
#include "logbook/logbookfilecommands.h"
#include "programfolder.h"
#include "singleinstance.h"
#include "tarvelinapplication.h"
#include "tarvelinwindows.h"
#include "zivada.h"

#include <memory>

int main(int argc, char *argv[])
{
    TarvelinApplication app(argc, argv);

    const SingleInstance instance(QCoreApplication::applicationFilePath());
    if (instance.anotherCopyRuns())
        return 0;
    if (!AccessLogbookOffer::run(ProgramFolder::databasePath()))
        return 1;

    // In the background from the very start: the splash's seconds are the copy's head start.
    StartupBackup backup(ProgramFolder::databasePath(), Clock::now());
    backup.start();

    TarvelinWindows windows;
    std::unique_ptr<Zivada> logbook;
    Accueil splash([&] {
        logbook = std::make_unique<Zivada>(windows);
        (new LogbookFileCommands(*logbook))->watch(backup);
        logbook->show();
    });
    splash.show();
    return app.exec();
}
