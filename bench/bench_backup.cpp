// The start-up backup at 100,000 flights: how long the logbook window takes to appear and a
// flight takes to save, alone and while the backup copies the logbook in the background.
#include "benchmarkmain.h"
#include "data/safety/startupbackup.h"
#include "data/store/flightstore.h"
#include "logbook/zivada.h"
#include "logbookgenerator.h"
#include "shell/programfolder.h"
#include "tests/support/nowindows.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

namespace {
double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The window as the splash opens it: built, loaded with every flight, shown and painted.
void openWindow()
{
    FlightStore store(ProgramFolder::databasePath());
    NoWindows windows;
    Zivada logbook(store, windows);
    logbook.show();
    QApplication::processEvents();
}

void saveOneFlight(FlightStore &store)
{
    store.addFlight({QDate(2026, 12, 12), QStringLiteral("F-GKLM"), QStringLiteral("DR400"),
                     QStringLiteral("CLUB"), qint64(60), QStringLiteral("S"), QVariant()});
}

// Each iteration starts from a folder with no backup, so the backup copies the whole logbook.
void startupBackupBesideTheWindow(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString logbook = folder.filePath(QStringLiteral("Zivada.mdb"));
    generateLogbook(logbook, int(state.range(0)));
    ProgramFolder::setPath(folder.path());
    FlightStore store(logbook);

    double windowAlone = 0, windowDuring = 0, saveAlone = 0, saveDuringWorst = 0, backup = 0;
    // A backup from scratch, started just before `work` runs; waits for its end.
    auto besideABackup = [&](const std::function<void()> &work) {
        QDir(folder.filePath(QStringLiteral("Sauvegardes"))).removeRecursively();
        QElapsedTimer backupTimer;
        backupTimer.start();
        StartupBackup startup(logbook, QDateTime::currentDateTime());
        QSignalSpy finished(&startup, &StartupBackup::finished);
        startup.start();
        work();
        if (!startup.isFinished())
            finished.wait(60000);
        if (!startup.problem().isEmpty())
            state.SkipWithError(startup.problem().toUtf8().constData());
        return double(backupTimer.nsecsElapsed()) / 1e6;
    };
    for (auto _ : state) {
        windowAlone += millisecondsOf(openWindow);
        saveAlone += millisecondsOf([&] { saveOneFlight(store); });

        backup += besideABackup([&] {
            const double window = millisecondsOf(openWindow);
            windowDuring += window;
            state.SetIterationTime(window / 1000);
        });
        // Saves as the copy starts: each one makes the engine start the copy over.
        besideABackup([&] {
            for (int save = 0; save < 5; ++save) {
                saveDuringWorst =
                    std::max(saveDuringWorst, millisecondsOf([&] { saveOneFlight(store); }));
                QThread::msleep(10);
            }
        });
    }
    const double runs = double(state.iterations());
    state.counters["window_alone_ms"] = windowAlone / runs;
    state.counters["window_during_backup_ms"] = windowDuring / runs;
    state.counters["window_delay_ms"] = (windowDuring - windowAlone) / runs;
    state.counters["save_alone_ms"] = saveAlone / runs;
    state.counters["save_during_backup_worst_ms"] = saveDuringWorst;
    state.counters["backup_ms"] = backup / runs;
    ProgramFolder::setPath(QString());
}
BENCHMARK(startupBackupBesideTheWindow)
    ->Arg(100000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
