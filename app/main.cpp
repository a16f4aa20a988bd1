#include "app/logbooksession.h"
#include "shell/accueil.h"
#include "shell/logbookplace.h"
#include "shell/logbookstartup.h"
#include "shell/programfolder.h"
#include "shell/singleinstance.h"
#include "shell/tarvelinapplication.h"
#include "shell/windowsforward.h"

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
    // The start may have made, converted, cleaned or restored the logbook: another file.
    if (!instance.claim(logbookPath))
        return 0;

    // The logbook is opened for its window once the splash is gone.
    LogbookSession session(logbookPath, instance);
    Accueil splash([&] { session.open(); });
    splash.show();
    return app.exec();
}
