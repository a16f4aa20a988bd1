/*
 * Drives the statistics window through its named controls and checks what it shows. The checks
 * cover period totals filtered by kind and aircraft type, hours carried from earlier logbooks, the
 * hours-and-minutes format, the state it opens in, what screen readers hear, where focus goes, the
 * pointer while computing, and closing. Every test starts from StatsFixture's empty logbook with
 * today fixed, adds flights to the folder first, and only then opens the window, which reads the
 * logbook when built. A result is read back as the two result labels joined by " H ", so an
 * untouched window gives " H ". The parameterised suites share one set of flights through
 * MarchAndApril2006.
 */
#include "statsfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

namespace {
// Object name of the button that computes the total; every totals test clicks it after setting the
// period.
const QString calculer = QStringLiteral("Command_1");

struct PeriodCase
{
    const char *name;
    QDate from;
    QDate to;
    int option; // 0 every flight, 1 solo, 2 instruction
    // Empty when no type is picked, in which case the total covers every type.
    const char *type;
    // Expected text of the result labels as shownTotal joins them; minutes are written 0, not 00,
    // when no flight was counted at all.
    const char *shown;
};

// March and April 2006, with flights that a total must leave out: a type differing only in
// case or by a trailing space, a kind neither "S" nor "D", a Null type, and a Null kind as
// the last row of the period.
class MarchAndApril2006 : public StatsFixture
{
protected:
    void SetUp() override
    {
        StatsFixture::SetUp();
        // These aircraft only fill the type list with the four types. Their registrations, such as
        // F-GC172, belong to no flight, and each flight carries its own type.
        for (const char *type : {"C172", "c172", "C172 ", "PA28"})
            folder.addAircraft(QStringLiteral("F-G%1").arg(type), QString::fromLatin1(type),
                               QStringLiteral("CLUB"));
        // The day before March, long enough at 1000 minutes that including it by mistake would
        // show at once in the March totals.
        folder.addFlight(QDate(2006, 2, 28), "F-GAAA", "C172", "CLUB", 1000, "S");
        // March sums to 95 + 40 + 7 = 142 minutes, 2 H 22; solo alone is 102, 1 H 42, and
        // instruction 40.
        folder.addFlight(QDate(2006, 3, 1), "F-GAAA", "C172", "CLUB", 95, "S");
        folder.addFlight(QDate(2006, 3, 15), "F-GAAA", "C172", "CLUB", 40, "D");
        folder.addFlight(QDate(2006, 3, 31), "F-GBBB", "PA28", "CLUB", 7, "S");
        // With every kind chosen, April counts 30 + 45 + 20 = 95 minutes, 1 H 35; the Null type
        // and Null kind rows below add their 1000 and 500 minutes nowhere.
        folder.addFlight(QDate(2006, 4, 1), "F-GCCC", "c172", "CLUB", 30, "S");
        folder.addFlight(QDate(2006, 4, 2), "F-GDDD", "C172 ", "CLUB", 45, "D");
        // Kind X is counted when every kind is chosen, but neither by solo nor by instruction.
        folder.addFlight(QDate(2006, 4, 3), "F-GAAA", "C172", "CLUB", 20, "X");
        folder.addFlight(QDate(2006, 4, 4), "F-GAAA", QVariant(), "CLUB", 1000, "S");
        // A Null kind on the last row of April; the expected totals leave its 500 minutes out
        // under every option.
        folder.addFlight(QDate(2006, 4, 5), "F-GAAA", "C172", "CLUB", 500, QVariant());
    }
};

// Runs the same steps for each PeriodCase row below.
class PeriodTotals : public MarchAndApril2006, public testing::WithParamInterface<PeriodCase>
{
};

TEST_P(PeriodTotals, ShowsTheTotalOfTheFlightsCounted)
{
    const PeriodCase &check = GetParam();
    const auto window = openWindow();
    // Dates and option are set before the optional type pick, and the total is only computed on
    // the click.
    startDate(*window)->setValue(check.from);
    endDate(*window)->setValue(check.to);
    chooseOption(*window, check.option);
    // An empty C string leaves the type list unpicked, so no type filter applies.
    if (*check.type)
        pickType(*window, QString::fromLatin1(check.type));

    click(*window, calculer);

    EXPECT_EQ(shownTotal(*window), QString::fromUtf8(check.shown));
    // An empty record means the total was shown without any message box or other recorded event.
    EXPECT_TRUE(recorder.events().isEmpty()) << recorder.events().join('|').toStdString();
}

// In TypeComparedExactly, picking C172 in April finds only the 20-minute X flight, since c172 and
// "C172 " are other types. TypeAndKindCountingNothing gets 0 H 0 because that flight is not solo,
// and StartAfterEnd counts nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Heures, PeriodTotals,
    testing::Values(
        PeriodCase{"BothBoundsIncluded", {2006, 3, 1}, {2006, 3, 31}, 0, "", "2 H 22"},
        PeriodCase{"OneDayPeriod", {2006, 3, 31}, {2006, 3, 31}, 0, "", "0 H 07"},
        PeriodCase{"SoloOnly", {2006, 3, 1}, {2006, 3, 31}, 1, "", "1 H 42"},
        PeriodCase{"InstructionOnly", {2006, 3, 1}, {2006, 3, 31}, 2, "", "0 H 40"},
        PeriodCase{
            "EveryKindButNeverANullTypeOrKind", {2006, 4, 1}, {2006, 4, 30}, 0, "", "1 H 35"},
        PeriodCase{"SoloLeavesOtherKindsOut", {2006, 4, 1}, {2006, 4, 30}, 1, "", "0 H 30"},
        PeriodCase{"TypeComparedExactly", {2006, 4, 1}, {2006, 4, 30}, 0, "C172", "0 H 20"},
        PeriodCase{"TypeDifferingInCase", {2006, 4, 1}, {2006, 4, 30}, 0, "c172", "0 H 30"},
        PeriodCase{"TypeWithTrailingSpace", {2006, 4, 1}, {2006, 4, 30}, 2, "C172 ", "0 H 45"},
        PeriodCase{"TypeAndKindCountingNothing", {2006, 4, 1}, {2006, 4, 30}, 1, "C172", "0 H 0"},
        PeriodCase{"StartAfterEnd", {2006, 3, 31}, {2006, 3, 1}, 0, "", "0 H 0"},
        PeriodCase{"NoFlightInThePeriod", {2005, 1, 1}, {2005, 12, 31}, 0, "", "0 H 0"}),
    [](const testing::TestParamInfo<PeriodCase> &info) { return std::string(info.param.name); });

