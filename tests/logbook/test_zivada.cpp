// The logbook window through its real widgets, offscreen, on a temporary logbook.
#include "data/store/flightstore.h"
#include "logbook/flighttablemodel.h"
#include "logbook/flighttotalspanel.h"
#include "logbook/zivada.h"
#include "shell/childwindows.h"
#include "shell/clock.h"
#include "shell/logbookwrite.h"
#include "shell/programend.h"
#include "tests/support/lockingprocess.h"
#include "tests/support/tempprogramfolder.h"
#include "tests/support/uirecorder.h"
#include "widgets/datecombo.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolTip>

namespace {
// Records which window the logbook asked for, and with which selected flight.
class RecordingWindows : public ChildWindows
{
public:
    // Each request only appends a tag to opened, so the tests can check which windows were asked
    // for, and in what order, without any window appearing.
    void showAircraftRegister(QWidget &) override { opened << "Avions"; }
    void showAddFlight(QWidget &) override { opened << "Ajout"; }
    // The tag carries the Num it is given, e.g. "Modif 40000", so a test can tell that the whole
    // Num of the chosen flight reached the edit form.
    void showEditFlight(QWidget &, qint64 num) override
    {
        opened << QStringLiteral("Modif %1").arg(num);
    }
    void showHoursCalculator(QWidget &) override { opened << "Calcul"; }
    void showHoursStatistics(QWidget &) override { opened << "Heures"; }
    // Null by default. The close-button test sets it to a shown widget to stand for a form that
    // holds the logbook, then sets it back to null.
    QWidget *formHoldingLogbook() const override { return holdingForm; }

    // Tags in the order they were requested. Tests compare the whole list, so a duplicate or an
    // extra request fails them.
    QStringList opened;
    QWidget *holdingForm = nullptr;
};

class ZivadaTest : public testing::Test
{
protected:
    // Today is fixed so date-control checks compare against a known day. Program end goes to a
    // hook that records the exit code, so quitting never stops the test process. Settings are
    // cleared so each test starts without the window size and column widths that an earlier one
    // stored.
    ZivadaTest()
    {
        Clock::setToday(QDate(2026, 12, 11));
        ProgramEnd::setHook([this](int code) { endCodes << code; });
        QSettings().clear();
    }
    // Can be called a second time in one test; both pointers then take new objects on the same
    // database file, as a later start of the program would.
    Zivada &openLogbook()
    {
        store = std::make_unique<FlightStore>(folder.databasePath());
        logbook = std::make_unique<Zivada>(*store, windows);
        logbook->show();
        return *logbook;
    }

    // Edition menu actions are found by object name and position. The tests below use 0 to open
    // the edit form, 1 for a new flight and 3 to delete.
    QAction *editItem(int index)
    {
        return logbook->findChild<QAction *>(QString("MNU_Edit_%1").arg(index));
    }

    // Reads the text the grid's model shows, not the database. A cell is therefore compared as
    // displayed, e.g. a date as dd/MM/yyyy.
    QString cell(int row, int column)
    {
        return logbook->grid()->model()->index(row, column).data().toString();
    }

    // Clicks the centre of the cell's rectangle in the viewport, so the view's own mouse handling
    // runs. The cell must be on screen for visualRect to be valid.
    void clickCell(int row, int column)
    {
        QTableView *grid = logbook->grid();
        const QRect rect = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }

    QModelIndex index(int row, int column) { return logbook->grid()->model()->index(row, column); }

