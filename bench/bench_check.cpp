// The logbook check and the doubles check of an import, at 100,000 and 1,000,000 flights: the
// whole check as "Vérifier le carnet…" runs it, the logbook's keys as the import reads them,
// and the logbook's own export previewed against them (every flight a double).
#include "benchlogbooks.h"
#include "benchmarkmain.h"
#include "data/exchange/flightcsvreader.h"
#include "data/exchange/flightcsvwriter.h"
#include "data/store/flightstore.h"
#include "logbook/logbookcheck.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <stdexcept>

namespace {
QString logbookOf(int flights)
{
    return BenchLogbooks::databaseIn(BenchLogbooks::folder(LogbookShape::RandomOrder, flights));
}

void checkLogbook(benchmark::State &state)
{
    const FlightStore store(logbookOf(int(state.range(0))));
    size_t findings = 0;
    for (auto _ : state)
        findings = LogbookCheck::run(store, QDate(2026, 12, 31)).size();
    state.counters["findings"] = double(findings);
}

void readFlightKeys(benchmark::State &state)
{
    const FlightStore store(logbookOf(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.flightKeys().size());
}

void previewOwnExportAgainstLogbook(benchmark::State &state)
{
    const FlightStore store(logbookOf(int(state.range(0))));
    QTemporaryDir folder;
    const QString csv = folder.filePath(QStringLiteral("vols.csv"));
    FlightCsvWriter::write(store, csv);
    QString problem;
    const std::optional<QByteArray> bytes = FlightCsvReader::readFile(csv, &problem);
    if (!bytes)
        throw std::runtime_error("the exported file does not read back");
    const FlightCsvReader::Reading reading{std::nullopt, store.flightKeys()};
    qint64 doubles = 0;
    for (auto _ : state)
        doubles = FlightCsvReader::preview(*bytes, reading)->doubles;
    state.counters["doubles"] = double(doubles);
}
} // namespace

BENCHMARK(checkLogbook)
    ->Arg(BenchLogbooks::flights)
    ->Arg(BenchLogbooks::manyFlights)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(readFlightKeys)
    ->Arg(BenchLogbooks::flights)
    ->Arg(BenchLogbooks::manyFlights)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(previewOwnExportAgainstLogbook)
    ->Arg(BenchLogbooks::flights)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
