// The logbook's pages written into a PDF file at 1,000 and 100,000 flights, 20 a page, read
// through the store a page at a time, with hours carried from earlier logbooks.
#include "benchlogbooks.h"
#include "benchmarkmain.h"
#include "data/store/flightstore.h"
#include "printing/logbookpdf.h"
#include "printing/logbookprint.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
void pdfOfEveryFlight(benchmark::State &state)
{
    const int flights = int(state.range(0));
    const QString folder = BenchLogbooks::scratchFolder(LogbookShape::RandomOrder, flights);
    FlightStore store(BenchLogbooks::databaseIn(folder));
    store.setCarriedHours({150 * 60, 20 * 60, QDate(1985, 12, 31)});
    const QString path = QDir(folder).filePath(QStringLiteral("carnet.pdf"));
    int pages = 0;
    for (auto _ : state) {
        // The grid's order, as the logbook window holds it, is read when the command starts.
        const LogbookPrint print(store, store.flightNumsByDate(),
                                 LogbookPrint::defaultFlightsPerPage, QStringLiteral("Pilote"));
        pages = print.pageCount();
        const LogbookPdf::Result result = LogbookPdf::write(print, path, {});
        if (result.outcome != LogbookPdf::Outcome::Written)
            state.SkipWithError(result.problem.toUtf8().constData());
    }
    state.counters["pages"] = pages;
    state.counters["MB"] = double(QFileInfo(path).size()) / (1 << 20);
}
} // namespace

BENCHMARK(pdfOfEveryFlight)->Arg(1000)->Arg(BenchLogbooks::flights)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
