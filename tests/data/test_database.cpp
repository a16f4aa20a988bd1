// The data-source layer against real logbook files.
#include "data/datasource.h"
#include "data/engineerror.h"
#include "data/flightstore.h"
#include "shell/programfolder.h"
#include "tempprogramfolder.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QFile>
#include <sqlite3.h>
#include <unistd.h>

namespace {
class DatabaseTest : public testing::Test
{
protected:
    // Sets the connect text, the file found by ProgramFolder::databasePath() and the statement
    // before refresh(), because refresh() is the call that opens the file and runs the query; the
    // bad-file tests below show that it throws an EngineError there. It works on the source it is
    // given, not on the member.
    void open(DataSource &source, const QString &statement)
    {
        source.setConnect(QStringLiteral("Access 2000;"));
        source.setDatabaseName(ProgramFolder::databasePath());
        source.setRecordSource(statement);
        source.refresh();
    }

    // Walks from the first row to eof, collecting each Num. It leaves the set at eof, so a caller
    // that reads fields afterwards must move back first, as the ordered-query test does with
    // moveFirst().
    QList<qlonglong> nums(DataSource &source)
    {
        QList<qlonglong> result;
        Recordset &set = source.recordset();
        for (set.moveFirst(); !set.eof(); set.moveNext())
            result << set.field(QStringLiteral("Num")).toLongLong();
        return result;
    }

