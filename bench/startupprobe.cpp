// startup-probe <program folder> | --empty-table
// Starts the logbook as the program does once its splash is gone (the store, the start-up
// backup in the background, the windows, the logbook window shown) and reports, as one line
// of name=value pairs on standard output, when its grid was first painted with flights: the
// monotonic clock (for the caller's wall time from the spawn, and from where the splash would
// have ended), the process's CPU time, all threads, and the window's own thread's. Then it opens
// the totals window, presses "Calculer", waits for the backup and reports their costs and the peak
// memory at each step. With --empty-table it shows an empty table view built the same way instead:
// the yardstick of what Qt itself costs.
#include "app/tarvelinwindows.h"
#include "data/safety/startupbackup.h"
#include "data/store/flightstore.h"
#include "logbook/zivada.h"
#include "shell/clock.h"
#include "shell/messagebox.h"
#include "shell/programfolder.h"
#include "shell/tarvelinapplication.h"
#include "stats/heures.h"

#include <cstdio>
#include <ctime>
#include <functional>
#include <QFile>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace {
double milliseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double processCpuMs()
{
    return milliseconds(CLOCK_PROCESS_CPUTIME_ID);
}

// VmHWM of /proc/self/status, in kB.
long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void report(const char *name, double value)
{
    std::printf("%s=%.2f ", name, value);
}

// Runs the event loop until `view` has painted once with `rows` rows at least.
void waitForPaint(QAbstractItemView &view, int rows)
{
    struct PaintWatch : QObject
    {
        bool painted = false;
        int rows = 0;
        QAbstractItemView *view = nullptr;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && view->model()->rowCount() >= rows)
                painted = true;
            return false;
        }
    } watch;
    watch.rows = rows;
    watch.view = &view;
    view.viewport()->installEventFilter(&watch);
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    view.viewport()->removeEventFilter(&watch);
}

int emptyTable(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardItemModel model(0, 8);
    QTableView table;
    table.setModel(&model);
    table.resize(630, 400);
    table.show();
    waitForPaint(table, 0);
    report("paint_clock_ms", milliseconds(CLOCK_MONOTONIC));
    report("paint_cpu_ms", processCpuMs());
    report("paint_peak_kb", double(peakKilobytes()));
    std::printf("\n");
    return 0;
}

// The totals window opened and "Calculer" pressed over the whole career.
void measureTotals(FlightStore &store)
{
    double cpu = processCpuMs();
    double clock = milliseconds(CLOCK_MONOTONIC);
    Heures totals(store);
    totals.show();
    QCoreApplication::processEvents();
    report("totals_open_ms", milliseconds(CLOCK_MONOTONIC) - clock);
    report("totals_open_cpu_ms", processCpuMs() - cpu);
    auto *calculer = totals.findChild<QToolButton *>(QStringLiteral("Command_1"));
    cpu = processCpuMs();
    clock = milliseconds(CLOCK_MONOTONIC);
    calculer->click();
    report("calculer_ms", milliseconds(CLOCK_MONOTONIC) - clock);
    report("calculer_cpu_ms", processCpuMs() - cpu);
    report("totals_peak_kb", double(peakKilobytes()));
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup-probe <program folder> | --empty-table\n");
        return 2;
    }
    if (QByteArray(argv[1]) == "--empty-table")
        return emptyTable(argc, argv);

    TarvelinApplication app(argc, argv);
    MessageBox::setHook([](const MessageRequest &) { return MsgAnswer::Ok; });
    ProgramFolder::setPath(QString::fromLocal8Bit(argv[1]));
    const QString logbookPath = ProgramFolder::databasePath();
    // Where the splash would end and the logbook begin.
    report("logbook_clock_ms", milliseconds(CLOCK_MONOTONIC));
    StartupBackup backup(logbookPath, Clock::now());
    backup.start();

    FlightStore store(logbookPath);
    TarvelinWindows windows(store);
    Zivada logbook(store, windows);
    logbook.show();
    // An empty logbook, the yardstick of the program's own share of memory, paints no row.
    waitForPaint(*logbook.grid(), std::min(1, logbook.grid()->model()->rowCount()));
    report("paint_clock_ms", milliseconds(CLOCK_MONOTONIC));
    report("paint_cpu_ms", processCpuMs());
    report("paint_window_cpu_ms", milliseconds(CLOCK_THREAD_CPUTIME_ID));
    report("paint_peak_kb", double(peakKilobytes()));

    if (!backup.isFinished())
        QSignalSpy(&backup, &StartupBackup::finished).wait(600000);
    // What the window leaves for once its first screen is up (the status bar's total) is done.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    report("backup_made", backup.outcome().result == BackupManager::Outcome::Result::Made);
    report("all_cpu_ms", processCpuMs());
    measureTotals(store);
    std::printf("\n");
    return 0;
}