// Like PeriodCase, plus the text expected on the carried-hours line.
struct CarriedCase
{
    const char *name;
    QDate from;
    QDate to;
    int option;
    const char *type;
    const char *shown;
    const char *carriedLine; // empty when no line shows
};

// The same flights, and hours carried from earlier logbooks counted up to 28 February 2006:
// 150 h solo and 20 h 30 dual.
class CarriedHoursTotals : public MarchAndApril2006, public testing::WithParamInterface<CarriedCase>
{
protected:
    void SetUp() override
    {
        MarchAndApril2006::SetUp();
        // A separate store on the same file writes the carried hours before the window exists;
        // openWindow creates the window's own store later. 150 * 60 = 9000 minutes solo and 20 *
        // 60 + 30 = 1230 dual, 10230 in all.
        FlightStore(folder.databasePath())
            .setCarriedHours({150 * 60, 20 * 60 + 30, QDate(2006, 2, 28)});
    }
};

TEST_P(CarriedHoursTotals, AreAddedWhenThePeriodStartsByTheirDateOverEveryType)
{
    const CarriedCase &check = GetParam();
    const auto window = openWindow();
    startDate(*window)->setValue(check.from);
    endDate(*window)->setValue(check.to);
    chooseOption(*window, check.option);
    if (*check.type)
        pickType(*window, QString::fromLatin1(check.type));

    click(*window, calculer);

    EXPECT_EQ(shownTotal(*window), QString::fromUtf8(check.shown));
    // A hidden line counts as empty text, so rows expecting no line compare against an empty
    // string.
    const auto *line = control<QLabel>(*window, QStringLiteral("HeuresAnterieures"));
    EXPECT_EQ(line->isHidden() ? QString() : line->text(), QString::fromUtf8(check.carriedLine));
    // The line must fit inside the window rather than be pushed past its edge.
    EXPECT_TRUE(window->rect().contains(line->geometry()));
}

