// The logbook window at 100,000 and 1,000,000 flights, for a logbook in date order and one in
// random date order: opening it, a flight added, edited and deleted with the grid showing
// the change, the search opened and typed in, and every flight selected, against the plain SQLite
// loop over the same ordered statement and the sqlite3 shell.
#include "app/tarvelinwindows.h"
#include "benchlogbooks.h"
#include "benchmarkmain.h"
#include "data/store/flightstore.h"
#include "logbook/zivada.h"
#include "plainsqliteloop.h"
#include "shell/messagebox.h"
#include "shell/programfolder.h"
#include "shell/soundcue.h"

#include <benchmark/benchmark.h>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {
const QString orderedQuery = QStringLiteral("SELECT * FROM Tbl_Vols ORDER BY Date DESC");

void plainLoop(benchmark::State &state, LogbookShape shape, int flights)
{
    runPlainLoop(state, BenchLogbooks::databaseIn(BenchLogbooks::folder(shape, flights)),
                 orderedQuery);
}

void sqliteShell(benchmark::State &state, LogbookShape shape, int flights)
{
    runSqliteShell(state, BenchLogbooks::databaseIn(BenchLogbooks::folder(shape, flights)),
                   orderedQuery);
}

QTableView *gridOf(const Zivada &logbook)
{
    return logbook.findChild<QTableView *>(QStringLiteral("MSFlexGrid1"));
}

// The logbook opened as the program opens it after the splash: the store, the window built,
// its flights read into the grid, shown and painted once.
void openLogbook(benchmark::State &state, LogbookShape shape, int flights)
{
    ProgramFolder::setPath(BenchLogbooks::folder(shape, flights));
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        {
            FlightStore store(ProgramFolder::databasePath());
            TarvelinWindows windows(store);
            Zivada logbook(store, windows);
            logbook.show();
            QApplication::processEvents();
            rows = gridOf(logbook)->model()->rowCount();
            state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        }
        QApplication::processEvents();
    }
    state.counters["flights"] = rows;
}

// The logbook window on a scratch copy of a shape's logbook, for the changes a user makes.
class ChangedLogbook
{
public:
    ChangedLogbook(LogbookShape shape, int flights)
        : folder(useScratchFolder(shape, flights))
    {
        MessageBox::setHook([](const MessageRequest &) { return MsgAnswer::Yes; });
        SoundCue::setHook([](const QString &) {});
        logbook.show();
        QApplication::processEvents();
    }
    ~ChangedLogbook()
    {
        MessageBox::setHook(nullptr);
        SoundCue::setHook(nullptr);
    }

    QTableView &grid() const { return *gridOf(logbook); }
    QLineEdit *searchBox() const
    {
        return logbook.findChild<QLineEdit *>(QStringLiteral("Rechercher"));
    }
    QString cell(int row, int column) const
    {
        return grid().model()->index(row, column).data().toString();
    }
    void trigger(const char *action)
    {
        logbook.findChild<QAction *>(QString::fromLatin1(action))->trigger();
    }
    // A click on the Num cell of the newest flight, as the user chooses a flight.
    void chooseNewestFlight()
    {
        const QRect cell = grid().visualRect(grid().model()->index(0, 0));
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cell.center());
    }
    static QWidget *openForm(const char *name)
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String(name) && window->isVisible())
                return window;
        }
        throw std::runtime_error("the flight form did not open");
    }
    // Runs a change from the click that saves it until the grid has painted it.
    template <typename Change> static double secondsFor(Change change)
    {
        QElapsedTimer timer;
        timer.start();
        change();
        QApplication::processEvents();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return seconds;
    }

private:
    // The window reads its program folder when it is built, so the folder is set first.
    static QString useScratchFolder(LogbookShape shape, int flights)
    {
        const QString folder = BenchLogbooks::scratchFolder(shape, flights);
        ProgramFolder::setPath(folder);
        return folder;
    }

    QString folder;
    FlightStore store{ProgramFolder::databasePath()};
    TarvelinWindows windows{store};
    Zivada logbook{store, windows};
};

// The add-flight form filled, then "Ajouter" until the grid shows one flight more.
void addFlight(benchmark::State &state, LogbookShape shape, int flights)
{
    ChangedLogbook logbook(shape, flights);
    for (auto _ : state) {
        const int before = logbook.grid().model()->rowCount();
        logbook.trigger("MNU_Edit_1");
        QWidget *form = ChangedLogbook::openForm("Ajout");
        form->findChild<QLineEdit *>(QStringLiteral("Text5"))->setText(QStringLiteral("75"));
        auto *save = form->findChild<QPushButton *>(QStringLiteral("Ajouter"));
        state.SetIterationTime(ChangedLogbook::secondsFor([save] { save->click(); }));
        if (logbook.grid().model()->rowCount() != before + 1)
            state.SkipWithError("the grid does not show the added flight");
    }
}

