// The logbook at 100,000 and 1,000,000 flights, for a logbook in date order and one in random
// date order, beside two yardsticks measured in the same run: the plain SQLite loop reading
// every column in the grid's order, and a program that shows an empty table view built the way
// the grid is (what Qt's own start costs). Each start is a fresh process (startup-probe): from
// the spawn to the grid first painted with flights, the wall time and the process's CPU (every
// thread, the start-up backup included), then the totals window, "Calculer" and the peak
// memory. The start-up backup of an unchanged logbook is measured on its own.
#include "benchlogbooks.h"
#include "benchmarkmain.h"
#include "data/safety/backupmanager.h"
#include "plainsqliteloop.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <map>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QProcess>

namespace {
double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// One run of the probe: its name=value pairs, and the spawn's monotonic time as "spawn_ms".
std::map<QString, double> probe(const QString &argument)
{
    QProcess process;
    process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/startup-probe"));
    process.setArguments({argument});
    std::map<QString, double> values{{QStringLiteral("spawn_ms"), monotonicMs()}};
    process.start();
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        throw std::runtime_error("the start-up probe failed");
    for (const QByteArray &pair : process.readAllStandardOutput().simplified().split(' ')) {
        const QList<QByteArray> parts = pair.split('=');
        if (parts.size() == 2)
            values[QString::fromLatin1(parts[0])] = parts[1].toDouble();
    }
    return values;
}

std::string suffix(int flights, LogbookShape shape)
{
    return "/" + std::to_string(flights) + "/" +
           shapeName(shape).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
}

void plainLoopEveryColumn(benchmark::State &state, int flights, LogbookShape shape)
{
    runPlainLoop(state, BenchLogbooks::databaseIn(BenchLogbooks::folder(shape, flights)),
                 QStringLiteral("SELECT * FROM Tbl_Vols ORDER BY Date DESC"));
}

// The yardstick of "Calculer": the engine's own sum over the whole career.
void sqliteSum(benchmark::State &state, int flights, LogbookShape shape)
{
    runPlainLoop(state, BenchLogbooks::databaseIn(BenchLogbooks::folder(shape, flights)),
                 QStringLiteral("SELECT count(*), total(\"Durée\") FROM Tbl_Vols NOT INDEXED "
                                "WHERE Date >= '1986-01-01' AND Date <= '2026-12-11'"));
}

void emptyTableStart(benchmark::State &state)
{
    double cpu = 0;
    for (auto _ : state) {
        const auto values = probe(QStringLiteral("--empty-table"));
        state.SetIterationTime((values.at("paint_clock_ms") - values.at("spawn_ms")) / 1e3);
        cpu += values.at("paint_cpu_ms");
    }
    state.counters["cpu_ms"] = cpu / double(state.iterations());
    state.counters["peak_MB"] = probe(QStringLiteral("--empty-table")).at("paint_peak_kb") / 1024;
}

// The first start of a run makes the backup; the timed ones find the logbook unchanged.
void startToGrid(benchmark::State &state, int flights, LogbookShape shape)
{
    const QString folder = BenchLogbooks::scratchFolder(shape, flights);
    probe(folder);
    std::map<QString, double> sums;
    for (auto _ : state) {
        const auto values = probe(folder);
        state.SetIterationTime((values.at("paint_clock_ms") - values.at("spawn_ms")) / 1e3);
        for (const auto &[name, value] : values)
            sums[name] += value;
    }
    const double runs = double(state.iterations());
    state.counters["grid_after_splash_ms"] =
        (sums["paint_clock_ms"] - sums["logbook_clock_ms"]) / runs;
    state.counters["cpu_to_grid_ms"] = sums["paint_cpu_ms"] / runs;
    state.counters["window_cpu_ms"] = sums["paint_window_cpu_ms"] / runs;
    state.counters["cpu_all_ms"] = sums["all_cpu_ms"] / runs;
    state.counters["peak_open_MB"] = sums["paint_peak_kb"] / runs / 1024;
    state.counters["totals_open_ms"] = sums["totals_open_cpu_ms"] / runs;
    state.counters["calculer_ms"] = sums["calculer_cpu_ms"] / runs;
    state.counters["peak_totals_MB"] = sums["totals_peak_kb"] / runs / 1024;
}

// The start-up backup's decision on a logbook that its newest backup already holds.
void unchangedBackup(benchmark::State &state, int flights, LogbookShape shape)
{
    const QString folder = BenchLogbooks::scratchFolder(shape, flights);
    const BackupManager manager(BenchLogbooks::databaseIn(folder));
    manager.backupIfChanged(QDateTime::currentDateTime());
    double cpu = 0;
    for (auto _ : state) {
        const double before = threadCpuMs();
        const auto outcome = manager.backupIfChanged(QDateTime::currentDateTime());
        cpu += threadCpuMs() - before;
        if (outcome.result != BackupManager::Outcome::Result::Unchanged)
            state.SkipWithError("the unchanged logbook was backed up again");
    }
    state.counters["cpu_ms"] = cpu / double(state.iterations());
}

// A changed logbook backed up: the copy, then its check (integrity and fingerprint), each in
// CPU time of the thread that runs them.
void changedBackup(benchmark::State &state, int flights, LogbookShape shape)
{
    const QString folder = BenchLogbooks::scratchFolder(shape, flights);
    const BackupManager manager(BenchLogbooks::databaseIn(folder));
    double copy = 0, check = 0;
    for (auto _ : state) {
        QDir(QDir(folder).filePath(QStringLiteral("Sauvegardes"))).removeRecursively();
        const double start = threadCpuMs();
        double copied = start;
        manager.backupIfChanged(QDateTime::currentDateTime(), {}, [&] { copied = threadCpuMs(); });
        copy += copied - start;
        check += threadCpuMs() - copied;
    }
    state.counters["copy_cpu_ms"] = copy / double(state.iterations());
    state.counters["check_cpu_ms"] = check / double(state.iterations());
}

void registerFor(int flights, LogbookShape shape)
{
    const std::string name = suffix(flights, shape);
    const std::pair<const char *, void (*)(benchmark::State &, int, LogbookShape)> inProcess[] = {
        {"plainLoopEveryColumn", plainLoopEveryColumn},
        {"sqliteSum", sqliteSum},
        {"unchangedBackup", unchangedBackup},
        {"changedBackup", changedBackup},
    };
    for (const auto &[label, run] : inProcess)
        benchmark::RegisterBenchmark((label + name).c_str(), run, flights, shape)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("startToGrid" + name).c_str(), startToGrid, flights, shape)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
}
} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv, [] {
        benchmark::RegisterBenchmark("emptyTableStart", emptyTableStart)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(5);
        // The program's own share of memory is what a logbook adds to an empty one.
        benchmark::RegisterBenchmark("startToGrid/empty_logbook", startToGrid, 0,
                                     LogbookShape::DateOrder)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(5);
        for (const int flights : {BenchLogbooks::flights, BenchLogbooks::manyFlights}) {
            registerFor(flights, LogbookShape::DateOrder);
            registerFor(flights, LogbookShape::RandomOrder);
        }
    });
}
