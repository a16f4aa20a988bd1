// The CSV import of a whole career: 1,000,000 flights exported by the program, then read,
// previewed and added to an empty logbook, with the peak memory the import took beside the
// file's size.
#include "benchmarkmain.h"
#include "data/exchange/flightcsvimport.h"
#include "data/exchange/flightcsvreader.h"
#include "data/exchange/flightcsvwriter.h"
#include "data/store/flightstore.h"
#include "logbookgenerator.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>

namespace {
constexpr int flights = 1000000;

// A line of /proc/self/status, in kilobytes.
qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// The peak from here on: the kernel forgets the peak so far.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

const QString &exportedCareer(const QTemporaryDir &folder)
{
    static const QString csv = [&] {
        const QString logbook = folder.filePath(QStringLiteral("carriere.mdb"));
        generateLogbook(logbook, flights);
        const QString path = folder.filePath(QStringLiteral("carriere.csv"));
        FlightCsvWriter::write(FlightStore(logbook), path);
        QFile::remove(logbook);
        return path;
    }();
    return csv;
}

// As the Fichier menu imports, without the windows: the file read and previewed, then every
// flight added in one transaction.
void importFile(const QString &csv, const QString &logbook)
{
    QString problem;
    const std::optional<QByteArray> bytes = FlightCsvReader::readFile(csv, &problem);
    if (!bytes)
        throw std::runtime_error("the exported file does not read back");
    const std::optional<FlightCsvReader::Preview> preview = FlightCsvReader::preview(*bytes);
    FlightStore store(logbook);
    FlightCsvImport::addFlights(store, *bytes, {}, preview->flights);
}

void importCareer(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString csv = exportedCareer(folder);
    const QString logbook = folder.filePath(QStringLiteral("Zivada.mdb"));
    qint64 peakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(logbook);
        generateLogbook(logbook, 0);
        resetPeak();
        const qint64 before = statusKb("VmRSS");
        state.ResumeTiming();
        importFile(csv, logbook);
        peakKb = std::max(peakKb, statusKb("VmHWM") - before);
    }
    state.counters["file_MB"] = double(QFileInfo(csv).size()) / (1 << 20);
    state.counters["peak_MB"] = double(peakKb) / 1024;
}
BENCHMARK(importCareer)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