    // Members are destroyed in reverse order, so the window and store go before the temporary
    // folder that holds their database file.
    TempProgramFolder folder;
    // Catches sounds and message boxes as events; answerNext queues the replies, so no box waits
    // for a user.
    UiRecorder recorder;
    RecordingWindows windows;
    std::unique_ptr<FlightStore> store;
    std::unique_ptr<Zivada> logbook;
    // Filled by the program-end hook, one code per request to end.
    QList<int> endCodes;
};

// Two flights added oldest first. Row 0 is the newer one and row 1 is Num 1, the first added.
// Column 7 must be at least 4000 / 15 = 266 pixels wide in integer division. Without a chosen
// flight, edit items 0 and 3 are disabled while 1 stays enabled.
TEST_F(ZivadaTest, ListsAllFlightsNewestFirstWithEditCommandsDisabled)
{
    folder.addFlight(QDate(2019, 7, 14), "F-GKLM", "DR400", "Club", 75, "S", "Étampes");
    folder.addFlight(QDate(2025, 1, 2), "F-HABC", "C152", "Club", 45, "D");
    Zivada &window = openLogbook();

    EXPECT_EQ(window.windowTitle(), QString("Tarvelin"));
    ASSERT_EQ(window.grid()->model()->rowCount(), 2);
    EXPECT_EQ(cell(0, 1), QString("02/01/2025"));
    EXPECT_EQ(cell(1, 0), QString("1"));
    EXPECT_EQ(cell(1, 7), QString("Étampes"));
    EXPECT_EQ(window.grid()->model()->headerData(4, Qt::Horizontal).toString(), QString("Société"));
    EXPECT_GE(window.grid()->columnWidth(7), 4000 / 15);
    EXPECT_FALSE(editItem(0)->isEnabled());
    EXPECT_TRUE(editItem(1)->isEnabled());
    EXPECT_FALSE(editItem(3)->isEnabled());
}

// Whatever a logbook file holds, the grid shows the rows of "ORDER BY Date DESC" in that order
// (flights of one day newest entry first, then dates that are no dates above the real ones and
// missing dates last) and every cell as the file holds it.
TEST_F(ZivadaTest, ShowsEveryKindOfCellInTheOrderOfTheDateQuery)
{
    // Raw SQL with placeholders lets values in that the helper would not write: a negative or real
    // duration, a text duration, a text date, a null date and a Num beyond the 32-bit range.
    const QString insert =
        QStringLiteral("INSERT INTO Tbl_Vols (Num, Date, Avion, Type, \"Société\", \"Durée\", Vol, "
                       "Commentaires) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // Num 9000000000 exceeds 2147483647, so it must survive as a 64-bit value. "pas une date"
    // sorts above every date written with digits because a letter compares greater than any digit
    // in a text ordering.
    const QVariantList entered[] = {
        {3, "2020-05-01", "F-GKLM", "DR400", "Club", -12, "D", QVariant()},
        {20, "1999-12-31", "F-HABC", "C152", "Club", 45, "D", "ancien"},
        {qlonglong(9000000000), "2024-02-29", QVariant(), QVariant(), "", 1.5, "S", "Réel"},
        {5, QVariant(), "F-HABC", "C152", "Club", 300000000, QVariant(), "Sans date"},
        {12, "pas une date", "F-HABC", "C152", "Club", "quarante", "S", ""},
        {7, "2020-05-01", "F-GKLM", "DR400", "Club", 75, "S", "même jour"},
    };
    // Each row goes in through the folder, before the window exists, so the grid reads them all at
    // its first load.
    for (const QVariantList &flight : entered)
        folder.exec(insert, flight);
    // The rows expected on screen, top to bottom. A stored "1999-12-31" shows as "31/12/1999", a
    // text date or duration shows unchanged, a null shows empty, and the two rows of one day show
    // Num 7 above Num 3.
    const QStringList shown[] = {
        {"12", "pas une date", "F-HABC", "C152", "Club", "quarante", "S", ""},
        {"9000000000", "29/02/2024", "", "", "", "1.5", "S", "Réel"},
        {"7", "01/05/2020", "F-GKLM", "DR400", "Club", "75", "S", "même jour"},
        {"3", "01/05/2020", "F-GKLM", "DR400", "Club", "-12", "D", ""},
        {"20", "31/12/1999", "F-HABC", "C152", "Club", "45", "D", "ancien"},
        {"5", "", "F-HABC", "C152", "Club", "300000000", "", "Sans date"},
    };

    openLogbook();
    // Checked first, so the loop below never reads past the rows the grid has.
    ASSERT_EQ(logbook->grid()->model()->rowCount(), int(std::size(shown)));
    // Only the eight columns 0 to 7 are compared. The message names the failing cell.
    for (int row = 0; row < int(std::size(shown)); ++row) {
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(cell(row, column), shown[row][column])
                << "row " << row << " column " << column;
    }
    // The engine's own order, to be sure the table above is the one it gives.
    const QVector<QVariantList> ordered =
        folder.rows(QStringLiteral("SELECT Num FROM Tbl_Vols ORDER BY Date DESC"));
    // Compares the expected table with the engine's own order, so a wrong expectation fails here
    // as well as in the grid.
    for (int row = 0; row < ordered.size(); ++row)
        EXPECT_EQ(ordered[row][0].toString(), shown[row][0]);
}

// The tool tip the grid shows when the pointer rests on a cell, or an empty text for none.
QString toolTipOver(QTableView *grid, const QModelIndex &index)
{
    // A tip still shown from an earlier call would otherwise be read as this call's result, so the
    // code waits until none is visible.
    QToolTip::hideText(); // which takes effect after a short delay
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    const QPoint where = grid->visualRect(index).center();
    // A tool-tip help event at the cell's centre, sent synchronously, stands in for the pointer
    // resting there without waiting for the hover delay.
    QHelpEvent rest(QEvent::ToolTip, where, grid->viewport()->mapToGlobal(where));
    QApplication::sendEvent(grid->viewport(), &rest);
    // No visible tip returns an empty string, which equals QString() in the checks.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(ZivadaTest, ClippedCellsShowTheirWholeTextAsToolTip)
{
    // A long type and a long company name, both clipped at the window's first column widths.
    folder.addFlight(QDate(2025, 1, 2), "F-HABC", "ROBIN DR400-140B", "AÉROCLUB DE L'ESSONNE", 45,
                     "D");
    Zivada &window = openLogbook();
    QTableView *grid = window.grid();
    const QAbstractItemModel *flights = grid->model();

    EXPECT_EQ(toolTipOver(grid, flights->index(0, 3)), QString("ROBIN DR400-140B"));
    EXPECT_EQ(toolTipOver(grid, flights->index(0, 4)), QString("AÉROCLUB DE L'ESSONNE"));
    EXPECT_EQ(toolTipOver(grid, flights->index(0, 6)), QString()); // "D" fits
    // Widening the type column to 400 pixels makes its text fit, so the tip disappears. This shows
    // the tip follows real clipping, not the text's length.
    grid->setColumnWidth(3, 400);
    EXPECT_EQ(toolTipOver(grid, flights->index(0, 3)), QString());
}

// Two flights: row 0 is Num 2 and row 1 is Num 1.
TEST_F(ZivadaTest, ClickOnNumMarksItCyanAndEnablesEditCommandsUntilAnotherColumn)
{
    folder.addFlight(QDate(2025, 1, 2), "F-HABC", "C152", "Club", 45, "D");
    folder.addFlight(QDate(2025, 1, 3), "F-HABC", "C152", "Club", 45, "D");
    openLogbook();

    clickCell(0, 0);
    // The mark is read from the model's BackgroundRole as cyan, 0,255,255, not from pixels.
    EXPECT_EQ(index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
    EXPECT_TRUE(editItem(0)->isEnabled());
    EXPECT_TRUE(editItem(3)->isEnabled());

    clickCell(1, 0);
    // An invalid BackgroundRole means the cell has gone back to the grid's normal background.
    EXPECT_FALSE(index(0, 0).data(Qt::BackgroundRole).isValid()) << "left cell back to normal";
    EXPECT_EQ(index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));

    // A click on a non-Num column drops the choice. Triggering Modifier afterwards must open
    // nothing.
    clickCell(1, 1);
    EXPECT_FALSE(editItem(0)->isEnabled());
    EXPECT_FALSE(editItem(3)->isEnabled());
    editItem(0)->trigger();
    EXPECT_TRUE(windows.opened.isEmpty());
}

TEST_F(ZivadaTest, DeleteAsksTheExactQuestionAfterItsSoundAndDeletesOnlyOnYes)
{
    // Three flights, one per day. After the update, the middle one, row 1, has Num 40000.
    for (int day = 1; day <= 3; ++day)
        folder.addFlight(QDate(2025, 1, day), "F-HABC", "C152", "Club", 45, "D");
    folder.exec("UPDATE Tbl_Vols SET Num = 40000 WHERE Num = 2");
    openLogbook();
    clickCell(1, 0);
    ASSERT_EQ(cell(1, 0), QString("40000"));

    // The first answer is No. The sound must come before the box, and the prompt, with its double
    // space before the Num, is compared exactly.
    recorder.answerNext(MsgAnswer::No);
    editItem(3)->trigger();
    EXPECT_EQ(recorder.events(),
              QStringList({"sound:supprime.wav",
                           "box:Voulez-vous vraiment supprimer l'enregistrement  40000 ?"}));
    EXPECT_EQ(recorder.boxes()[0].title, QString("Supprimer enregistrement"));
    EXPECT_EQ(recorder.boxes()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(recorder.boxes()[0].icon, MsgIcon::Question);
    // Answering No leaves all three rows in the file.
    EXPECT_EQ(folder.rows("SELECT Num FROM Tbl_Vols").size(), 3);

    // With Yes, the row leaves both the file and the grid. The remaining flights stay newest
    // first: Num 3, then Num 1.
    recorder.answerNext(MsgAnswer::Yes);
    editItem(3)->trigger();
    EXPECT_EQ(folder.rows("SELECT Num FROM Tbl_Vols WHERE Num = 40000").size(), 0);
    ASSERT_EQ(logbook->grid()->model()->rowCount(), 2);
    EXPECT_EQ(cell(0, 0), QString("3"));
    EXPECT_EQ(cell(1, 0), QString("1"));
}

// The grid follows each change of the store in the one row it concerns, and ends as a fresh
// read of the ordered query would show it: newest first, the latest Num first within a day.
TEST_F(ZivadaTest, EachChangeOfTheStoreShowsInItsRowWithoutReadingTheGridAgain)
{
    // Added out of date order, so the grid starts as Num 1, 3, 2.
    folder.addFlight(QDate(2025, 3, 1), "F-HABC", "C152", "Club", 45, "D");
    folder.addFlight(QDate(2025, 1, 1), "F-HABC", "C152", "Club", 30, "S");
    folder.addFlight(QDate(2025, 2, 1), "F-HABC", "C152", "Club", 20, "S");
    openLogbook();
    QAbstractItemModel *model = logbook->grid()->model();
    // These spies prove that every change below arrives as row inserts and removals, never as a
    // full reset.
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    const auto column = [this](int col) {
        QStringList shown;
        for (int row = 0; row < logbook->grid()->model()->rowCount(); ++row)
            shown << cell(row, col);
        return shown;
    };
    // Same day as flight 3; the store is expected to number it 4.
    const FlightRecord flight{QDate(2025, 2, 1), "F-GKLM", "PA28", "Club", qint64(15), "S", ""};

    store->addFlight(flight);
    // Flight 4 shares its day with flight 3 and goes above it, being the later Num: 1, 4, 3, 2.
    EXPECT_EQ(column(0), QStringList({"1", "4", "3", "2"}));
    FlightRecord later = flight;
    later.date = QDate(2025, 4, 1);
    // Moved to a later date, flight 3 rises to the top: 3, 1, 4, 2.
    store->updateFlight(3, later);
    EXPECT_EQ(column(0), QStringList({"3", "1", "4", "2"}));
    EXPECT_EQ(column(1).first(), "01/04/2025");
    later.date = QVariant(); // no date at all: after every dated flight
    store->updateFlight(1, later);
    EXPECT_EQ(column(0), QStringList({"3", "4", "2", "1"}));
    // Removal leaves 3, 2, 1.
    store->removeFlight(4);
    EXPECT_EQ(column(0), QStringList({"3", "2", "1"}));

    // One insert for the add, one removal for flight 4, and each of the two updates moving a row
    // counts as one removal plus one insert: 3 inserts and 3 removals.
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(inserted.size(), 3);
    EXPECT_EQ(removed.size(), 3);
    // A new model built on the same store gives the reference order the updated grid must match.
    const FlightTableModel fresh(*store);
    QStringList freshNums;
    for (int row = 0; row < fresh.rowCount(); ++row)
        freshNums << fresh.index(row, 0).data().toString();
    EXPECT_EQ(freshNums, QStringList({"3", "2", "1"})) << "a fresh read shows the same";
}

// Deleting while another program holds the logbook asks whether to try again; going back
// leaves the flight where it was, and nothing ends the program.
TEST_F(ZivadaTest, DeleteFromAHeldLogbookAsksToTryAgainAndKeepsTheFlightOnNo)
{
    // Row 0 is Num 2, the later flight.
    folder.addFlight(QDate(2025, 1, 1), "F-HABC", "C152", "Club", 45, "D");
    folder.addFlight(QDate(2025, 1, 2), "F-HABC", "C152", "Club", 30, "S");
    openLogbook();
    clickCell(0, 0);
    {
        // Another process holds an exclusive lock for the length of this block, so the delete
        // meets a busy logbook.
        LockingProcess other(folder.databasePath(), "BEGIN EXCLUSIVE;");
        ASSERT_TRUE(other.holdsLock());
        // The answers are used in order: Yes to the delete question, then No to the question of
        // trying again.
        recorder.answerNext(MsgAnswer::Yes); // delete
        recorder.answerNext(MsgAnswer::No);  // do not try again
        editItem(3)->trigger();
    }
    ASSERT_EQ(recorder.boxes().size(), 2);
    // The second box is the shared busy question, so wording changes stay in one place.
    EXPECT_EQ(recorder.boxes()[1].prompt, LogbookWrite::busyQuestion());
    EXPECT_EQ(folder.rows("SELECT Num FROM Tbl_Vols").size(), 2);
    EXPECT_EQ(logbook->grid()->model()->rowCount(), 2);
    EXPECT_TRUE(endCodes.isEmpty());

    // Once the block has ended, the same delete goes through: Num 2 leaves and only Num 1 remains.
    recorder.clear();
    clickCell(0, 0);
    recorder.answerNext(MsgAnswer::Yes);
    editItem(3)->trigger();
    EXPECT_EQ(folder.rows("SELECT Num FROM Tbl_Vols"), (QVector<QVariantList>{{1}}));
    EXPECT_EQ(logbook->grid()->model()->rowCount(), 1);
}

// The Right key moves the current cell off Num. The mark goes, but the action stays enabled.
TEST_F(ZivadaTest, DeleteAfterMovingOffTheNumColumnDoesNothing)
{
    folder.addFlight(QDate(2025, 1, 2), "F-HABC", "C152", "Club", 45, "D");
    openLogbook();
    clickCell(0, 0);
    QTest::keyClick(logbook->grid(), Qt::Key_Right);
    EXPECT_FALSE(index(0, 0).data(Qt::BackgroundRole).isValid());
    ASSERT_TRUE(editItem(3)->isEnabled());
    // The action is enabled, yet triggering it produces no sound, no box and no deletion, because
    // the current cell is no longer a Num.
    editItem(3)->trigger();
    EXPECT_TRUE(recorder.events().isEmpty());
    EXPECT_EQ(folder.rows("SELECT Num FROM Tbl_Vols").size(), 1);
}

// A five-digit Num checks that the whole number is passed to the form.
TEST_F(ZivadaTest, ModifyOpensTheEditFormOnTheFullNum)
{
    folder.addFlight(QDate(2025, 1, 2), "F-HABC", "C152", "Club", 45, "D");
    folder.exec("UPDATE Tbl_Vols SET Num = 40000");
    openLogbook();
    clickCell(0, 0);
    editItem(0)->trigger();
    EXPECT_EQ(windows.opened, QStringList({"Modif 40000"}));
}

// name becomes the test's suffix; flights and aircraft say what the folder holds; events and
// opened are the expected recordings.
struct NewFlightCase
{
    const char *name;
    bool flights;
    bool aircraft;
    QStringList events;
    QStringList opened;
};

class NewFlightTest : public ZivadaTest, public testing::WithParamInterface<NewFlightCase>
{
};

// Item 1 is the new-flight command. Only an empty logbook with no aircraft gives a box and the
// aircraft register instead of the add form.
TEST_P(NewFlightTest, AsksForAircraftOnlyOnAnEmptyLogbookWithoutAny)
{
    if (GetParam().flights)
        folder.addFlight(QDate(2025, 1, 2), "F-HABC", "C152", "Club", 45, "D");
    if (GetParam().aircraft)
        folder.addAircraft("F-HABC", "C152", "CLUB");
    openLogbook();
    editItem(1)->trigger();
    EXPECT_EQ(recorder.events(), GetParam().events);
    EXPECT_EQ(windows.opened, GetParam().opened);
}

// The three cases that differ from an empty logbook without aircraft must open the add form with
// no box.
INSTANTIATE_TEST_SUITE_P(
    Logbooks, NewFlightTest,
    testing::Values(NewFlightCase{"EmptyWithoutAircraft",
                                  false,
                                  false,
                                  {"box:Il faut commencer par ajouter des avions"},
                                  {"Avions"}},
                    NewFlightCase{"EmptyWithAircraft", false, true, {}, {"Ajout"}},
                    NewFlightCase{"FlightsWithoutAircraft", true, false, {}, {"Ajout"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Of the four buttons pressed, two record a window. Button 12 records nothing while the logbook is
// empty; the message at the check names this.
TEST_F(ZivadaTest, ToolbarOpensItsWindowsAndTogglesTheDateControlOnToday)
{
    Zivada &window = openLogbook();
    window.toolbarClicked(12);
    window.toolbarClicked(10);
    window.toolbarClicked(4);
    window.toolbarClicked(3);
    EXPECT_EQ(windows.opened, QStringList({"Calcul", "Avions"})) << "no statistics when empty";

    // Button 6 toggles the date control. Each time it is shown again it starts on the fixed today,
    // even after being set to another date.
    window.toolbarClicked(6);
    EXPECT_TRUE(window.dateControlVisible());
    EXPECT_EQ(window.dateControl()->value(), QDate(2026, 12, 11));
    window.dateControl()->setValue(QDate(2001, 1, 1));
    window.toolbarClicked(6);
    EXPECT_FALSE(window.dateControlVisible());
    window.toolbarClicked(6);
    EXPECT_EQ(window.dateControl()->value(), QDate(2026, 12, 11));

    // Once a flight exists, button 12 records "Heures".
    store->addFlights({{QDate(2025, 1, 2), "F-HABC", "C152", "Club", qint64(45), "D", ""}});
    window.toolbarClicked(12);
    EXPECT_EQ(windows.opened.last(), QString("Heures"));
}

// The menu item, the toolbar button and the close button each end with code 0; the hook keeps the
// test alive for all three.
TEST_F(ZivadaTest, QuitFromMenuToolbarOrCloseButtonEndsTheProgram)
{
    Zivada &window = openLogbook();
    window.findChild<QAction *>("MNU_File_2")->trigger();
    window.toolbarClicked(2);
    window.close();
    EXPECT_EQ(endCodes, (QList<int>{0, 0, 0}));
}

// While a form holds the logbook, the close request is refused and nothing ends. Once the form is
// released, closing ends with 0.
TEST_F(ZivadaTest, TheCloseButtonOfTheHeldLogbookBringsTheFormForwardAndEndsNothing)
{
    Zivada &window = openLogbook();
    QWidget form;
    form.show();
    windows.holdingForm = &form;

    EXPECT_FALSE(window.close());
    EXPECT_TRUE(endCodes.isEmpty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(form.isVisible());

    windows.holdingForm = nullptr;
    window.close();
    EXPECT_EQ(endCodes, QList<int>{0});
}

// A right-click on a flight's Num cell chooses that flight, as a left click does, before the
// menu pops up: its commands then act on the flight under the pointer. Anywhere else the choice
// stays as it was.
TEST_F(ZivadaTest, RightClickChoosesTheFlightUnderThePointerOnlyOnItsNum)
{
    // Row 0 is Num 2 and row 1 is Num 1.
    folder.addFlight(QDate(2025, 1, 1), "F-HABC", "C152", "Club", 45, "D");
    folder.addFlight(QDate(2025, 1, 2), "F-HABC", "C152", "Club", 45, "D");
    Zivada &window = openLogbook();
    QHeaderView *header = window.grid()->horizontalHeader();
    auto *menu = window.findChild<QMenu *>("MNU_Edition");
    // Each place gives where the right button is pressed, on which widget, and which cell must be
    // current afterwards.
    const struct
    {
        const char *place;
        QWidget *surface;
        QPoint point;
        QModelIndex chosen;
    } places[] = {
        {"another flight's type", window.grid()->viewport(),
         window.grid()->visualRect(index(1, 3)).center(), index(0, 0)},
        {"the header row", header->viewport(),
         QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2), index(0, 0)},
        {"another flight's Num", window.grid()->viewport(),
         window.grid()->visualRect(index(1, 0)).center(), index(1, 0)},
    };
    // Each round first chooses row 0 with a left click. A right press off a Num must leave row 0
    // current, while one on row 1's Num must move the choice there.
    for (const auto &place : places) {
        SCOPED_TRACE(place.place);
        clickCell(0, 0);
        QTest::mousePress(place.surface, Qt::RightButton, {}, place.point);
        EXPECT_TRUE(menu->isVisible());
        // The menu is hidden before the next round, so it never starts with a popup already open.
        menu->hide();
        EXPECT_EQ(window.grid()->currentIndex(), place.chosen);
        EXPECT_EQ(place.chosen.data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
    }

    // The last place chose row 1, whose Num is 1, so the delete prompt names flight 1.
    recorder.answerNext(MsgAnswer::No);
    editItem(3)->trigger();
    EXPECT_EQ(recorder.events().last(), "box:Voulez-vous vraiment supprimer l'enregistrement  1 ?");
}

// The grid from the keyboard alone: Space or Return on a Num cell chooses its flight, Return on
// the chosen flight opens it, and the Menu key or Shift+F10 pops the Edition menu under the
// current cell, for its flight when it is on its Num.
TEST_F(ZivadaTest, TheKeyboardChoosesOpensAndPopsTheMenuForTheCurrentFlight)
{
    // Rows 0, 1 and 2 hold Nums 3, 2 and 1.
    for (int day = 1; day <= 3; ++day)
        folder.addFlight(QDate(2025, 1, day), "F-HABC", "C152", "Club", 45, "D");
    Zivada &window = openLogbook();
    QTableView *grid = window.grid();
    auto *menu = window.findChild<QMenu *>("MNU_Edition");
    grid->setFocus();
    grid->setCurrentIndex(index(0, 1));

    // The current cell is a date, so Return chooses nothing.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_FALSE(editItem(0)->isEnabled()) << "a date cell chooses nothing";
    QTest::keyClick(grid, Qt::Key_Left);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
    EXPECT_TRUE(editItem(0)->isEnabled());
    // Down moves to row 1's Num. The first Return chooses flight 2 and the second opens it.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(windows.opened.isEmpty()) << "the first Return only chooses flight 2";
    EXPECT_EQ(index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(windows.opened, QStringList({"Modif 2"}));

    // Shift+F10 and a keyboard-reason context menu event, which is what the Menu key produces,
    // must both pop the Edition menu.
    const std::function<void()> menuKeys[] = {
        [grid] { QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier); },
        [grid] {
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
            QApplication::sendEvent(grid, &menuKey);
        },
    };
    // Each press is preceded by Down. The first takes the cell from row 1 to row 2; the second
    // stays on row 2, the last row, so flight 1 ends chosen.
    for (const auto &pressMenuKey : menuKeys) {
        QTest::keyClick(grid, Qt::Key_Down);
        pressMenuKey();
        ASSERT_TRUE(menu->isVisible());
        menu->hide();
    }
    EXPECT_EQ(grid->currentIndex(), index(2, 0));
    recorder.answerNext(MsgAnswer::No);
    editItem(3)->trigger();
    EXPECT_EQ(recorder.events().last(), "box:Voulez-vous vraiment supprimer l'enregistrement  1 ?");
}

// The desktop's keys for the items that have one (Quitter's, Ctrl+Q, is the X11 desktops' and
// is tried on the real display), and the toolbar's commands in a menu of their own so the
// keyboard reaches them.
TEST_F(ZivadaTest, StandardKeysAndTheOutilsMenuReachEveryCommand)
{
    // The library named by the build's ORVANE_LIBRARY is copied into the program folder. With it
    // there, these tests expect a calculator control.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVANE_LIBRARY), folder.path() + "/Orvane.so"));
    folder.addFlight(QDate(2025, 1, 2), "F-HABC", "C152", "Club", 45, "D");
    Zivada &window = openLogbook();
    window.activateWindow();
    // Shortcuts are matched only for the active window, so the keys below would go unheard before
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.grid()->setFocus();

    // Ctrl+N records "Ajout", and F1 must show the child widget named "Aide".
    QTest::keyClick(window.grid(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(windows.opened, QStringList({"Ajout"}));
    QTest::keyClick(window.grid(), Qt::Key_F1);
    auto *guide = window.findChild<QWidget *>("Aide");
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    guide->close();

    auto *tools = window.findChild<QMenu *>("MNU_Outils");
    const QList<QAction *> menus = window.menuBar()->actions();
    // The bar holds four menus, and Outils is the third, after Edition.
    ASSERT_EQ(menus.size(), 4);
    EXPECT_EQ(menus[2]->menu(), tools) << "after Edition";
    QStringList captions;
    for (QAction *item : tools->actions())
        captions << item->text();
    EXPECT_EQ(captions, QStringList({"&Graphiques et heures de vol", "Calcul d'&heures",
                                     "&Calculatrice", "&Avions"}));
    windows.opened.clear();
    // Four actions give three recorded windows plus the calculator control shown.
    for (QAction *item : tools->actions())
        item->trigger();
    EXPECT_EQ(windows.opened, QStringList({"Heures", "Calcul", "Avions"}));
    EXPECT_TRUE(window.calculatorControlVisible());
}

// Numbers stand against the right edge of their cells, where a reader compares them.
TEST_F(ZivadaTest, NumAndDureeAreRightAligned)
{
    folder.addFlight(QDate(2025, 1, 2), "F-HABC", "C152", "Club", 45, "D");
    Zivada &window = openLogbook();
    QTableView *grid = window.grid();
    // The first and last columns of ink in a cell.
    const auto inkSpan = [grid](const QModelIndex &cell) {
        const QImage image = grid->viewport()->grab(grid->visualRect(cell)).toImage();
        // With no ink, the gaps come back as width and width, so either comparison below fails.
        int first = image.width(), last = -1;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (qGray(image.pixel(x, y)) < 128) {
                    first = std::min(first, x);
                    last = x;
                }
            }
        }
        return std::pair(first, image.width() - 1 - last);
    };
    // Num and Durée must leave less room on the right; the registration in column 2 must leave
    // less on the left.
    for (int column : {0, 5}) {
        const auto [leftGap, rightGap] = inkSpan(index(0, column));
        EXPECT_LT(rightGap, leftGap) << "column " << column;
    }
    const auto [leftGap, rightGap] = inkSpan(index(0, 2));
    EXPECT_LT(leftGap, rightGap) << "the registration stays on the left";
}

TEST_F(ZivadaTest, TabGoesFromTheToolbarToTheStatusBarTheTwoControlsAndTheGrid)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVANE_LIBRARY), folder.path() + "/Orvane.so"));
    Zivada &window = openLogbook();
    ASSERT_NE(window.calculatorControl(), nullptr);
    // The expected order in which Tab reaches these widgets; any others in the chain are ignored.
    const QStringList named{"Toolbar", "StatusBar", "QelCbDate", "QelCbCalc", "MSFlexGrid1"};
    QWidget *first = window.findChild<QWidget *>("Toolbar");
    QStringList order{first->objectName()};
    // Walks the focus chain once around, back to the toolbar, keeping each named widget at its
    // first appearance.
    for (QWidget *w = first->nextInFocusChain(); w != first; w = w->nextInFocusChain()) {
        if (named.contains(w->objectName()) && !order.contains(w->objectName()))
            order << w->objectName();
    }
    EXPECT_EQ(order, named);
}

TEST_F(ZivadaTest, DoubleClickOnAnyCellOfAFlightOpensThatFlightInModifier)
{
    for (int day = 1; day <= 3; ++day)
        folder.addFlight(QDate(2025, 1, day), "F-HABC", "C152", "Club", 45, "D");
    openLogbook();
    QTableView *grid = logbook->grid();
    // As the platform sends it: a click, then the second press as a double-click.
    const QPoint typeCell = grid->visualRect(index(1, 3)).center();
    // A lone double-click event would skip the press the platform sends first, so a click comes
    // before it. Row 1 is Num 2, so "Modif 2" opens and its Num turns cyan.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, typeCell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, typeCell);
    EXPECT_EQ(windows.opened, QStringList({"Modif 2"}));
    EXPECT_EQ(index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
}

TEST_F(ZivadaTest, DeleteKeyOnAnyCellAsksTheSameQuestionForThatFlightAndTheTotalsFollow)
{
    // 45 + 80 = 125 minutes. QTRY_COMPARE keeps retrying because the totals label may update only
    // after events are processed.
    folder.addFlight(QDate(2025, 1, 1), "F-HABC", "C152", "Club", 45, "D");
    folder.addFlight(QDate(2025, 1, 2), "F-HABC", "C152", "Club", 80, "S");
    openLogbook();
    auto *totals = logbook->statusBar()->findChild<QLabel *>("StatusBarTotals");
    ASSERT_NE(totals, nullptr);
    QTRY_COMPARE(totals->text(), FlightTotalsPanel::text(2, 125));

    // The company cell of row 0, Num 2, is the flight that Delete must name.
    clickCell(0, 4);
    recorder.answerNext(MsgAnswer::No);
    QTest::keyClick(logbook->grid(), Qt::Key_Delete);
    EXPECT_EQ(recorder.events(),
              QStringList({"sound:supprime.wav",
                           "box:Voulez-vous vraiment supprimer l'enregistrement  2 ?"}));
    EXPECT_EQ(folder.rows("SELECT Num FROM Tbl_Vols").size(), 2);

    // Yes removes Num 2, leaving one flight of 45 minutes.
    recorder.answerNext(MsgAnswer::Yes);
    QTest::keyClick(logbook->grid(), Qt::Key_Delete);
    EXPECT_EQ(folder.rows("SELECT Num FROM Tbl_Vols"), QVector<QVariantList>({{1}}));
    QTRY_COMPARE(totals->text(), FlightTotalsPanel::text(1, 45));

    // A bulk change (a restore, an import) shows once the grid has read every flight again.
    store->addFlights({{QDate(2025, 2, 1), "F-HABC", "C152", "Club", qint64(600), "S", ""}});
    // 45 + 600 = 645 minutes.
    QTRY_COMPARE(totals->text(), FlightTotalsPanel::text(2, 645));
}

// A Shift+click on a second Num selects every flight between the two and counts them; the
// Edition commands, which act on one flight, wait for a flight chosen by itself again.
TEST_F(ZivadaTest, ShiftClickSelectsARangeCountsItAndCopiesIt)
{
    // Durations of 20, 40, 60 and 80 minutes total 200. Rows run newest first, so row 0 is Num 4
    // with 80 minutes and row 3 is Num 1 with 20.
    for (int day = 1; day <= 4; ++day)
        folder.addFlight(QDate(2025, 1, day), "F-HABC", "C152", "Club", 20 * day, "D", "Local");
    openLogbook();
    auto *totals = logbook->statusBar()->findChild<QLabel *>("StatusBarTotals");
    QTRY_COMPARE(totals->text(), FlightTotalsPanel::text(4, 200));
    QTableView *grid = logbook->grid();
    const auto shiftClick = [grid](const QModelIndex &cell) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          grid->visualRect(cell).center());
    };
    // Sorted so the comparison does not depend on the order in which the rows were selected.
    const auto selectedRows = [grid] {
        QList<int> rows;
        for (const QModelIndex &row : grid->selectionModel()->selectedRows())
            rows << row.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    };

    // Row 2 is the anchor. Shift+click on row 0 selects rows 0 to 2: 80 + 60 + 40 = 180 minutes.
    clickCell(2, 0);
    shiftClick(index(0, 0));
    EXPECT_EQ(selectedRows(), QList<int>({0, 1, 2}));
    EXPECT_EQ(totals->text(), FlightTotalsPanel::selectionText(3, 80 + 60 + 40));
    EXPECT_FALSE(editItem(0)->isEnabled());
    EXPECT_FALSE(editItem(3)->isEnabled());
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_TRUE(recorder.events().isEmpty()) << "Delete deletes no flight of a range";

    // Cleared first, so text from an earlier copy cannot pass the checks.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    // The copied text ends with a newline, so splitting a header plus three flights gives five
    // parts, the last one empty. lines[3] is row 2, Num 2.
    ASSERT_EQ(lines.size(), 5) << "a header, three flights and the last line's end";
    EXPECT_EQ(lines[0], "Num\tDate\tAvion\tType\tSociété\tDurée\tVol\tCommentaires");
    EXPECT_EQ(lines[1], "4\t04/01/2025\tF-HABC\tC152\tClub\t80\tD\tLocal");
    EXPECT_EQ(lines[3], "2\t02/01/2025\tF-HABC\tC152\tClub\t40\tD\tLocal");

    // From the same start again, downwards; then a plain click lets the range go.
    shiftClick(index(3, 0));
    EXPECT_EQ(selectedRows(), QList<int>({2, 3}));
    EXPECT_EQ(totals->text(), FlightTotalsPanel::selectionText(2, 40 + 20));
    // A plain click drops the range and the totals return to all flights. Row 3 alone is chosen,
    // and copying it gives a header plus one flight: two newlines.
    clickCell(3, 0);
    EXPECT_TRUE(selectedRows().isEmpty());
    EXPECT_EQ(totals->text(), FlightTotalsPanel::text(4, 200));
    EXPECT_TRUE(editItem(0)->isEnabled());
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().count('\n'), 2) << "the chosen flight";

    // A Shift+click with no flight chosen, or off the Num column, is a plain click.
    clickCell(1, 2);
    shiftClick(index(0, 2));
    EXPECT_TRUE(selectedRows().isEmpty());
    EXPECT_FALSE(editItem(0)->isEnabled());
}

// Ctrl+F opens the bar; the grid and the status bar follow the words typed, the Edition
// commands act on the flights shown, and Esc shows every flight again.
TEST_F(ZivadaTest, SearchShowsTheFlightsFoundAndEscShowsAllAgain)
{
    // 75 + 45 + 30 = 150 minutes.
    folder.addFlight(QDate(2021, 3, 5), "F-GKLM", "DR400", "Aéroclub d'Épinal", 75, "S");
    folder.addFlight(QDate(2021, 4, 1), "F-HABC", "C152", "Club", 45, "D");
    folder.addFlight(QDate(2022, 1, 2), "F-GKLM", "DR400", "Club", 30, "S");
    Zivada &window = openLogbook();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto *totals = logbook->statusBar()->findChild<QLabel *>("StatusBarTotals");
    QTRY_COMPARE(totals->text(), FlightTotalsPanel::text(3, 150));
    window.grid()->setFocus();

    QTest::keyClick(window.grid(), Qt::Key_F, Qt::ControlModifier);
    auto *box = window.findChild<QLineEdit *>("Rechercher");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->accessibleName(), "Rechercher");
    // Lower-case "gklm" finds the two F-GKLM flights: 2 of 3, 75 + 30 = 105 minutes.
    QTest::keyClicks(box, "gklm");
    ASSERT_EQ(window.grid()->model()->rowCount(), 2);
    EXPECT_EQ(totals->text(), FlightTotalsPanel::searchText(2, 3, 105));
    // A second word narrows the search to flights that match both, leaving the first flight added,
    // Num 1, with 75 minutes.
    QTest::keyClicks(box, " 2021");
    ASSERT_EQ(window.grid()->model()->rowCount(), 1);
    EXPECT_EQ(totals->text(), FlightTotalsPanel::searchText(1, 3, 75));

    clickCell(0, 0);
    editItem(0)->trigger();
    EXPECT_EQ(windows.opened, QStringList({"Modif 1"}));
    // A flight changed so that the search no longer finds it leaves the view.
    store->updateFlight(1, {QDate(2020, 3, 5), "F-GKLM", "DR400", "Club", qint64(75), "S", ""});
    EXPECT_EQ(window.grid()->model()->rowCount(), 0);
    EXPECT_EQ(totals->text(), FlightTotalsPanel::searchText(0, 3, 0));

    // Esc hides the bar and brings all three flights and the full totals back. A new Ctrl+F starts
    // with an empty box.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(window.grid()->model()->rowCount(), 3);
    EXPECT_EQ(totals->text(), FlightTotalsPanel::text(3, 150));
    QTest::keyClick(window.grid(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(box->text().isEmpty()) << "a new search starts empty";
}

TEST(FlightTotalsText, SaysFlightsAndHoursInFrench)
{
    // U+202F, the narrow no-break space, separates thousands: 1234 shows as "1", the space, "234".
    const QString thin(QChar(0x202F));
    // flights, total minutes, and the minutes among them carried from earlier logbooks. 0 and 1
    // take "vol"; 2 and up take "vols".
    const struct
    {
        qint64 flights, minutes, carried;
        QString text;
    } cases[] = {
        {0, 0, 0, "0 vol · 0 h 00 min"},
        {1, 59, 0, "1 vol · 0 h 59 min"},
        {2, 60, 0, "2 vols · 1 h 00 min"},
        {1234, 2345 * 60 + 7, 0, "1" + thin + "234 vols · 2" + thin + "345 h 07 min"},
        // The total counts the hours carried from earlier logbooks and says how many they are.
        {1234, 2195 * 60 + 7, 150 * 60,
         "1" + thin + "234 vols · 2" + thin + "345 h 07 min, dont 150 h 00 min antérieures"},
        {0, 0, 1234 * 60 + 5,
         "0 vol · 1" + thin + "234 h 05 min, dont 1" + thin + "234 h 05 min antérieures"},
    };
    // The flight count names the failing case.
    for (const auto &c : cases)
        EXPECT_EQ(FlightTotalsPanel::text(c.flights, c.minutes, c.carried), c.text) << c.flights;
    // The two-argument form must equal the form with no carried minutes.
    EXPECT_EQ(FlightTotalsPanel::text(2, 60), FlightTotalsPanel::text(2, 60, 0));

    // Found flights, flights in the logbook, then found minutes: 18 × 60 + 30 gives "18 h 30 min".
    EXPECT_EQ(FlightTotalsPanel::searchText(12, 1234, 18 * 60 + 30),
              "12 vols sur 1" + thin + "234 · 18 h 30 min");
    EXPECT_EQ(FlightTotalsPanel::searchText(1, 2, 5), "1 vol sur 2 · 0 h 05 min");
    EXPECT_EQ(FlightTotalsPanel::searchText(0, 2, 0), "0 vol sur 2 · 0 h 00 min");
    EXPECT_EQ(FlightTotalsPanel::selectionText(20, 31 * 60 + 5),
              "Sélection : 20 vols · 31 h 05 min");
    EXPECT_EQ(FlightTotalsPanel::selectionText(1500, 2345 * 60),
              "Sélection : 1" + thin + "500 vols · 2" + thin + "345 h 00 min");
}

// The first start keeps the design's proportions at no less than its size, centred on the
// screen; the comments take the room the window gains; a later start gives back the user's size
// and the widths of the other columns.
TEST_F(ZivadaTest, WindowFitsTheScreenGrowsWithItsCommentsAndComesBack)
{
    // clientHeight leaves out the menu bar, so the ratio checked is that of the area below it.
    // 9450 / 5970 is about 1.583, within 0.01.
    openLogbook();
    const QRect screen = logbook->screen()->availableGeometry();
    const int clientHeight = logbook->height() - logbook->menuBar()->height();
    EXPECT_GE(logbook->width(), 630);
    EXPECT_NEAR(double(logbook->width()) / clientHeight, 9450.0 / 5970, 0.01);
    EXPECT_TRUE(screen.contains(logbook->geometry()));
    // Centred, but for the frame the window manager adds.
    EXPECT_LE((logbook->frameGeometry().center() - screen.center()).manhattanLength(), 8);
    EXPECT_TRUE(logbook->windowFlags() & Qt::WindowMaximizeButtonHint);

    QTableView *grid = logbook->grid();
    // The sum of every column's width, compared with the viewport to show the columns fill it
    // exactly.
    const auto columnsWidth = [grid] {
        int width = 0;
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            width += grid->columnWidth(column);
        return width;
    };
    logbook->resize(1000, logbook->height());
    EXPECT_EQ(columnsWidth(), grid->viewport()->width());
    // Scroll bar visibility can change after layout, so the code waits for it to hide.
    EXPECT_TRUE(QTest::qWaitFor([grid] { return !grid->horizontalScrollBar()->isVisible(); }));
    const int comments = grid->columnWidth(7);
    // 300 more pixels of window go wholly to the comments column.
    logbook->resize(1300, logbook->height());
    EXPECT_EQ(grid->columnWidth(7), comments + 300);

    // Widening the type column by 40 takes those 40 pixels from the comments: comments + 300 - 40
    // = comments + 260.
    grid->setColumnWidth(3, grid->columnWidth(3) + 40);
    const int type = grid->columnWidth(3);
    const int commentsLeft = grid->columnWidth(7);
    EXPECT_EQ(commentsLeft, comments + 260);
    const QSize shown = logbook->size();
    // Quitting through the File menu records code 0. The size and widths from this window are the
    // ones the next window must show.
    logbook->fileMenuClicked(2); // Quitter
    ASSERT_EQ(endCodes, QList<int>({0}));

    // The settings were cleared only when the test was built, so this second window reads what the
    // first one left.
    openLogbook();
    EXPECT_EQ(logbook->size(), shown);
    EXPECT_EQ(logbook->grid()->columnWidth(3), type);
    EXPECT_EQ(logbook->grid()->columnWidth(7), commentsLeft);
}
} // namespace
