#include "data/startupbackup.h"
#include "logbook/logbookfilecommands.h"
#include "logbook/zivada.h"
#include "shell/accesslogbookoffer.h"
#include "shell/accueil.h"
#include "shell/clock.h"
#include "shell/programfolder.h"
#include "shell/singleinstance.h"
#include "shell/tarvelinapplication.h"
#include "tarvelinwindows.h"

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