// From 1 February to 31 March with every kind: 1000 + 142 flown plus 10230 carried = 11372
// minutes, 189 H 32. Starting on 28 February still adds the carried hours, solo taking 9000 and
// dual 1230. A 2005 period adds all 10230 though it ends before their date. A start on 1 March, or
// any chosen type, adds none and hides the line.
INSTANTIATE_TEST_SUITE_P(
    Heures, CarriedHoursTotals,
    testing::Values(
        CarriedCase{"StartBeforeTheirDate",
                    {2006, 2, 1},
                    {2006, 3, 31},
                    0,
                    "",
                    "189 H 32",
                    "Heures antérieures incluses : 170 h 30"},
        CarriedCase{"StartOnTheirDateSolo",
                    {2006, 2, 28},
                    {2006, 3, 31},
                    1,
                    "",
                    "168 H 22",
                    "Heures antérieures incluses : 150 h 00"},
        CarriedCase{"StartOnTheirDateDual",
                    {2006, 2, 28},
                    {2006, 3, 31},
                    2,
                    "",
                    "21 H 10",
                    "Heures antérieures incluses : 20 h 30"},
        CarriedCase{"NoFlightInThePeriod",
                    {2005, 1, 1},
                    {2005, 12, 31},
                    0,
                    "",
                    "170 H 30",
                    "Heures antérieures incluses : 170 h 30"},
        CarriedCase{"StartAfterTheirDate", {2006, 3, 1}, {2006, 3, 31}, 0, "", "2 H 22", ""},
        CarriedCase{"OneTypeChosen", {2006, 2, 1}, {2006, 3, 31}, 0, "C172", "18 H 55", ""}),
    [](const testing::TestParamInfo<CarriedCase> &info) { return std::string(info.param.name); });

// Durations given per flight, with QVariant() standing for a Null duration.
struct DurationCase
{
    const char *name;
    std::vector<QVariant> minutes;
    const char *shown;
};

class DurationTotals : public StatsFixture, public testing::WithParamInterface<DurationCase>
{
};

TEST_P(DurationTotals, WritesHoursAndTwoDigitMinutes)
{
    // All flights fall on 1 May 2006, inside a period from 1 January to the end date the window
    // opens with, today.
    for (const QVariant &minutes : GetParam().minutes)
        folder.addFlight(QDate(2006, 5, 1), "F-GAAA", "C172", "CLUB", minutes, "S");
    const auto window = openWindow();
    startDate(*window)->setValue(QDate(2006, 1, 1));

    click(*window, calculer);

    EXPECT_EQ(shownTotal(*window), QString::fromLatin1(GetParam().shown));
}

// Minutes are padded to two digits whenever some flight was counted, even a Null one, so
// {QVariant()} shows 0 H 00, unlike the 0 H 0 of a period with no flight. 605 minutes is 10 hours
// and 5, shown 10 H 05; 5 × 20000 = 100000 minutes is 1666 H 40.
INSTANTIATE_TEST_SUITE_P(
    Heures, DurationTotals,
    testing::Values(DurationCase{"SixtyMinutes", {60}, "1 H 00"},
                    DurationCase{"FiftyNineMinutes", {59}, "0 H 59"},
                    DurationCase{"SixHundredFive", {605}, "10 H 05"},
                    DurationCase{"FlightsSummingToZero", {0, 0}, "0 H 00"},
                    DurationCase{"NullDurationCountsButAddsNothing", {QVariant(), 30}, "0 H 30"},
                    DurationCase{"OnlyANullDuration", {QVariant()}, "0 H 00"},
                    // Far past what 16 bits hold: 546 hours 7 minutes.
                    DurationCase{"CareerOfOneHundredThousandMinutes",
                                 {20000, 20000, 20000, 20000, 20000},
                                 "1666 H 40"}),
    [](const testing::TestParamInfo<DurationCase> &info) { return std::string(info.param.name); });

using HeuresWindow = StatsFixture;

