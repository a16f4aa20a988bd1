// The grid's model while a search is open: the flights it shows follow the store's changes
// and stay what a fresh search of the same words would show.
#include "data/store/flightstore.h"
#include "logbook/flighttablemodel.h"
#include "tests/support/tempprogramfolder.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

namespace {
FlightRecord flightOn(const QDate &date, const QString &avion, qint64 minutes,
                      const QString &comment = QString())
{
    return {date,
            avion,
            QStringLiteral("DR400"),
            QStringLiteral("CLUB"),
            minutes,
            QStringLiteral("S"),
            comment};
}

class SearchModelTest : public testing::Test
{
protected:
    SearchModelTest()
    {
        // The four flights get Nums 1 to 4 in this order, so "gklm 2021" finds only 1 (March 2021)
        // and 3 (February 2021): 2 is on F-HABC and 4 is in 2020, and the lower-case "gklm" still
        // matches "F-GKLM".
        for (const auto &[date, avion] : {std::pair{QDate(2021, 3, 1), "F-GKLM"},
                                          {QDate(2021, 1, 1), "F-HABC"},
                                          {QDate(2021, 2, 1), "F-GKLM"},
                                          {QDate(2020, 6, 1), "F-GKLM"}})
            store.addFlight(flightOn(date, QString::fromLatin1(avion), 30));
        // The search is opened before its words are set, and every test starts from this searching
        // model.
        model.openSearch();
        model.setSearch(QStringLiteral("gklm 2021"));
    }

    // Collects the Num of each row from top to bottom, and checks on the way that the text in
    // column 0 agrees with numAt for that row.
    static QList<qint64> rowsOf(const FlightTableModel &shown)
    {
        QList<qint64> nums;
        for (int row = 0; row < shown.rowCount(); ++row) {
            EXPECT_EQ(shown.index(row, 0).data().toLongLong(), shown.numAt(row));
            nums << shown.numAt(row);
        }
        return nums;
    }

    // What a search of the same words opened now shows.
    QList<qint64> freshRows(const QString &typed)
    {
        // A new model on the same store knows nothing of the changes the fixture's model has
        // followed, so its rows come from the store's present state alone.
        FlightTableModel fresh(store);
        fresh.openSearch();
        fresh.setSearch(typed);
        return rowsOf(fresh);
    }

