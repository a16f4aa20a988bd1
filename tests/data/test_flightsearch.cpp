// The search's words against a small logbook read through the store: what each typed text
// finds, accents, case and dates included.
#include "data/store/flightsearch.h"
#include "data/store/flightstore.h"
#include "tests/support/tempprogramfolder.h"

#include <gtest/gtest.h>

namespace {
// Fills a fresh logbook with six flights that differ in accents, case, Null fields and the way
// their dates are written, then checks what FlightSearch finds among them. The found helper builds
// one FlightSearch from the typed text and reads every search row from the store. It keeps the Num
// of each row whose joined text and date key the search accepts. The test then compares those
// Nums, case by case, with what each text should find.
class FlightSearchTest : public testing::Test
{
protected:
    // Rows go in through the folder, not the store, so they keep raw values. Flight 4 has a
    // lower-case registration and a 2021 comment on a 2022 date. Flight 5 keeps its date as
    // day/month/year text, which no date or year word reaches. Flight 6 is Null in every field, so
    // only a search with no word finds it.
    FlightSearchTest()
    {
        const QString insert = QStringLiteral(
            "INSERT INTO Tbl_Vols (Num, Date, Avion, Type, \"Société\", \"Durée\", Vol, "
            "Commentaires) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        const QVariant null;
        folder.exec(insert, {1, "2021-03-05", "F-GKLM", "DR400", "Aéroclub d'Épinal", 60, "S",
                             "Navigation ÉPINAL–Nancy"});
        folder.exec(insert, {2, "2021-03-15", "F-HABC", "C152", "CLUB", 45, "D", "Tours de piste"});
        folder.exec(insert, {3, "2020-12-31", "F-GKLM", "DR400", null, 30, "S", null});
        folder.exec(insert,
                    {4, "2022-01-05", "f-gklm", "PA28", "ÉCOLE", 50, "S", "Vent fort 2021"});
        folder.exec(insert, {5, "05/03/2021", "F-HABC", "C152", "CLUB", 20, "S", "Cœur"});
        folder.exec(insert, {6, null, null, null, null, null, null, null});
    }

    // The Nums every word of `typed` finds, in the order of their numbers.
    QList<qint64> found(const QString &typed)
    {
        // The rows are read on each call, after the search is built, so any change a test makes to
        // the file beforehand shows.
        const FlightSearch search(typed);
        const FlightSearchRows rows = store.flightSearchRows();
        QList<qint64> nums;
        for (size_t row = 0; row < rows.size(); ++row) {
            // Each row is tested on its text and its date key together, which lets a date word and
            // a plain word in one search meet different parts of the same row.
            if (search.matches(rows.text(row), rows.dateKey(row)))
                nums << rows.num(row);
        }
        return nums;
    }

    // Declared before the store so the logbook exists when the store opens it, and the store is
    // destroyed first.
    TempProgramFolder folder;
    FlightStore store{folder.databasePath()};
};

TEST_F(FlightSearchTest, EveryWordMustMatchAFieldOrTheDate)
{
    // What a search with no word finds: every flight, the all-Null one included.
    const QList<qint64> every{1, 2, 3, 4, 5, 6};
    // Worked cases: "2021" finds flight 4 only through its comment and never flight 5, whose date
    // is text. "dr400aeroclub" finds nothing because fields are not run together. "31/02/2021"
    // gives an empty result rather than an error.
    const struct
    {
        const char *why;
        QString typed;
        QList<qint64> nums;
    } cases[] = {
        {"no word finds every flight", "", every},
        {"spaces are no words", "  \t ", every},
        {"an accent alone is no word", QString(QChar(0x0301)), every},
        {"accents and case aside", "epinal", {1}},
        {"the word's own accents and case aside", "ÉPInal", {1}},
        {"in the owner as in the comments", "aeroclub", {1}},
        {"part of a registration, any case", "gklm", {1, 3, 4}},
        {"every word", "gklm dr400", {1, 3}},
        {"words of different flights find none", "gklm c152", {}},
        {"no word runs from one field into the next", "dr400aeroclub", {}},
        {"a ligature stays itself", "cœur", {5}},
        {"a year", "2021", {1, 2, 4}},
        {"a month", "03/2021", {1, 2}},
        {"a month of one digit", "3/2021", {1, 2}},
        {"a day, never a date stored otherwise", "05/03/2021", {1}},
        {"a day of one digit", "5/3/2021", {1}},
        {"the last day of a year", "31/12/2020", {3}},
        {"no such day", "31/02/2021", {}},
        {"no such month", "13/2021", {}},
        {"a date and a word", "piste 03/2021", {2}},
        {"punctuation belongs to the word", "d'epinal épinal–nancy", {1}},
    };
    // A failing case prints its reason and the text typed.
    for (const auto &c : cases)
        EXPECT_EQ(found(c.typed), c.nums) << c.why << ": " << c.typed.toStdString();
}

TEST_F(FlightSearchTest, RowsCountMinutesAsTheLogbookTotalDoes)
{
    // A text duration and a fractional one, so each row's minutes must read them as the store's
    // total does; the sums below count flight 5 as 15 and flight 3 as 12.5.
    folder.exec("UPDATE Tbl_Vols SET \"Durée\" = '15 min' WHERE Num = 5");
    folder.exec("UPDATE Tbl_Vols SET \"Durée\" = 12.5 WHERE Num = 3");
    const FlightSearchRows rows = store.flightSearchRows();
    double minutes = 0;
    for (size_t row = 0; row < rows.size(); ++row)
        minutes += rows.minutes(row);
    EXPECT_EQ(minutes, store.total().minutes);
    // Flight 6 counts as a flight though all its fields are Null; only the unknown 99 is left out.
    EXPECT_EQ(store.flightsTotal({1, 3, 5, 6, 99}).flights, 4) << "99 is no flight";
    EXPECT_EQ(store.flightsTotal({5, 3, 1}).minutes, 60 + 12.5 + 15);
    EXPECT_EQ(store.flightsTotal({}).flights, 0);

    // A Num with no flight still gives one row, with that Num, a text no word matches and zero
    // minutes.
    const FlightSearchRows gone = store.flightSearchRow(99);
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone.num(0), 99);
    EXPECT_FALSE(FlightSearch("a").matches(gone.text(0), gone.dateKey(0)));
    EXPECT_EQ(gone.minutes(0), 0);
}
} // namespace
