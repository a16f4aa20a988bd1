// The flight store against real logbook files: what it writes, what it says changed, and how
// a busy or replaced logbook shows.
#include "data/engineerror.h"
#include "data/flightstore.h"
#include "lockingprocess.h"
#include "tempprogramfolder.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSignalSpy>
#include <sqlite3.h>

namespace {
const QString flightsInFile =
    QStringLiteral("SELECT Num, Date, Avion, Type, \"Société\", \"Durée\", Vol, Commentaires "
                   "FROM Tbl_Vols ORDER BY Num");
const QString aircraftInFile =
    QStringLiteral("SELECT rowid, Avion, Type_Avion, \"Société\" FROM Tbl_Avions ORDER BY rowid");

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

TEST_F(FlightStoreTest, FlightsAreWrittenByNumAndEachChangeIsAnnounced)
{
    QSignalSpy added(&store, &FlightStore::flightAdded);
    QSignalSpy changed(&store, &FlightStore::flightChanged);
    QSignalSpy removed(&store, &FlightStore::flightRemoved);

    const qint64 first = store.addFlight(lesson);
    FlightRecord solo = lesson;
    solo.vol = QStringLiteral("S");
    solo.commentaires = QVariant(); // Null stays Null
    const qint64 second = store.addFlight(solo);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(store.flight(first), lesson);
    EXPECT_EQ(store.flight(second), solo);

    FlightRecord moved = lesson;
    moved.date = QDate(2025, 1, 2);
    moved.duree = qint64(70);
    store.updateFlight(first, moved);
    EXPECT_TRUE(store.removeFlight(second));
    EXPECT_FALSE(store.removeFlight(second)) << "a flight already gone is not removed twice";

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

// A listener that cannot read the new row because another program just took the file: the
// flight is saved all the same, and the failure must not read as a busy save to try again.
TEST_F(FlightStoreTest, AListenerMeetingABusyFileDoesNotMakeTheSaveLookUnwritten)
{
    QObject::connect(&store, &FlightStore::flightAdded, [](qint64) {
        throw EngineError(QStringLiteral("database is locked"), SQLITE_BUSY);
    });
    try {
        store.addFlight(lesson);
        ADD_FAILURE() << "the listener's failure was lost";
    } catch (const EngineError &error) {
        EXPECT_FALSE(error.isBusy());
        EXPECT_EQ(error.text(), "database is locked");
    }
    EXPECT_EQ(folder.rows(flightsInFile).size(), 1);
}

TEST_F(FlightStoreTest, ADeletedNumberIsNeverGivenAgainAndDurationsAreNumbers)
{
    for (int day = 1; day <= 3; ++day)
        folder.addFlight(QDate(2025, 3, day), "F-A", "DR400", "Club", 60, "S");
    EXPECT_TRUE(store.removeFlight(3));
    EXPECT_EQ(store.addFlight(lesson), 4);
    EXPECT_EQ(folder.rows("SELECT typeof(\"Durée\"), Date FROM Tbl_Vols WHERE Num = 4"),
              (QVector<QVariantList>{{"integer", "2024-03-15"}}));
}

TEST_F(FlightStoreTest, AFlightThatIsGoneIsNeitherFoundNorUpdated)
{
    const qint64 num = store.addFlight(lesson);
    folder.exec(QStringLiteral("DELETE FROM Tbl_Vols"));
    QSignalSpy changed(&store, &FlightStore::flightChanged);

    EXPECT_FALSE(store.flight(num).has_value());
    EXPECT_THROW(store.updateFlight(num, lesson), EngineError);
    EXPECT_TRUE(folder.rows(flightsInFile).isEmpty()) << "an update never adds a flight";
    EXPECT_TRUE(changed.isEmpty());
}

TEST_F(FlightStoreTest, RegisterRowsAreWrittenByRowidAndLookedUpExactly)
{
    EXPECT_FALSE(store.hasAircraft());
    folder.addAircraft(QVariant(), "C152", "ÉCOLE");
    const qint64 club = store.addAircraft(
        {QStringLiteral("F-GKLM"), QStringLiteral("DR400"), QStringLiteral("CLUB")});
    const qint64 twin = store.addAircraft(
        {QStringLiteral("F-GKLM"), QStringLiteral("PA28"), QStringLiteral("AUTRE")});
    EXPECT_TRUE(store.hasAircraft());
    EXPECT_EQ(store.registrations(), (QStringList{"", "F-GKLM", "F-GKLM"}));
    // The first aircraft of that registration in stored order; no match on case.
    EXPECT_EQ(store.aircraft(QStringLiteral("F-GKLM"))->typeAvion, "DR400");
    EXPECT_FALSE(store.aircraft(QStringLiteral("f-gklm")).has_value());
    EXPECT_FALSE(store.aircraft(QString()).has_value()) << "a Null registration is never picked";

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
    store.addFlight(lesson);
    const QVector<QVariantList> before = folder.rows(flightsInFile);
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
                EXPECT_FALSE(error.isFileReplaced());
            }
        }
        EXPECT_EQ(folder.rows(flightsInFile), before);
    }
    store.removeFlight(1);
    EXPECT_TRUE(folder.rows(flightsInFile).isEmpty());
}

TEST_F(FlightStoreTest, ALogbookDeletedOrReplacedSinceOpeningIsNamedSoAndLeftAlone)
{
    const QString path = folder.databasePath();
    const QString other = folder.path() + QStringLiteral("/autre.mdb");
    TempProgramFolder::createLogbook(other);

    ASSERT_TRUE(QFile::rename(path, folder.path() + QStringLiteral("/ancien.mdb")));
    try {
        store.addFlight(lesson);
        ADD_FAILURE() << "written into a deleted logbook";
    } catch (const EngineError &error) {
        EXPECT_TRUE(error.isFileReplaced());
    }

    ASSERT_TRUE(QFile::rename(other, path));
    EXPECT_THROW(store.removeFlight(1), EngineError);
    try {
        store.addFlight(lesson);
    } catch (const EngineError &error) {
        EXPECT_TRUE(error.isFileReplaced());
    }
    EXPECT_TRUE(folder.rows(flightsInFile).isEmpty()) << "the file now in place is untouched";
    EXPECT_TRUE(
        TempProgramFolder::rowsOf(folder.path() + QStringLiteral("/ancien.mdb"), flightsInFile)
            .isEmpty());
}
} // namespace