    // Members are built in declaration order: the folder gives the database path, the store opens
    // it, and the model reads the store, so these three must stay in this order.
    TempProgramFolder folder;
    FlightStore store{folder.databasePath()};
    FlightTableModel model{store};
};

TEST_F(SearchModelTest, ShowsTheFlightsFoundNewestFirstWithTheirTotal)
{
    // Newest first, flight 1 (March) sits above flight 3 (February), while shownNums lists them
    // the other way; the total is 2 flights of 30 minutes each, 60 minutes.
    EXPECT_EQ(rowsOf(model), QList<qint64>({1, 3}));
    EXPECT_EQ(model.shownNums(), std::vector<qint64>({3, 1})) << "oldest first";
    EXPECT_EQ(model.shownTotal().flights, 2);
    EXPECT_EQ(model.shownTotal().minutes, 60);
    EXPECT_EQ(model.rowOf(1), 0);
    EXPECT_EQ(model.rowOf(2), -1) << "not shown";
    // Row 1 is flight 3, and column 1 shows its date as day/month/year.
    EXPECT_EQ(model.index(1, 1).data().toString(), "01/02/2021");

    // With no words every flight shows, newest first: 1 (2021-03), 3 (2021-02), 2 (2021-01), 4
    // (2020-06); closing the search keeps that order.
    model.setSearch(QString());
    EXPECT_EQ(rowsOf(model), QList<qint64>({1, 3, 2, 4}));
    model.closeSearch();
    EXPECT_FALSE(model.isSearching());
    EXPECT_EQ(rowsOf(model), QList<qint64>({1, 3, 2, 4}));
}

// Each change moves only its own row, in or out of the view, and the view ends as a fresh
// search shows it, for the flights shown and for those the search does not find.
TEST_F(SearchModelTest, FollowsFlightsAddedChangedAndRemoved)
{
    // These spies count resets and row moves; the changes must arrive row by row, without a single
    // reset.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    const QString words = QStringLiteral("gklm 2021");
    // New flights take Nums 5 and 6. Each step pairs a change to the store with the Nums expected
    // afterwards, newest first.
    const struct
    {
        const char *what;
        std::function<void()> change;
        QList<qint64> shown;
    } steps[] = {
        {"a flight found joins at its date",
         [&] { store.addFlight(flightOn(QDate(2021, 2, 15), "F-GKLM", 40)); },
         {1, 5, 3}},
        {"a flight not found stays out",
         [&] { store.addFlight(flightOn(QDate(2021, 2, 20), "F-HABC", 40)); },
         {1, 5, 3}},
        {"a flight changed to be found joins",
         [&] { store.updateFlight(2, flightOn(QDate(2021, 4, 1), "F-GKLM", 10)); },
         {2, 1, 5, 3}},
        {"a flight changed not to be found leaves",
         [&] { store.updateFlight(5, flightOn(QDate(2021, 2, 15), "F-HABC", 40)); },
         {2, 1, 3}},
        {"a flight changed and still found moves",
         [&] { store.updateFlight(3, flightOn(QDate(2021, 5, 1), "F-GKLM", 30)); },
         {3, 2, 1}},
        {"a flight not shown is removed", [&] { store.removeFlight(6); }, {3, 2, 1}},
        {"a flight shown is removed", [&] { store.removeFlight(2); }, {3, 1}},
    };
    for (const auto &step : steps) {
        step.change();
        EXPECT_EQ(rowsOf(model), step.shown) << step.what;
        EXPECT_EQ(freshRows(words), step.shown) << step.what;
    }
    EXPECT_EQ(resets.size(), 0);
    // Insertions come from step 1, step 3 and the move in step 5; removals come from step 4, the
    // move in step 5 and step 7. A move therefore counts as one removal and one insertion.
    EXPECT_EQ(inserted.size(), 3);
    EXPECT_EQ(removed.size(), 3);

    // Flights the search did not show kept their places: every flight shows where it should.
    model.setSearch(QString());
    // Flight 4 and flight 5, which is now on F-HABC, stayed hidden through the changes, and they
    // come back in the places a fresh unfiltered view gives them.
    EXPECT_EQ(rowsOf(model), freshRows(QString()));
    EXPECT_EQ(model.shownTotal().minutes, store.total().minutes);
}

TEST_F(SearchModelTest, CountsAndCopiesARangeOfRows)
{
    model.setSearch(QString());
    // Flight 2 gets a null company and a comment holding a tab and a newline; flight 3 gets a
    // company text that begins with "=".
    store.updateFlight(2, {QDate(2021, 1, 1), "F-HABC", "C152", QVariant(), qint64(45), "D",
                           "Vent\tfort\nrafales"});
    store.updateFlight(
        3, {QDate(2021, 2, 1), "F-GKLM", "DR400", "=HYPERLINK(1)", qint64(30), "S", QVariant()});
    // Both flights keep their dates, so the order 1, 3, 2, 4 does not change.
    EXPECT_EQ(rowsOf(model), QList<qint64>({1, 3, 2, 4}));
    // Rows 1 to 2 inclusive are flights 3 and 2: 30 + 45 = 75 minutes.
    EXPECT_EQ(model.rowsTotal(1, 2).flights, 2);
    EXPECT_EQ(model.rowsTotal(1, 2).minutes, 75);
    // The header line comes first. A cell starting with "=" is prefixed with an apostrophe, the
    // tab and newline in the comment become spaces, and null cells are left empty.
    EXPECT_EQ(model.rowsText(1, 2), "Num\tDate\tAvion\tType\tSociété\tDurée\tVol\tCommentaires\n"
                                    "3\t01/02/2021\tF-GKLM\tDR400\t'=HYPERLINK(1)\t30\tS\t\n"
                                    "2\t01/01/2021\tF-HABC\tC152\t\t45\tD\tVent fort rafales\n");

    model.closeSearch();
    EXPECT_EQ(model.rowsTotal(1, 2).minutes, 75) << "counted by the store";
    // Rows 0 to 3 cover all four flights.
    EXPECT_EQ(model.rowsTotal(0, 3).flights, 4);
}
} // namespace