TEST_F(HeuresWindow, OpensOnTheFirstStoredFlightWithADateAndToday)
{
    // Stored order is the order of Num, not of the dates; rows without a date are passed over.
    folder.exec(QStringLiteral("INSERT INTO Tbl_Vols (Date, \"Durée\") VALUES (NULL, 60)"));
    folder.exec(
        QStringLiteral("INSERT INTO Tbl_Vols (Date, \"Durée\") VALUES ('pas une date', 60)"));
    // Num order puts 2005-05-05 first even though 2001-01-01 is earlier, so the start date is 5
    // May 2005.
    folder.addFlight(QDate(2005, 5, 5), "F-GAAA", "C172", "CLUB", 60, "S");
    folder.addFlight(QDate(2001, 1, 1), "F-GAAA", "C172", "CLUB", 60, "S");
    folder.addFlight(QDate(2003, 3, 3), "F-GAAA", "C172", "CLUB", 60, "S");
    const auto window = openWindow();

    EXPECT_EQ(window->windowTitle(), QStringLiteral("Heures"));
    EXPECT_EQ(startDate(*window)->value(), QDate(2005, 5, 5));
    EXPECT_EQ(endDate(*window)->value(), QDate(2006, 6, 15));
    // The window opens on the option that counts every kind.
    EXPECT_TRUE(control<QRadioButton>(*window, QStringLiteral("Option_0"))->isChecked());
    // Before any computation both result labels are empty, leaving only the separator.
    EXPECT_EQ(shownTotal(*window), QStringLiteral(" H "));
}

TEST_F(HeuresWindow, ALogbookWithoutAnyDateStartsToday)
{
    // Only a Null date: no row qualifies, so the start falls back to today, as with no row at all.
    folder.exec(QStringLiteral("INSERT INTO Tbl_Vols (Date, \"Durée\") VALUES (NULL, 60)"));
    const auto window = openWindow();
    EXPECT_EQ(startDate(*window)->value(), QDate(2006, 6, 15));
}

TEST_F(HeuresWindow, AnEmptyLogbookStartsToday)
{
    const auto window = openWindow();
    EXPECT_EQ(startDate(*window)->value(), QDate(2006, 6, 15));
}

TEST_F(HeuresWindow, ListsEachTypeOnceSortedWithNoEntrySelected)
{
    // Eight aircraft with five distinct non-Null types: duplicates collapse and the Null type is
    // left out.
    for (const QVariant &type :
         {QVariant("PA28"), QVariant("C172"), QVariant("C172"), QVariant("c172"), QVariant("C172 "),
          QVariant(), QVariant("ATR42"), QVariant("PA28")})
        folder.addAircraft("F-GAAA", type, "CLUB");
    const auto window = openWindow();

    QStringList listed;
    for (int index = 0; index < typeList(*window)->count(); ++index)
        listed << typeList(*window)->itemText(index);
    // This is not plain code-point order, which would put c172 after PA28; here c172 sits just
    // before C172, and the trailing space keeps "C172 " apart.
    EXPECT_EQ(listed, (QStringList{"ATR42", "c172", "C172", "C172 ", "PA28"}));
    // No entry is chosen at first, so totals start unfiltered, and the list cannot take typed
    // text.
    EXPECT_EQ(typeList(*window)->currentIndex(), -1);
    EXPECT_TRUE(typeList(*window)->currentText().isEmpty());
    EXPECT_FALSE(typeList(*window)->isEditable());
}

TEST_F(HeuresWindow, WithoutAircraftTheListIsEmptyAndTotalsCoverEveryType)
{
    folder.addFlight(QDate(2006, 5, 1), "F-GAAA", "C172", "CLUB", 50, "S");
    folder.addFlight(QDate(2006, 5, 2), "F-GBBB", "PA28", "CLUB", 25, "D");
    const auto window = openWindow();
    startDate(*window)->setValue(QDate(2006, 1, 1));

    click(*window, calculer);

    EXPECT_EQ(typeList(*window)->count(), 0);
    // 50 + 25 = 75 minutes, 1 H 15: with no aircraft the list is empty and flights of both types
    // are counted.
    EXPECT_EQ(shownTotal(*window), QStringLiteral("1 H 15"));
}

