// The flight store against real logbook files: what it writes, what it says changed, and how
// a busy or replaced logbook shows.
#include "data/sqlite/engineerror.h"
#include "data/store/flightstore.h"
#include "shell/programfolder.h"
#include "tests/support/lockingprocess.h"
#include "tests/support/tempprogramfolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QFile>
#include <QSignalSpy>
#include <sqlite3.h>
#include <unistd.h>

namespace {
// Reads the flight table straight from the file, in Num order, so results are checked against what
// was written, not against the store's own reading.
const QString flightsInFile =
    QStringLiteral("SELECT Num, Date, Avion, Type, \"Société\", \"Durée\", Vol, Commentaires "
                   "FROM Tbl_Vols ORDER BY Num");
// Register rows in rowid order, the order the store's writes are checked against.
const QString aircraftInFile =
    QStringLiteral("SELECT rowid, Avion, Type_Avion, \"Société\" FROM Tbl_Avions ORDER BY rowid");

// A flight whose comment holds a comma, guillemets and accents, reused by most tests below.
const FlightRecord lesson{QDate(2024, 3, 15),
                          QStringLiteral("F-GKLM"),
                          QStringLiteral("DR400"),
                          QStringLiteral("CLUB"),
                          qint64(55),
                          QStringLiteral("D"),
                          QStringLiteral("Tours de piste, vent « fort »")};

class FlightStoreTest : public testing::Test
{
protected:
    TempProgramFolder folder;
    FlightStore store{folder.databasePath()};
};

// Two adds, one update and a double remove, checked both in the file and in the three signals.
TEST_F(FlightStoreTest, FlightsAreWrittenByNumAndEachChangeIsAnnounced)
{
    QSignalSpy added(&store, &FlightStore::flightAdded);
    QSignalSpy changed(&store, &FlightStore::flightChanged);
    QSignalSpy removed(&store, &FlightStore::flightRemoved);

    // Numbers are handed out in sequence: the second add gets the first's Num plus one.
    const qint64 first = store.addFlight(lesson);
    FlightRecord solo = lesson;
    solo.vol = QStringLiteral("S");
    solo.commentaires = QVariant(); // Null stays Null
    const qint64 second = store.addFlight(solo);
    EXPECT_EQ(second, first + 1);
    // Reading a flight back gives the same record, a Null comment included.
    EXPECT_EQ(store.flight(first), lesson);
    EXPECT_EQ(store.flight(second), solo);

    FlightRecord moved = lesson;
    moved.date = QDate(2025, 1, 2);
    moved.duree = qint64(70);
    store.updateFlight(first, moved);
    EXPECT_TRUE(store.removeFlight(second));
    // The second remove finds no row, returns false and announces nothing, so removed holds one
    // signal.
    EXPECT_FALSE(store.removeFlight(second)) << "a flight already gone is not removed twice";

    // Only the first flight remains, carrying the update's date as year-month-day text and its 70
    // minutes.
    EXPECT_EQ(folder.rows(flightsInFile),
              (QVector<QVariantList>{{first, "2025-01-02", "F-GKLM", "DR400", "CLUB", 70, "D",
                                      "Tours de piste, vent « fort »"}}));
    EXPECT_EQ(added.size(), 2);
    EXPECT_EQ(added.at(1).at(0).toLongLong(), second);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toLongLong(), first);
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(removed.at(0).at(0).toLongLong(), second);
}

