// Converting the old Access logbook: every field comes over with its Num, Null and text kept,
// the original stays byte for byte under a new name, and a refusal changes no file.
#include "accesslogbookfixture.h"
#include "data/exchange/accesserror.h"
#include "data/exchange/accesslogbookconversion.h"
#include "data/sqlite/sqlitestatement.h"
#include "data/store/flightstore.h"
#include "data/store/logbookconnection.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QFileInfo>

namespace {
// Folder of ready-made Access files, given at build time; the Jet 3 sample used below comes from
// it.
const QString testData = QStringLiteral(TARVELIN_TEST_DATA);

// All rows of a query on a logbook opened as the store opens it, each value typed as SQLite
// stored it.
QVector<QVariantList> storedRows(const QString &path, const QString &sql)
{
    LogbookConnection connection(path);
    return SqliteStatement(connection.file(), sql).rows();
}

qint64 nextNum(const QString &path)
{
    // Adds one dated flight through FlightStore and returns the Num it was given, which shows the
    // next number the converted logbook hands out.
    return FlightStore(path).addFlight({QDate(2026, 1, 1), {}, {}, {}, qint64(60), {}, {}});
}

class AccessLogbookConversionTest : public testing::Test, protected AccessLogbookFixture
{
protected:
    // Converts the fixture's logbook in place with the reader built for the tests.
    AccessLogbookConversion::Result convert()
    {
        return AccessLogbookConversion(reader()).convert(logbookPath());
    }
};

TEST_F(AccessLogbookConversionTest, EveryFieldComesOverWithNumNullAndTextsKept)
{
    // Read before converting, since the conversion replaces Zivada.mdb and the kept copy must
    // match these bytes.
    const QByteArray original = files().value("Zivada.mdb");
    const auto result = convert();

    EXPECT_EQ(result.flights, 4);
    EXPECT_EQ(result.aircraft, 2);
    EXPECT_EQ(result.keptOriginal, folder() + "/Zivada-access.mdb");
    // Only the new logbook and the kept copy may remain in the folder, with no journal or
    // temporary file.
    EXPECT_EQ(files().keys(), QStringList({"Zivada-access.mdb", "Zivada.mdb"}));
    EXPECT_EQ(QFileInfo(logbookPath()).permissions(), QFileInfo(result.keptOriginal).permissions());
    EXPECT_EQ(files().value("Zivada-access.mdb"), original);

    const auto text = [](const char *utf8) {
        return QVariant(QString::fromUtf8(utf8));
    };
    // Dates come back as ISO text and numbers as 64-bit integers. Flight 5 keeps every field but
    // Num as Null, while flight 2's empty comment stays an empty text rather than Null.
    const QVector<QVariantList> flights{
        {qint64(1), text("2019-06-02"), text("F-GKLM"), text("DR400"), text("Aéroclub d'Étampes"),
         qint64(90), text("S"), text("Premier solo, \"enfin\"\nbon vent")},
        {qint64(2), text("2019-06-09"), text("F-GKLM"), text("DR400"), text("Aéroclub d'Étampes"),
         qint64(45), text("D"), text("")},
        {qint64(5), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
         QVariant()},
        {qint64(40000), text("2024-02-29"), text("F-BXYZ"), text("C152"), text("ÇA VOLE"),
         qint64(1), text("S"), text("Ω")},
    };
    EXPECT_EQ(storedRows(logbookPath(), "SELECT * FROM Tbl_Vols"), flights);
    const QVector<QVariantList> aircraft{
        {text("F-GKLM"), text("DR400"), text("AÉROCLUB D'ÉTAMPES")},
        {QVariant(), text("C152"), text("")}};
    EXPECT_EQ(storedRows(logbookPath(), "SELECT * FROM Tbl_Avions"), aircraft);
}

TEST_F(AccessLogbookConversionTest, NewFlightsAreNumberedAfterTheLastNumberGivenOut)
{
    struct Case
    {
        QVector<int> nums;
        qint32 lastAutoNumber;
        qint64 next;
    };
    // The next number expected is one past the larger of the last autonumber and the highest Num:
    // {1, 2, 5} with 0 gives 6, and no flights with 3 gives 4.
    const Case cases[] = {
        {{1, 2, 5}, 9, 10}, // flights 6 to 9 were deleted in the old logbook
        {{1, 2, 5}, 0, 6},
        {{}, 3, 4},
        {{}, 0, 1},
    };
    for (const Case &c : cases) {
        QVector<QVariantList> flights;
        for (int num : c.nums)
            flights << QVariantList{num, QDate(2020, 1, num), "F-GKLM", "DR400", "CLUB", 60, "S",
                                    ""};
        // Each pass converts again in the same folder, so the copy kept by the last pass is
        // removed to free the kept name; writeLogbook then overwrites the converted logbook.
        QFile::remove(folder() + "/Zivada-access.mdb");
        writeLogbook(flights, {}, c.lastAutoNumber);
        convert();
        // The streamed number names the failing case.
        EXPECT_EQ(nextNum(logbookPath()), c.next) << c.lastAutoNumber;
    }
}

TEST_F(AccessLogbookConversionTest, KeptNameNeverOverwritesAFile)
{
    QFile taken(folder() + "/Zivada-access.mdb");
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("a file of the user's");
    taken.close();
    const QByteArray original = files().value("Zivada.mdb");

    // With the -access name taken, the next name tried carries -2.
    EXPECT_EQ(convert().keptOriginal, folder() + "/Zivada-access-2.mdb");
    EXPECT_EQ(files().value("Zivada-access.mdb"), QByteArray("a file of the user's"));
    EXPECT_EQ(files().value("Zivada-access-2.mdb"), original);
}

TEST_F(AccessLogbookConversionTest, FailureAfterTheNewLogbookWasBuiltLeavesNothingBehind)
{
    // Every name the original could be kept under is taken.
    QFile(folder() + "/Zivada-access.mdb").open(QIODevice::WriteOnly);
    // Opening with WriteOnly creates each file empty. With the -access name and -2 up to -1000 all
    // taken, no name is left to keep the original under.
    for (int attempt = 2; attempt <= 1000; ++attempt)
        QFile(folder() + QString("/Zivada-access-%1.mdb").arg(attempt)).open(QIODevice::WriteOnly);
    const auto before = files();

    EXPECT_THROW(convert(), AccessError);
    // The snapshot includes Zivada.mdb itself, so this shows the file was neither replaced nor
    // left beside a half-built logbook.
    EXPECT_EQ(files(), before);
}

// A damaged page can hide rows from the reader without any error of its own. Whatever page is
// wiped, the conversion either brings every flight and aircraft or fails with nothing changed.
TEST_F(AccessLogbookConversionTest, DamagedFileNeverConvertsWithRowsMissing)
{
    constexpr int pageSize = 4096;
    const QByteArray sound = files().value("Zivada.mdb");
    int refused = 0;
    // Page 0 is skipped. The sample file has 9 pages, so pages 1 to 8 are each wiped, first with
    // zeros and then with 0xFF.
    for (int page = 1; page < sound.size() / pageSize; ++page) {
        for (const char fill : {'\0', '\xFF'}) {
            SCOPED_TRACE(testing::Message() << "page " << page << " filled with " << int(fill));
            QByteArray damaged = sound;
            damaged.replace(page * pageSize, pageSize, QByteArray(pageSize, fill));
            // Clears the copy kept by an earlier successful pass, so that a refusal can be checked
            // against a folder holding only the damaged file.
            QFile::remove(folder() + "/Zivada-access.mdb");
            QFile file(logbookPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(damaged);
            file.close();
            try {
                const auto result = convert();
                EXPECT_EQ(result.flights, 4);
                EXPECT_EQ(result.aircraft, 2);
                EXPECT_EQ(storedRows(logbookPath(), "SELECT count(*) FROM Tbl_Vols"),
                          QVector<QVariantList>{{qint64(4)}});
            } catch (const AccessError &) {
                ++refused;
                EXPECT_EQ(files(), (QMap<QString, QByteArray>{{"Zivada.mdb", damaged}}));
            }
        }
    }
    // At least one wiped page must be caught; otherwise a reader that ignored damage would also
    // pass.
    EXPECT_GT(refused, 0);
}

// The reader's own check: the rows it walked against the count the table keeps.
TEST_F(AccessLogbookConversionTest, ShortReadOfATableIsRefused)
{
    QByteArray bytes = files().value("Zivada.mdb");
    // The flights' table definition (page 5 of the test writer's layout) keeps 4 rows; say 5.
    const int definition = 5 * 4096;
    // These checks confirm the layout first: 0x02 opens a definition page, and byte 16 holds the
    // low byte of the row count, written as 4.
    ASSERT_EQ(bytes[definition], char(0x02));
    ASSERT_EQ(bytes[definition + 16], char(4));
    bytes[definition + 16] = char(5);
    QFile file(logbookPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    try {
        convert();
        ADD_FAILURE() << "converted";
    } catch (const AccessError &error) {
        EXPECT_TRUE(error.text().contains("4 rows read of the 5 it holds")) << error.what();
    }
}

struct Refusal
{
    const char *name;
    // Spoils the fixture's folder before the snapshot is taken.
    std::function<void(AccessLogbookFixture &)> prepare;
    const char *expected; // part of the message
};

class AccessLogbookRefusalTest : public testing::TestWithParam<Refusal>,
                                 protected AccessLogbookFixture
{
};

TEST_P(AccessLogbookRefusalTest, SaysWhyAndLeavesEveryFileAsItWas)
{
    // Runs before files() so that the snapshot holds the spoiled state, which a refusal must leave
    // untouched.
    GetParam().prepare(*this);
    const auto before = files();
    try {
        AccessLogbookConversion(reader()).convert(logbookPath());
        FAIL() << "converted";
    } catch (const AccessError &error) {
        EXPECT_TRUE(error.text().contains(QString::fromUtf8(GetParam().expected)))
            << error.text().toStdString();
    }
    EXPECT_EQ(files(), before);
}

// Pairs the given flights table with an empty aircraft table, so only the flights table's shape
// differs from a good logbook.
void withFlightsTable(AccessLogbookFixture &fixture, const Jet4Writer::Table &flights)
{
    Jet4Writer writer;
    writer.addTable(flights);
    writer.addTable(Jet4Writer::aircraftTable({}));
    writer.write(fixture.logbookPath());
}

INSTANTIATE_TEST_SUITE_P(
    Files, AccessLogbookRefusalTest,
    testing::Values(Refusal{"AccessButNotALogbook",
                            [](AccessLogbookFixture &f) {
                                QFile::remove(f.logbookPath());
                                // A real Access file without our tables, copied from the test data
                                // folder over the fixture's logbook.
                                QFile::copy(testData + "/access-jet3-sample.mdb", f.logbookPath());
                            },
                            "n'est pas un carnet de vol : la table « Tbl_Vols » manque"},
                    Refusal{"NoAircraftTable",
                            [](AccessLogbookFixture &f) {
                                Jet4Writer writer;
                                // flightsTable({}) gives the table with no rows, and no aircraft
                                // table is added.
                                writer.addTable(Jet4Writer::flightsTable({}));
                                writer.write(f.logbookPath());
                            },
                            "la table « Tbl_Avions » manque"},
                    Refusal{"FieldMissing",
                            [](AccessLogbookFixture &f) {
                                auto flights = Jet4Writer::flightsTable({});
                                // Index 5 of flightsTable's columns is Durée.
                                flights.columns.removeAt(5);
                                withFlightsTable(f, flights);
                            },
                            "le champ « Durée » manque"},
                    Refusal{"DateKeptAsText",
                            [](AccessLogbookFixture &f) {
                                auto flights = Jet4Writer::flightsTable({});
                                // Date becomes a Text column, so its declared type no longer
                                // matches.
                                flights.columns[1].type = Jet4Writer::Text;
                                withFlightsTable(f, flights);
                            },
                            "le champ « Date » de la table « Tbl_Vols » n'est pas du type attendu"},
                    Refusal{"DateWithATime",
                            [](AccessLogbookFixture &f) {
                                // 14:30 leaves a fraction in the stored date, which the check
                                // reports along with the time it found.
                                f.writeLogbook({{3, QDateTime(QDate(2020, 1, 1), QTime(14, 30)),
                                                 "A", "B", "C", 1, "S", ""}},
                                               {});
                            },
                            "le vol n° 3 a une date qui porte une heure (2020-01-01T14:30:00)"},
                    Refusal{"NumTwice",
                            [](AccessLogbookFixture &f) {
                                f.writeLogbook({{3, QDate(2020, 1, 1), "A", "B", "C", 1, "S", ""},
                                                {3, QDate(2020, 1, 2), "A", "B", "C", 1, "S", ""}},
                                               {});
                            },
                            "le numéro de vol 3 apparaît deux fois"},
                    Refusal{"JournalBesideIt",
                            [](AccessLogbookFixture &f) {
                                // A file named after the logbook with -journal added, which the
                                // conversion must refuse to run beside.
                                QFile journal(f.logbookPath() + "-journal");
                                journal.open(QIODevice::WriteOnly);
                                journal.write("left by something else");
                            },
                            "un fichier « Zivada.mdb-journal » se trouve à côté du carnet"},
                    Refusal{"Damaged",
                            [](AccessLogbookFixture &f) {
                                QFile file(f.logbookPath());
                                file.open(QIODevice::ReadWrite);
                                // Cut to two pages, the file keeps only the header and the unused
                                // page, losing the catalogue definition on page 2 and everything
                                // after it.
                                file.resize(4096 * 2);
                            },
                            "endommagé"}),
    [](const auto &info) { return std::string(info.param.name); });
} // namespace