// The edit-flight form on the newest flight, a new comment, then "Modifier" until the grid
// shows it.
void editFlight(benchmark::State &state, LogbookShape shape, int flights)
{
    ChangedLogbook logbook(shape, flights);
    int edits = 0;
    for (auto _ : state) {
        logbook.chooseNewestFlight();
        logbook.trigger("MNU_Edit_0");
        QWidget *form = ChangedLogbook::openForm("Modif");
        const QString comment = QStringLiteral("Modifié %1").arg(++edits);
        form->findChild<QLineEdit *>(QStringLiteral("Text7"))->setText(comment);
        auto *save = form->findChild<QPushButton *>(QStringLiteral("Modifier"));
        state.SetIterationTime(ChangedLogbook::secondsFor([save] { save->click(); }));
        if (logbook.cell(0, 7) != comment)
            state.SkipWithError("the grid does not show the edited flight");
    }
}

// "Supprimer" on the newest flight, answered Yes, until the grid shows one flight less.
void deleteFlight(benchmark::State &state, LogbookShape shape, int flights)
{
    ChangedLogbook logbook(shape, flights);
    for (auto _ : state) {
        const int before = logbook.grid().model()->rowCount();
        logbook.chooseNewestFlight();
        state.SetIterationTime(
            ChangedLogbook::secondsFor([&logbook] { logbook.trigger("MNU_Edit_3"); }));
        if (logbook.grid().model()->rowCount() != before - 1)
            state.SkipWithError("the grid does not show the deletion");
    }
}

// "Rechercher…" chosen: the bar up with what the search looks at in every flight read.
void openSearch(benchmark::State &state, LogbookShape shape, int flights)
{
    ChangedLogbook logbook(shape, flights);
    for (auto _ : state) {
        state.SetIterationTime(
            ChangedLogbook::secondsFor([&logbook] { logbook.trigger("MNU_Rechercher"); }));
        QTest::keyClick(logbook.searchBox(), Qt::Key_Escape);
        if (logbook.searchBox()->isVisible())
            state.SkipWithError("Esc did not close the search");
    }
}

// One keystroke in the search box, from the key to the grid and the status bar's totals
// painted: a word typed letter by letter, a year, a month, a word and a date, and back.
void searchKeystroke(benchmark::State &state, LogbookShape shape, int flights)
{
    ChangedLogbook logbook(shape, flights);
    logbook.trigger("MNU_Rechercher");
    QLineEdit *box = logbook.searchBox();
    const QStringList typed = {"n",
                               "na",
                               "nav",
                               "navi",
                               "navig",
                               "navigation",
                               "navigation 2",
                               "navigation 20",
                               "navigation 201",
                               "navigation 2019",
                               "03/2019",
                               "club 03/2019",
                               "aéroclub poitou",
                               "f-",
                               ""};
    qsizetype step = 0;
    for (auto _ : state) {
        const QString words = typed[step++ % typed.size()];
        state.SetIterationTime(ChangedLogbook::secondsFor([box, &words] { box->setText(words); }));
        if (words.isEmpty() && logbook.grid().model()->rowCount() != flights)
            state.SkipWithError("an empty box does not show every flight");
    }
}

// A Shift+click on the newest flight's Num once the oldest one is chosen: every flight
// selected and counted in the status bar, with no search and with one open.
void selectEveryFlight(benchmark::State &state, LogbookShape shape, int flights, bool searching)
{
    ChangedLogbook logbook(shape, flights);
    if (searching)
        logbook.trigger("MNU_Rechercher");
    QTableView &grid = logbook.grid();
    for (auto _ : state) {
        grid.scrollToBottom();
        QApplication::processEvents();
        const int oldest = grid.model()->rowCount() - 1;
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(grid.model()->index(oldest, 0)).center());
        grid.scrollToTop();
        QApplication::processEvents();
        const QPoint newest = grid.visualRect(grid.model()->index(0, 0)).center();
        state.SetIterationTime(ChangedLogbook::secondsFor([&grid, newest] {
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, newest);
        }));
        const QItemSelection chosen = grid.selectionModel()->selection();
        if (chosen.size() != 1 || chosen.first().height() != flights)
            state.SkipWithError("the range does not hold every flight");
    }
}

void selectEveryFlightNoSearch(benchmark::State &state, LogbookShape shape, int flights)
{
    selectEveryFlight(state, shape, flights, false);
}

void selectEveryFlightInSearch(benchmark::State &state, LogbookShape shape, int flights)
{
    selectEveryFlight(state, shape, flights, true);
}

void registerFor(LogbookShape shape, int flights)
{
    const std::string suffix =
        "/" + std::to_string(flights) + "/" +
        shapeName(shape).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
    using Run = void (*)(benchmark::State &, LogbookShape, int);
    auto manual = [&](const char *name, Run run) {
        benchmark::RegisterBenchmark((name + suffix).c_str(), run, shape, flights)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    };
    benchmark::RegisterBenchmark(("plainLoop" + suffix).c_str(), plainLoop, shape, flights)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("sqliteShell" + suffix).c_str(), sqliteShell, shape, flights)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    manual("openLogbook", openLogbook);
    manual("addFlight", addFlight);
    manual("editFlight", editFlight);
    manual("deleteFlight", deleteFlight);
    manual("openSearch", openSearch);
    manual("searchKeystroke", searchKeystroke);
    manual("selectEveryFlight", selectEveryFlightNoSearch);
    manual("selectEveryFlightInSearch", selectEveryFlightInSearch);
}
} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv, [] {
        for (const int flights : {BenchLogbooks::flights, BenchLogbooks::manyFlights}) {
            registerFor(LogbookShape::DateOrder, flights);
            registerFor(LogbookShape::RandomOrder, flights);
        }
    });
}