// An import is one bulk add: every flight with a new Num, or none, then one announcement.
TEST_F(FlightStoreTest, BulkAddWritesEveryFlightOrNoneAndAnnouncesEverything)
{
    QList<FlightRecord> flights;
    for (const char *avion : {"F-AAAA", "F-BBBB", "F-CCCC"})
        flights << FlightRecord{QDate(2021, 1, 1), avion, "DR400", "CLUB", qint64(60), "S", ""};
    QSignalSpy everything(&store, &FlightStore::everythingChanged);

    // The trigger aborts the third insert, after the first two have gone in; an empty table
    // afterwards shows the bulk add kept none of them.
    folder.exec("CREATE TRIGGER refuse BEFORE INSERT ON Tbl_Vols WHEN NEW.Avion = 'F-CCCC' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(store.addFlights(flights), EngineError);
    EXPECT_TRUE(folder.rows(flightsInFile).isEmpty());
    EXPECT_EQ(everything.size(), 0);

    {
        // A second program holds an exclusive lock, so the bulk add must fail as busy and write
        // nothing.
        LockingProcess other(folder.databasePath(), "BEGIN EXCLUSIVE;");
        ASSERT_TRUE(other.holdsLock());
        try {
            store.addFlights(flights);
            ADD_FAILURE() << "imported into a locked logbook";
        } catch (const EngineError &error) {
            EXPECT_TRUE(error.isBusy());
        }
    }
    // Read after the block, once the other program's hold has ended.
    EXPECT_TRUE(folder.rows(flightsInFile).isEmpty());

    folder.exec("DROP TRIGGER refuse");
    // With the trigger gone, the same three flights take Nums 1 to 3 in list order, and only this
    // success is announced.
    store.addFlights(flights);
    EXPECT_EQ(folder.rows("SELECT Num, Avion FROM Tbl_Vols ORDER BY Num"),
              (QVector<QVariantList>{{1, "F-AAAA"}, {2, "F-BBBB"}, {3, "F-CCCC"}}));
    EXPECT_EQ(everything.size(), 1);
}

// A listener that cannot read the new row because another program just took the file: the
// flight is saved all the same, and the failure must not read as a busy save to try again.
TEST_F(FlightStoreTest, AListenerMeetingABusyFileDoesNotMakeTheSaveLookUnwritten)
{
    // The listener throws a busy error from inside the add's announcement, after the row is
    // written.
    QObject::connect(&store, &FlightStore::flightAdded, [](qint64) {
        throw EngineError(QStringLiteral("database is locked"), SQLITE_BUSY);
    });
    try {
        store.addFlight(lesson);
        ADD_FAILURE() << "the listener's failure was lost";
    } catch (const EngineError &error) {
        // The error keeps its text but no longer reads as busy, so a caller will not retry and
        // write the flight twice.
        EXPECT_FALSE(error.isBusy());
        EXPECT_EQ(error.text(), "database is locked");
    }
    EXPECT_EQ(folder.rows(flightsInFile).size(), 1);
}

// Three flights, then the last is removed; the next add must not take its number again.
TEST_F(FlightStoreTest, ADeletedNumberIsNeverGivenAgainAndDurationsAreNumbers)
{
    for (int day = 1; day <= 3; ++day)
        folder.addFlight(QDate(2025, 3, day), "F-A", "DR400", "Club", 60, "S");
    EXPECT_TRUE(store.removeFlight(3));
    EXPECT_EQ(store.addFlight(lesson), 4);
    // The store writes the duration as an integer and the date as year-month-day text.
    EXPECT_EQ(folder.rows("SELECT typeof(\"Durée\"), Date FROM Tbl_Vols WHERE Num = 4"),
              (QVector<QVariantList>{{"integer", "2024-03-15"}}));
}

TEST_F(FlightStoreTest, AFlightThatIsGoneIsNeitherFoundNorUpdated)
{
    const qint64 num = store.addFlight(lesson);
    // Rows are deleted behind the store's back, as another program could do.
    folder.exec(QStringLiteral("DELETE FROM Tbl_Vols"));
    QSignalSpy changed(&store, &FlightStore::flightChanged);

    EXPECT_FALSE(store.flight(num).has_value());
    // Updating a Num with no row throws rather than inserting one, and announces no change.
    EXPECT_THROW(store.updateFlight(num, lesson), EngineError);
    EXPECT_TRUE(folder.rows(flightsInFile).isEmpty()) << "an update never adds a flight";
    EXPECT_TRUE(changed.isEmpty());
}

TEST_F(FlightStoreTest, RegisterRowsAreWrittenByRowidAndLookedUpExactly)
{
    // A fresh logbook has no aircraft.
    EXPECT_FALSE(store.hasAircraft());
    // Written by the folder with a Null registration, this row takes rowid 1.
    folder.addAircraft(QVariant(), "C152", "ÉCOLE");
    const qint64 club = store.addAircraft(
        {QStringLiteral("F-GKLM"), QStringLiteral("DR400"), QStringLiteral("CLUB")});
    const qint64 twin = store.addAircraft(
        {QStringLiteral("F-GKLM"), QStringLiteral("PA28"), QStringLiteral("AUTRE")});
    EXPECT_TRUE(store.hasAircraft());
    // Registrations come in stored order, duplicates kept, and the Null one as an empty string.
    EXPECT_EQ(store.registrations(), (QStringList{"", "F-GKLM", "F-GKLM"}));
    // The first aircraft of that registration in stored order; no match on case.
    EXPECT_EQ(store.aircraft(QStringLiteral("F-GKLM"))->typeAvion, "DR400");
    EXPECT_FALSE(store.aircraft(QStringLiteral("f-gklm")).has_value());
    EXPECT_FALSE(store.aircraft(QString()).has_value()) << "a Null registration is never picked";

    // Rows are updated and removed by rowid, so the two F-GKLM aircraft never mix; the file keeps
    // rowid 1 and the renamed twin.
    store.updateAircraft(
        twin, {QStringLiteral("F-HAAA"), QStringLiteral("PA28"), QStringLiteral("AUTRE")});
    store.removeAircraft(club);
    EXPECT_EQ(folder.rows(aircraftInFile),
              (QVector<QVariantList>{{1, QVariant(), "C152", "ÉCOLE"},
                                     {twin, "F-HAAA", "PA28", "AUTRE"}}));
}

// Another program holding the file: a reader inside a transaction lets the write start but
// not commit; an exclusive lock keeps it out from the start. Either way nothing is written,
// the failure says busy, and the store writes again once the other program lets go.
TEST_F(FlightStoreTest, ALogbookHeldByAnotherProgramIsBusyAndKeepsItsRows)
{
    // One flight first, so the file has rows whose survival can be checked.
    store.addFlight(lesson);
    const QVector<QVariantList> before = folder.rows(flightsInFile);
    // A shared read inside a transaction, then an exclusive lock: two ways another program can
    // hold the file.
    for (const char *hold : {"BEGIN; SELECT count(*) FROM Tbl_Vols;", "BEGIN EXCLUSIVE;"}) {
        SCOPED_TRACE(hold);
        {
            LockingProcess other(folder.databasePath(), QString::fromLatin1(hold));
            ASSERT_TRUE(other.holdsLock());
            try {
                store.addFlight(lesson);
                ADD_FAILURE() << "written into a held logbook";
            } catch (const EngineError &error) {
                EXPECT_TRUE(error.isBusy()) << error.text().toStdString();
                // A held file is busy, never taken for a replaced one.
                EXPECT_FALSE(error.isFileReplaced());
            }
        }
        // Checked once the other program has let go: the held add left the rows as they were.
        EXPECT_EQ(folder.rows(flightsInFile), before);
    }
    // Both holds are over, and a write goes through again.
    store.removeFlight(1);
    EXPECT_TRUE(folder.rows(flightsInFile).isEmpty());
}

TEST_F(FlightStoreTest, ALogbookDeletedOrReplacedSinceOpeningIsNamedSoAndLeftAlone)
{
    const QString path = folder.databasePath();
    const QString other = folder.path() + QStringLiteral("/autre.mdb");
    TempProgramFolder::createLogbook(other);

    // The file is moved away while the store is open, so its path no longer holds the logbook it
    // opened.
    ASSERT_TRUE(QFile::rename(path, folder.path() + QStringLiteral("/ancien.mdb")));
    try {
        store.addFlight(lesson);
        ADD_FAILURE() << "written into a deleted logbook";
    } catch (const EngineError &error) {
        EXPECT_TRUE(error.isFileReplaced());
    }

    // Another logbook now sits at the same path; the store must still name it replaced rather than
    // write into it.
    ASSERT_TRUE(QFile::rename(other, path));
    EXPECT_THROW(store.removeFlight(1), EngineError);
    try {
        store.addFlight(lesson);
    } catch (const EngineError &error) {
        EXPECT_TRUE(error.isFileReplaced());
    }
    // The later check makes sure nothing reached the new file, even if the add in the block did
    // not throw.
    EXPECT_TRUE(folder.rows(flightsInFile).isEmpty()) << "the file now in place is untouched";
    // The moved-away file took no flight either.
    EXPECT_TRUE(
        TempProgramFolder::rowsOf(folder.path() + QStringLiteral("/ancien.mdb"), flightsInFile)
            .isEmpty());
}
// The grid's order is the date index's: no date first, then earlier dates, equal dates by
// number; a flight's place is counted from the flights after it.
TEST_F(FlightStoreTest, DateOrderAndPlacesComeFromTheDateIndex)
{
    // Two flights share 2020-05-01, and the raw insert below has no date at all.
    folder.addFlight(QDate(2020, 5, 1), "F-A", "DR400", "Club", 60, "S");
    folder.addFlight(QDate(2024, 1, 9), "F-B", "C152", "Club", 45, "D");
    folder.addFlight(QDate(1999, 12, 31), "F-C", "PA28", "Club", 30, "S");
    folder.addFlight(QDate(2020, 5, 1), "F-D", "DR400", "Club", 20, "S");
    folder.exec("INSERT INTO Tbl_Vols (Avion) VALUES ('sans date')");

    const std::vector<qint64> nums = store.flightNumsByDate();
    // Worked order: 5 has no date, then 3 from 1999, then 1 and 4 on the same day by number, then
    // 2 from 2024.
    EXPECT_EQ(nums, (std::vector<qint64>{5, 3, 1, 4, 2}));
    // A flight's place counts the flights after it: Num 5, first of five, has four after it.
    for (size_t place = 0; place < nums.size(); ++place)
        EXPECT_EQ(store.flightsAfter(nums[place]), qint64(nums.size() - 1 - place)) << place;
}

TEST_F(FlightStoreTest, RowsAreReadByNumberWithEveryColumn)
{
    folder.addFlight(QDate(2020, 5, 1), "F-A", "DR400", "Club", 60, "S");
    folder.addFlight(QDate(2024, 1, 9), "F-B", "C152", "Club", 45, "D");

    // Rows come back in the order asked for, and the unknown 99 keeps its place.
    const FlightRows rows = store.flightRows({2, 99, 1});
    QStringList names;
    for (int column = 0; column < rows.columnCount(); ++column)
        names << rows.columnName(column);
    EXPECT_EQ(names, QStringList({"Num", "Date", "Avion", "Type", "Société", "Durée", "Vol",
                                  "Commentaires"}));
    ASSERT_EQ(rows.rowCount(), 3);
    // Column 1 of the first row is flight 2's date; column 5 of the third row is flight 1's 60
    // minutes, an integer.
    EXPECT_EQ(rows.value(0, 1), QVariant("2024-01-09"));
    EXPECT_TRUE(rows.value(1, 2).isNull()) << "a flight that is gone shows empty";
    EXPECT_EQ(rows.value(2, 5), QVariant(qlonglong(60)));
    // An empty list still gives all eight columns.
    EXPECT_EQ(store.flightRows({}).columnCount(), 8);
}

// The status bar's total is read once, then moved by what each written flight counts for, as
// the engine's TOTAL() counts it; a bulk add reads it again.
TEST_F(FlightStoreTest, TotalIsKeptByDifferenceAsFlightsAreWritten)
{
    folder.addFlight(QDate(2020, 5, 1), "F-A", "DR400", "Club", 60, "S");
    // A text duration added raw, counted as 30 minutes, so the starting total is 2 flights and 90
    // minutes.
    folder.exec("INSERT INTO Tbl_Vols (\"Durée\") VALUES ('30 min')");
    // Compares the store's kept total with one a fresh store reads from the file, so any drift in
    // the kept figure shows.
    const auto total = [this] {
        const LogbookTotal kept = store.total();
        const LogbookTotal read = FlightStore(folder.databasePath()).total();
        EXPECT_EQ(kept.flights, read.flights);
        EXPECT_EQ(kept.minutes, read.minutes);
        return std::pair{kept.flights, kept.minutes};
    };
    EXPECT_EQ(total(), (std::pair<qint64, double>{2, 90}));

    FlightRecord flight = lesson;
    flight.duree = qint64(45);
    // Adding 45 minutes gives 3 and 135; a Null duration then counts for nothing, giving 3 and 90.
    const qint64 num = store.addFlight(flight);
    EXPECT_EQ(total(), (std::pair<qint64, double>{3, 135}));
    flight.duree = QVariant();
    store.updateFlight(num, flight);
    EXPECT_EQ(total(), (std::pair<qint64, double>{3, 90}));
    store.removeFlight(num);
    EXPECT_EQ(total(), (std::pair<qint64, double>{2, 90}));
    // The bulk add of lesson's 55 minutes brings the total to 145.
    store.addFlights({lesson});
    EXPECT_EQ(total(), (std::pair<qint64, double>{3, 145}));
}

// The hours brought from earlier logbooks: none until typed, then one row of a table of their
// own made at the first save, read back by any later opening, and refused outside their bounds
// with nothing changed.
TEST_F(FlightStoreTest, CarriedHoursLiveInATableOfTheirOwnMadeAtTheFirstSave)
{
    // Whether the carried-hours table exists in the file.
    const QString tableCount =
        "SELECT count(*) FROM sqlite_schema WHERE name = 'Tbl_Heures_Anterieures'";
    // Reading carried hours on a logbook without them gives none and creates no table.
    EXPECT_EQ(store.carriedHours(), std::nullopt);
    EXPECT_EQ(folder.rows(tableCount), QVector<QVariantList>{{0}});

    QSignalSpy announced(&store, &FlightStore::carriedHoursChanged);
    // 150 hours solo and 20 h 30 dual, in minutes, with the day they stopped.
    const CarriedHours first{150 * 60, 20 * 60 + 30, QDate(2019, 12, 31)};
    store.setCarriedHours(first);
    // The largest accepted minutes, and a leap day.
    const CarriedHours second{CarriedHours::largestMinutes, 0, QDate(2020, 2, 29)};
    store.setCarriedHours(second);
    EXPECT_EQ(announced.count(), 2);
    EXPECT_EQ(store.carriedHours(), second);
    EXPECT_EQ(FlightStore(folder.databasePath()).carriedHours(), second);
    // The second save replaced the first: one row, Num 1, with the second's values.
    EXPECT_EQ(folder.rows("SELECT Num, Solo, Double, Arretees_Au FROM Tbl_Heures_Anterieures"),
              (QVector<QVariantList>{{1, CarriedHours::largestMinutes, 0, "2020-02-29"}}));

    // A negative solo, a dual one minute past the bound, and an invalid date: each is refused and
    // the stored row stays the second.
    for (const CarriedHours &refused :
         {CarriedHours{-1, 0, QDate(2020, 1, 1)},
          CarriedHours{0, CarriedHours::largestMinutes + 1, QDate(2020, 1, 1)},
          CarriedHours{0, 0, QDate()}}) {
        EXPECT_THROW(store.setCarriedHours(refused), EngineError);
        EXPECT_EQ(FlightStore(folder.databasePath()).carriedHours(), second);
    }
    // Flights and aircraft keep their tables as they were.
    EXPECT_EQ(folder.rows("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"),
              (QVector<QVariantList>{
                  {"Tbl_Avions"}, {"Tbl_Heures_Anterieures"}, {"Tbl_Vols"}, {"sqlite_sequence"}}));
}

// A row written past the table's checks (by another program) shows as no carried hours.
TEST_F(FlightStoreTest, CarriedHoursOutsideTheirBoundsAreNotShown)
{
    // A valid row first, so each raw update below changes an existing row.
    store.setCarriedHours({60, 0, QDate(2020, 1, 1)});
    // Text, negative, fractional and oversized values, each one the reader must refuse.
    for (const char *value : {"'1 h'", "-5", "2.5", "6000000"}) {
        SCOPED_TRACE(value);
        sqlite3 *other = nullptr;
        // A separate raw connection with check constraints ignored writes what the table's checks
        // would refuse; it is closed before a fresh store reads.
        ASSERT_EQ(sqlite3_open(folder.databasePath().toUtf8().constData(), &other), SQLITE_OK);
        const QByteArray sql = QByteArray("PRAGMA ignore_check_constraints = ON; UPDATE "
                                          "Tbl_Heures_Anterieures SET Solo = ") +
                               value;
        EXPECT_EQ(sqlite3_exec(other, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        EXPECT_EQ(FlightStore(folder.databasePath()).carriedHours(), std::nullopt);
    }
}

TEST_F(FlightStoreTest, PeriodBoundsAreInclusive)
{
    // Five flights, each lasting as many minutes as its day of February.
    for (int day : {1, 2, 3, 4, 5})
        folder.addFlight(QDate(2021, 2, day), "F-A", "DR400", "Club", day, "S");
    const HoursTotal total =
        store.periodTotal(QDate(2021, 2, 2), QDate(2021, 2, 4), FlightSelection());
    // February 2 to 4 with both ends included: three flights and 2 + 3 + 4 = 9 minutes.
    EXPECT_EQ(total.count(), 3);
    EXPECT_EQ(total.minutes(), 2 + 3 + 4);
}

TEST_F(FlightStoreTest, TextValuesAreKeptExactly)
{
    // Accents, quotes, SQL-looking text, a long string, empty text, Null and non-Latin script, all
    // to come back exactly.
    const QVariant cases[] = {
        QString("Aéroclub de l'Essonne « Étampes »"),
        QString("\"quoted\" and 'single'"),
        QString("'; DROP TABLE Tbl_Vols; --"),
        QString(10000, QChar('x')),
        QString(""),
        QVariant(),
        QString::fromUtf8("✈️ مرحبا"),
    };
    QList<qint64> nums;
    for (const QVariant &text : cases)
        nums << store.addFlight({QDate(2022, 1, 1), "F-A", "DR400", "Club", qint64(60), "S", text});
    const auto stored = folder.rows("SELECT Commentaires FROM Tbl_Vols ORDER BY Num");
    ASSERT_EQ(stored.size(), int(std::size(cases)));
    for (int i = 0; i < stored.size(); ++i) {
        // Empty text and Null must stay distinct in the file.
        EXPECT_EQ(stored[i][0].isNull(), cases[i].isNull()) << i;
        EXPECT_EQ(stored[i][0].toString(), cases[i].toString()) << i;
        // The store's own reading gives the same value as the one written.
        EXPECT_EQ(store.flight(nums[i])->commentaires, cases[i]) << i;
    }
}

TEST(LogbookNameTest, FileNameIsFoundWhateverItsCase)
{
    TempProgramFolder folder;
    folder.addFlight(QDate(2020, 1, 1), "F-A", "DR400", "Club", 60, "S");
    // Renamed with an upper-case name, the logbook must still be the one the program folder finds
    // and the store opens.
    ASSERT_TRUE(QFile::rename(folder.databasePath(), folder.path() + "/ZIVADA.MDB"));
    EXPECT_EQ(ProgramFolder::databasePath(), folder.path() + "/ZIVADA.MDB");
    EXPECT_EQ(FlightStore(ProgramFolder::databasePath()).flightNumsByDate().size(), 1u);
}

// Gives a fixed marker for a file that cannot be opened, so a missing file before and after the
// test compares equal.
QByteArray checksum(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("missing");
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// One way of spoiling the logbook: name is the case's test name, make spoils the folder, and
// engineText is the error text expected.
struct BadFile
{
    const char *name;
    std::function<void(TempProgramFolder &)> make;
    const char *engineText;
};

class BadLogbookTest : public testing::TestWithParam<BadFile>
{
};

TEST_P(BadLogbookTest, FailsWithTheEngineTextAndLeavesTheFileAlone)
{
    // Root can write to a read-only file, so opening it would not fail.
    if (std::string(GetParam().name) == "ReadOnly" && getuid() == 0)
        GTEST_SKIP() << "root writes to read-only files";
    TempProgramFolder folder;
    GetParam().make(folder);
    // Taken before opening, to show the failed open left the file's bytes as they were.
    const QByteArray before = checksum(folder.databasePath());
    try {
        FlightStore store(ProgramFolder::databasePath());
        ADD_FAILURE() << "opened a bad file";
    } catch (const EngineError &error) {
        EXPECT_EQ(error.text(), QString::fromUtf8(GetParam().engineText));
    }
    EXPECT_EQ(checksum(folder.databasePath()), before);
}

void writeFile(TempProgramFolder &folder, const QByteArray &bytes)
{
    QFile file(folder.databasePath());
    // Truncates first, so empty bytes leave a zero-byte file.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadLogbookTest,
    testing::Values(
        BadFile{"Missing", [](TempProgramFolder &f) { QFile::remove(f.databasePath()); },
                "unable to open database file"},
        BadFile{"ZeroBytes", [](TempProgramFolder &f) { writeFile(f, {}); },
                "no such table: Tbl_Vols"},
        BadFile{"RandomBytes",
                [](TempProgramFolder &f) {
                    // The bytes come from a fixed formula, so every run writes the same file.
                    QByteArray bytes;
                    for (int i = 0; i < 8192; ++i)
                        bytes.append(char((i * 7919 + 13) % 251));
                    writeFile(f, bytes);
                },
                "file is not a database"},
        BadFile{"NoAircraftTable", [](TempProgramFolder &f) { f.exec("DROP TABLE Tbl_Avions"); },
                "no such table: Tbl_Avions"},
        BadFile{
            "FlightTableLacksAField",
            [](TempProgramFolder &f) { f.exec("ALTER TABLE Tbl_Vols DROP COLUMN Commentaires"); },
            "no such column: Commentaires"},
        BadFile{"ReadOnly",
                [](TempProgramFolder &f) {
                    // Leaves only read permission, so the store's open must fail on its first
                    // write.
                    QFile::setPermissions(f.databasePath(), QFile::ReadOwner | QFile::ReadUser);
                },
                "attempt to write a readonly database"}),
    [](const auto &info) { return std::string(info.param.name); });

// A raw connection keeps an exclusive transaction open, so opening the store must fail once it
// stops waiting.
TEST(LockedLogbookTest, WriteLockOfAnotherConnectionBeyondTheTimeoutFails)
{
    TempProgramFolder folder;
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.databasePath().toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        FlightStore store(ProgramFolder::databasePath());
        ADD_FAILURE() << "opened a locked file";
    } catch (const EngineError &error) {
        EXPECT_EQ(error.text(), QString("database is locked"));
    }
    // Ends the hold and closes the raw connection.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
} // namespace