TEST_F(HeuresWindow, ScreenReadersReadTheResultAsItsFigures)
{
    folder.addFlight(QDate(2006, 5, 1), "F-GAAA", "C172", "CLUB", 75, "S");
    const auto window = openWindow();
    startDate(*window)->setValue(QDate(2006, 1, 1));
    click(*window, calculer);

    for (const auto &[name, figure, caption] :
         {std::tuple{"HeuresR", "1", "Heures"}, std::tuple{"MinutesR", "15", "Minutes"}}) {
        QAccessibleInterface *result =
            QAccessible::queryAccessibleInterface(control<QLabel>(*window, QString(name)));
        // 75 minutes shows 1 and 15; screen readers get the bare figure as the label's name and
        // its caption as the description.
        EXPECT_EQ(result->text(QAccessible::Name), QString(figure)) << name;
        EXPECT_EQ(result->text(QAccessible::Description), QString(caption)) << name;
    }
}

TEST_F(HeuresWindow, OnlyAPickInTheTypeListClearsTheResult)
{
    folder.addAircraft("F-GAAA", "C172", "CLUB");
    folder.addFlight(QDate(2006, 5, 1), "F-GAAA", "C172", "CLUB", 50, "S");
    const auto window = openWindow();
    click(*window, calculer);
    ASSERT_EQ(shownTotal(*window), QStringLiteral("0 H 50"));

    startDate(*window)->setValue(QDate(2006, 5, 2));
    endDate(*window)->setValue(QDate(2006, 5, 3));
    chooseOption(*window, 2);
    // Changing dates and option after a computation leaves the old 0 H 50 on show; only a type
    // pick empties both labels.
    EXPECT_EQ(shownTotal(*window), QStringLiteral("0 H 50"));

    pickType(*window, QStringLiteral("C172"));
    EXPECT_EQ(shownTotal(*window), QStringLiteral(" H "));
}

TEST_F(HeuresWindow, NothingCountedSendsTheFocusToTheStartDate)
{
    folder.addFlight(QDate(2006, 5, 1), "F-GAAA", "C172", "CLUB", 50, "S");
    const auto window = openWindow();
    window->show();
    window->activateWindow();
    // Focus can only be checked on an active window, hence showing it and waiting.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto *calculate = control<QToolButton>(*window, calculer);
    calculate->setFocus();
    // Instruction alone counts nothing here, the only flight being solo.
    chooseOption(*window, 2);

    calculate->click();

    EXPECT_EQ(shownTotal(*window), QStringLiteral("0 H 0"));
    // The result is 0 H 0 and focus moves from the button to the start date.
    EXPECT_TRUE(startDate(*window)->hasFocus());
}

// Records the window's pointer each time it changes.
class CursorChanges : public QObject
{
public:
    explicit CursorChanges(QWidget &window)
        : mWindow(window)
    {
        // Filtering the window itself catches the CursorChange event Qt sends whenever its cursor
        // is set or unset.
        window.installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The shape is read from the window at the moment of the event, so it is the cursor just
        // set.
        if (event->type() == QEvent::CursorChange)
            shapes << mWindow.cursor().shape();
        // Returning false lets the window handle every event as usual.
        return false;
    }

    QList<Qt::CursorShape> shapes;

private:
    QWidget &mWindow;
};

TEST_F(HeuresWindow, ShowsTheHourglassWhileComputing)
{
    folder.addFlight(QDate(2006, 5, 1), "F-GAAA", "C172", "CLUB", 50, "S");
    const auto window = openWindow();
    CursorChanges pointer(*window);

    click(*window, calculer);

    // Exactly two changes are expected: the wait cursor set for the computation and the arrow put
    // back after it, which also stays the final shape.
    EXPECT_EQ(pointer.shapes, (QList<Qt::CursorShape>{Qt::WaitCursor, Qt::ArrowCursor}));
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(shownTotal(*window), QString("0 H 50"));
}

TEST_F(HeuresWindow, QuitterClosesTheWindow)
{
    const auto window = openWindow();
    window->show();
    // Command_0 is the quit button; after the click the shown window is hidden.
    click(*window, QStringLiteral("Command_0"));
    EXPECT_FALSE(window->isVisible());
}
} // namespace