    // Members are built in declaration order, so the temporary program folder exists before the
    // data source and still exists when the source is destroyed.
    TempProgramFolder folder;
    DataSource source;
};

// Even with no rows, the set reports the eight fields of the table definition, and it opens
// already at eof with a count of zero.
TEST_F(DatabaseTest, EmptyLogbookOpensAtEndOfFile)
{
    open(source, QStringLiteral("SELECT * FROM Tbl_Vols ORDER BY Date DESC"));
    EXPECT_TRUE(source.recordset().eof());
    EXPECT_EQ(source.recordset().recordCount(), 0);
    EXPECT_EQ(source.recordset().fieldCount(), 8);
}

TEST_F(DatabaseTest, OrderedQueryListsNewestFirstWithFieldsInTableOrder)
{
    // Num follows insertion order (1, 2, 3). Sorting by Date descending (2024, 2020, 1999) must
    // therefore give 2, 1, 3.
    folder.addFlight(QDate(2020, 5, 1), "F-A", "DR400", "Club", 60, "S");
    folder.addFlight(QDate(2024, 1, 9), "F-B", "C152", "Club", 45, "D");
    folder.addFlight(QDate(1999, 12, 31), "F-C", "PA28", "Club", 30, "S");
    open(source, QStringLiteral("SELECT * FROM Tbl_Vols ORDER BY Date DESC"));

    EXPECT_EQ(nums(source), (QList<qlonglong>{2, 1, 3}));
    QStringList names;
    for (int column = 0; column < source.recordset().fieldCount(); ++column)
        names << source.recordset().fieldName(column);
    EXPECT_EQ(names, QStringList({"Num", "Date", "Avion", "Type", "Société", "Durée", "Vol",
                                  "Commentaires"}));
    // nums() left the set at eof, so it has to return to the first row, the 2024 flight, before
    // fields are read.
    source.recordset().moveFirst();
    EXPECT_EQ(source.recordset().field("Date").toDate(), QDate(2024, 1, 9));
    // The lower-case "durée" must still find the Durée column and give 45 from the first row.
    EXPECT_EQ(source.recordset().field("durée").toLongLong(), 45) << "names are case-insensitive";
}

// Rows written through the store join and change a set that was read before, one by one, and
// the set's current row stays on the row it was on.
TEST_F(DatabaseTest, RowsWrittenElsewhereAreFollowedOneByOne)
{
    folder.addAircraft("F-AAAA", "DR400", "CLUB");
    folder.addAircraft("F-ZZZZ", "C152", "CLUB");
    // The source is opened on the store's own connection rather than by file name, so each change
    // the store makes below is applied to the same connection the set reads from.
    FlightStore store(folder.databasePath());
    source.open(store.connection(), QStringLiteral("Select * from Tbl_Avions order by Avion desc"));
    Recordset &set = source.recordset();
    // Descending order puts F-ZZZZ first and F-AAAA last, so the current row is F-AAAA at position
    // 1.
    set.moveLast(); // F-AAAA
    // Walks the set and comes back to the row it was on.
    const auto shown = [this] {
        Recordset &rows = source.recordset(); // a refresh opens a new set
        const int current = rows.absolutePosition();
        QStringList result;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            result << rows.field("Avion").toString() + "/" + rows.field("Type_Avion").toString();
        // Restores the position saved above, so the row checks that follow the walk still see the
        // row they were on.
        rows.setAbsolutePosition(current);
        return result;
    };

    const qint64 added = store.addAircraft({"F-MMMM", "J3", "CUB"});
    // insertRow puts the new key at index 0 and does not sort it in, which is why F-MMMM comes
    // before F-ZZZZ in the list checked below. F-AAAA moves from index 1 to 2 but stays current.
    set.insertRow(0, added);
    EXPECT_EQ(set.field("Avion").toString(), "F-AAAA");
    // The current row's bookmark is the key the store updates by.
    store.updateAircraft(set.bookmark(), {"F-AAAA", "DR401", "CLUB"});
    // Only the current row is read again, and that is enough for DR401 to show without a full
    // refresh.
    set.refreshRow(set.absolutePosition());
    EXPECT_EQ(shown(), (QStringList{"F-MMMM/J3", "F-ZZZZ/C152", "F-AAAA/DR401"}));

    store.removeAircraft(added);
    // After the removal, a full refresh runs the query again, leaving two rows in sort order.
    source.refresh();
    EXPECT_EQ(shown(), (QStringList{"F-ZZZZ/C152", "F-AAAA/DR401"}));
}

TEST_F(DatabaseTest, ANewRowShowsEmptyUntilCancelledOrLeft)
{
    folder.addAircraft("F-AAAA", "DR400", "CLUB");
    QStringList shown;
    // The callback fires whenever the shown Société changes. Opening shows CLUB, addNew shows "",
    // cancelUpdate shows CLUB again, the second addNew shows "", and moving to the first row shows
    // CLUB: five calls in all.
    source.bind("Société", [&](const QVariant &value) { shown << value.toString(); });
    open(source, QStringLiteral("SELECT * FROM Tbl_Avions"));
    Recordset &set = source.recordset();
    set.addNew();
    EXPECT_TRUE(set.field("Avion").isNull());
    set.cancelUpdate();
    set.addNew();
    set.moveFirst();
    // Leaving the new row with moveFirst() must also end the add, just as cancelUpdate did.
    EXPECT_EQ(set.editMode(), Recordset::EditMode::None);
    EXPECT_EQ(shown, (QStringList{"CLUB", "", "CLUB", "", "CLUB"}));
}

TEST_F(DatabaseTest, DateValueBoundsAreInclusive)
{
    // Five flights on 1 to 5 February 2021, each with a duration equal to its day, so the
    // durations read back name the days selected.
    for (int day : {1, 2, 3, 4, 5})
        folder.addFlight(QDate(2021, 2, day), "F-A", "DR400", "Club", day, "S");
    open(source, QStringLiteral("SELECT Date,Type,Durée,Vol from Tbl_Vols WHERE Date >= "
                                "DateValue(\"02/02/2021\") And Date <= DateValue(\"04/02/2021\")"));
    QList<int> durations;
    // There is no moveFirst() here: the loop relies on the set being on its first row right after
    // it opens.
    for (Recordset &set = source.recordset(); !set.eof(); set.moveNext())
        durations << set.field("Durée").toInt();
    EXPECT_EQ(durations, (QList<int>{2, 3, 4}));
}

TEST_F(DatabaseTest, TextValuesAreKeptExactly)
{
    // The cases cover accents, both quote kinds, SQL syntax inside text, a 10,000-character text,
    // an empty text, a Null and non-Latin script. Each must come back unchanged.
    const QVariant cases[] = {
        QString("Aéroclub de l'Essonne « Étampes »"),
        QString("\"quoted\" and 'single'"),
        QString("'; DROP TABLE Tbl_Vols; --"),
        QString(10000, QChar('x')),
        QString(""),
        QVariant(),
        QString::fromUtf8("✈️ مرحبا"),
    };
    FlightStore store(folder.databasePath());
    for (const QVariant &text : cases)
        store.addFlight({QDate(2022, 1, 1), "F-A", "DR400", "Club", qint64(60), "S", text});
    // Reads the file directly, without going through DataSource. Ordering by Num gives the rows in
    // the order the cases were added.
    const auto stored = folder.rows("SELECT Commentaires FROM Tbl_Vols ORDER BY Num");
    ASSERT_EQ(stored.size(), int(std::size(cases)));
    for (int i = 0; i < stored.size(); ++i) {
        // Null-ness is checked on its own because a Null and "" both turn into an empty string.
        EXPECT_EQ(stored[i][0].isNull(), cases[i].isNull()) << i;
        EXPECT_EQ(stored[i][0].toString(), cases[i].toString()) << i;
    }
    source.open(store.connection(), QStringLiteral("SELECT * FROM Tbl_Vols"));
    EXPECT_EQ(source.recordset().field("Commentaires").toString(), cases[0].toString());
}

TEST_F(DatabaseTest, FileNameIsFoundWhateverItsCase)
{
    folder.addFlight(QDate(2020, 1, 1), "F-A", "DR400", "Club", 60, "S");
    // An upper-case file name must still be found by databasePath() and opened.
    ASSERT_TRUE(QFile::rename(folder.databasePath(), folder.path() + "/ZIVADA.MDB"));
    EXPECT_EQ(ProgramFolder::databasePath(), folder.path() + "/ZIVADA.MDB");
    open(source, QStringLiteral("SELECT * FROM Tbl_Vols"));
    EXPECT_EQ(source.recordset().recordCount(), 1);
}

// When the file cannot be opened, a fixed marker is returned instead of a hash. A missing file
// then compares equal before and after the refresh.
QByteArray checksum(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("missing");
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// One broken-file case: name labels the instance and selects the root skip, make damages the
// temporary folder, and engineText is the exact text the engine error must carry.
struct BadFile
{
    const char *name;
    std::function<void(TempProgramFolder &)> make;
    const char *engineText;
};

class BadDatabaseTest : public testing::TestWithParam<BadFile>
{
};

TEST_P(BadDatabaseTest, FailsWithTheEngineTextAndLeavesTheFileAlone)
{
    // Root bypasses file permissions, so the ReadOnly case would not fail for root.
    if (std::string(GetParam().name) == "ReadOnly" && getuid() == 0)
        GTEST_SKIP() << "root writes to read-only files";
    TempProgramFolder folder;
    GetParam().make(folder);
    // This hash is compared with one taken after the failed refresh, to show that opening a broken
    // file writes nothing to it.
    const QByteArray before = checksum(folder.databasePath());
    DataSource source;
    // Unlike the fixture's open(), no connect text is set here.
    source.setDatabaseName(ProgramFolder::databasePath());
    source.setRecordSource(QStringLiteral("SELECT * FROM Tbl_Vols ORDER BY Date DESC"));
    try {
        source.refresh();
        ADD_FAILURE() << "opened a bad file";
    } catch (const EngineError &error) {
        EXPECT_EQ(error.text(), QString::fromUtf8(GetParam().engineText));
    }
    EXPECT_EQ(checksum(folder.databasePath()), before);
}

void writeFile(TempProgramFolder &folder, const QByteArray &bytes)
{
    QFile file(folder.databasePath());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// The last lambda names each instance after its BadFile name, so failures report, for example,
// Files/BadDatabaseTest.ReadOnly.
INSTANTIATE_TEST_SUITE_P(
    Files, BadDatabaseTest,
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
                    // The expected text is a failed write, so opening the logbook writes to it
                    // even for a SELECT; making the file read-only for its owner must then fail.
                    QFile::setPermissions(f.databasePath(), QFile::ReadOwner | QFile::ReadUser);
                },
                "attempt to write a readonly database"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LockedDatabaseTest, WriteLockOfAnotherConnectionBeyondTheTimeoutFails)
{
    TempProgramFolder folder;
    sqlite3 *other = nullptr;
    // A second raw SQLite connection holds an exclusive transaction on the same file, so refresh()
    // must give up with "database is locked" rather than wait without end.
    ASSERT_EQ(sqlite3_open(folder.databasePath().toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    DataSource source;
    source.setDatabaseName(ProgramFolder::databasePath());
    source.setRecordSource(QStringLiteral("SELECT * FROM Tbl_Vols"));
    try {
        source.refresh();
        ADD_FAILURE() << "opened a locked file";
    } catch (const EngineError &error) {
        EXPECT_EQ(error.text(), QString("database is locked"));
    }
    // Ends the transaction and closes the second connection once the check is done.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
} // namespace
