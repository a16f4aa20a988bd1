// The hours statistics at 100,000 flights, for a logbook in date order and one in random date
// order: "Calculer" over the whole period against the plain SQLite loop and the sqlite3 shell
// on the same period statement, and the yearly chart workbook for 40 years.
#include "benchlogbooks.h"
#include "benchmarkmain.h"
#include "data/store/flightstore.h"
#include "plainsqliteloop.h"
#include "shell/clock.h"
#include "shell/desktopopener.h"
#include "shell/messagebox.h"
#include "shell/programfolder.h"
#include "stats/heures.h"
#include "stats/xlsxautomation.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QToolButton>

namespace {
const QDate today(2026, 12, 11);
// The generator spreads the flights over the 40 years before December 2026.
const QDate careerStart(1986, 1, 1);
const QDate fortyYearsAgo(1987, 1, 1);

// The period statement of "Calculer" as the shell and the plain loop can run it: they have no
// DateValue, so the bounds are the ISO texts it yields.
QString wholePeriodStatement()
{
    return QStringLiteral("SELECT Date,Type,\"Durée\",Vol from Tbl_Vols WHERE "
                          "Date >= '%1' And Date <= '%2'")
        .arg(careerStart.toString(Qt::ISODate), today.toString(Qt::ISODate));
}

void useLogbook(LogbookShape shape)
{
    ProgramFolder::setPath(BenchLogbooks::folder(shape));
    Clock::setToday(today);
    MessageBox::setHook([](const MessageRequest &) { return MsgAnswer::Ok; });
    DesktopOpener::setHook([](const QString &) { return true; });
}

QToolButton *button(const Heures &window, const char *name)
{
    return window.findChild<QToolButton *>(QString::fromLatin1(name));
}

void plainLoop(benchmark::State &state, LogbookShape shape)
{
    runPlainLoop(state, BenchLogbooks::databaseIn(BenchLogbooks::folder(shape)),
                 wholePeriodStatement());
}

void sqliteShell(benchmark::State &state, LogbookShape shape)
{
    runSqliteShell(state, BenchLogbooks::databaseIn(BenchLogbooks::folder(shape)),
                   wholePeriodStatement());
}

void calculerWholePeriod(benchmark::State &state, LogbookShape shape)
{
    useLogbook(shape);
    FlightStore store(ProgramFolder::databasePath());
    Heures window(store);
    window.findChild<DateCombo *>(QStringLiteral("QelCbDate1"))->setValue(careerStart);
    for (auto _ : state)
        button(window, "Command_1")->click();
}

// The yearly sums of 40 years alone, without the workbook.
void yearlySums40Years(benchmark::State &state, LogbookShape shape)
{
    useLogbook(shape);
    const FlightStore store(BenchLogbooks::databaseIn(BenchLogbooks::folder(shape)));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.yearlyMinutes(fortyYearsAgo, today.year()));
}

// "Graphique Excel" from the click to the workbook written whole, 40 rows and the chart.
void chartWorkbook40Years(benchmark::State &state, LogbookShape shape)
{
    useLogbook(shape);
    QTemporaryDir documents;
    FlightStore store(ProgramFolder::databasePath());
    Heures window(store);
    window.setAutomationFactory(
        [&documents] { return std::make_unique<XlsxAutomation>(documents.path()); });
    window.findChild<DateCombo *>(QStringLiteral("QelCbDate1"))->setValue(fortyYearsAgo);
    for (auto _ : state) {
        button(window, "Graph")->click();
        state.PauseTiming();
        // A fresh folder each time, so the search for a free name stays the same.
        for (const QString &file : QDir(documents.path()).entryList(QDir::Files))
            QFile::remove(QDir(documents.path()).filePath(file));
        state.ResumeTiming();
    }
}

void registerFor(LogbookShape shape)
{
    const std::string suffix =
        "/" + shapeName(shape).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
    const std::pair<const char *, void (*)(benchmark::State &, LogbookShape)> runs[] = {
        {"plainLoop", plainLoop},
        {"calculerWholePeriod", calculerWholePeriod},
        {"yearlySums40Years", yearlySums40Years},
        {"chartWorkbook40Years", chartWorkbook40Years},
    };
    for (const auto &[name, run] : runs)
        benchmark::RegisterBenchmark((name + suffix).c_str(), run, shape)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("sqliteShell" + suffix).c_str(), sqliteShell, shape)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}
} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv, [] {
        registerFor(LogbookShape::DateOrder);
        registerFor(LogbookShape::RandomOrder);
    });
}
