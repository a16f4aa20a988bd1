// The Access reader in its child process: files written by Access itself read as mdbtools'
// mdb-export reads them, and every way the child can fail comes back as a clear error.
#include "data/exchange/accesserror.h"
#include "data/exchange/accesslogbookreader.h"
#include "jet4writer.h"
#include "mdbexport.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

namespace {
// The folder of sample files comes from the build as TARVELIN_TEST_DATA; both Access files below
// are read from it.
const QString testData = QStringLiteral(TARVELIN_TEST_DATA);
const QString jet4File = testData + QStringLiteral("/access-jet4-dates.mdb");
const QString jet3File = testData + QStringLiteral("/access-jet3-sample.mdb");

// Each call builds a reader on the child program the build names in TARVELIN_ACCESS_READER. The
// failure tests build their own reader on a script instead.
AccessLogbookReader reader()
{
    return AccessLogbookReader(QStringLiteral(TARVELIN_ACCESS_READER));
}

// A value as mdb-export writes it. It cannot tell an empty text from Null, so neither do we.
QString exportText(const QVariant &value)
{
    // An empty string and a Null both become "NULL", so an empty text field compares equal to
    // mdb-export's Null.
    if (value.isNull() || value.toString().isEmpty())
        return QStringLiteral("NULL");
    return value.toString();
}

// Every integer, date and text field of every row against mdb-export's reading; the kinds
// mdb-export writes in its own way (booleans, reals, pictures) are left out.
void expectSameAsMdbExport(const QString &path, const AccessTable &table,
                           const QVector<int> &rowsMdbExportGetsWrong = {})
{
    const QVector<QStringList> exported = mdbExport(path, table.name);
    // ASSERT returns from this helper, so if the row counts differ, no cell is indexed or
    // compared.
    ASSERT_EQ(table.rows.size(), exported.size()) << table.name.toStdString();
    for (int row = 0; row < exported.size(); ++row) {
        for (int column = 0; column < table.columns.size(); ++column) {
            const QString &kind = table.kinds[column];
            // Only dates are skipped, and only for the listed row indices; integer and text
            // columns are compared in every row.
            const bool compared =
                kind == QLatin1String("integer") || kind == QLatin1String("text") ||
                (kind == QLatin1String("date") && !rowsMdbExportGetsWrong.contains(row));
            if (!compared)
                continue;
            // exported[row][column] relies on mdb-export listing the columns in the same order as
            // table.columns.
            EXPECT_EQ(exportText(table.rows[row][column]), exported[row][column])
                << table.name.toStdString() << " row " << row << " "
                << table.columns[column].toStdString();
        }
    }
}

TEST(AccessLogbookReaderTest, Jet4FileWrittenByAccessReadsAsMdbExportReadsIt)
{
    const AccessDatabase database = reader().read(jet4File, {"DateTest"});
    EXPECT_EQ(database.jetVersion, 4);
    EXPECT_EQ(database.tableNames, QStringList{"DateTest"});
    const AccessTable *table = database.table("DateTest");
    ASSERT_NE(table, nullptr);
    // The kinds run in column order: column 0 is the integer, columns 1 to 3 are dates, and
    // columns 4 and 5 are texts.
    EXPECT_EQ(table->kinds, QStringList({"integer", "date", "date", "date", "text", "text"}));
    // mdbtools 1.0 shows the years 9999 and before 1900 as "1900-01-00"; we read the dates.
    expectSameAsMdbExport(jet4File, *table, {1, 2, 3});
    // Rows 1 to 3 were left out of the date comparison, so their years are checked here against
    // the labels in column 4.
    ASSERT_EQ(table->rows.size(), 6);
    // year() parses column 1 as ISO date-time text and keeps only the year.
    const auto year = [&](int row) {
        return QDateTime::fromString(table->rows[row][1].toString(), Qt::ISODate).date().year();
    };
    EXPECT_EQ(table->rows[1][4], QVariant("Year 9999"));
    EXPECT_EQ(year(1), 9999);
    EXPECT_EQ(table->rows[2][4], QVariant("Pre-1900 years"));
    EXPECT_LT(year(2), 1900);
    EXPECT_EQ(table->rows[3][4], QVariant("Pre-1000 years"));
    EXPECT_LT(year(3), 1000);
    EXPECT_EQ(table->rows[5][4], QVariant("New line\r\nin field")); // a memo
}

TEST(AccessLogbookReaderTest, Jet3FileTextsDecodeFromItsCodePage)
{
    // The table name with an umlaut can only be matched if the catalogue's names are decoded from
    // the file's code page.
    const AccessDatabase database = reader().read(jet3File, {"Customers", "Umsätze", "Employees"});
    EXPECT_EQ(database.jetVersion, 3);
    EXPECT_TRUE(database.tableNames.contains("Umsätze"));
    ASSERT_EQ(database.tables.size(), 3);
    for (const AccessTable &table : database.tables)
        expectSameAsMdbExport(jet3File, table);
    const AccessTable *customers = database.table("Customers");
    ASSERT_NE(customers, nullptr);
    EXPECT_EQ(customers->rows[1][5], QVariant("México D.F."));
    // Column 6 of the first customer is Null. exportText would map an empty text to NULL as well,
    // so isNull is checked directly.
    EXPECT_TRUE(customers->rows[0][6].isNull()); // Region
}

TEST(AccessLogbookReaderTest, TablesNotInTheFileAreLeftOutAndAllNamesListed)
{
    // Tbl_Vols is not in this file, so no table is read, yet all nine of the file's table names
    // are still listed.
    const AccessDatabase database = reader().read(jet3File, {"Tbl_Vols"});
    EXPECT_TRUE(database.tables.isEmpty());
    EXPECT_EQ(database.tableNames.size(), 9);
}

struct FailingReader
{
    // The name also becomes the test's suffix through the lambda at the end of the instantiation.
    const char *name;
    const char *script;   // the reader's body, as a shell script
    const char *expected; // part of the error text
};

class AccessLogbookReaderFailureTest : public testing::TestWithParam<FailingReader>
{
};

// The case's script is written as an executable sh program in a temporary folder and used as the
// child, so each kind of child failure can be produced on demand.
TEST_P(AccessLogbookReaderFailureTest, EndsInAClearError)
{
    QTemporaryDir dir;
    const QString program = dir.filePath("reader");
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("#!/bin/sh\n") + GetParam().script + "\n");
    file.close();
    // Without the owner execute bit, the script could not be started as a program.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    try {
        AccessLogbookReader(program).read(jet4File, {"DateTest"});
        // FAIL() is reached only if read returns normally. Any exception other than AccessError
        // escapes the catch and fails the test as well.
        FAIL() << "no error";
    } catch (const AccessError &error) {
        EXPECT_TRUE(error.text().contains(QString::fromUtf8(GetParam().expected)))
            << error.text().toStdString();
    }
}

// CutShort prints well-formed JSON that lacks the "complete":true WrongRowWidth carries, and it is
// still refused. WrongRowWidth gives two values for one column. Refuses exits 2, and its stderr
// text must appear in the message.
INSTANTIATE_TEST_SUITE_P(
    Children, AccessLogbookReaderFailureTest,
    testing::Values(
        FailingReader{"Crash", "kill -SEGV $$", "s'est arrêté"},
        FailingReader{"Garbage", "echo '{\"format\": 1, \"tables\": [oops'", "illisible"},
        FailingReader{"CutShort", "printf '{\"format\":1,\"tables\":[]}'", "illisible"},
        FailingReader{"WrongRowWidth",
                      "printf '{\"format\":1,\"complete\":true,\"tables\":[{\"name\":\"T\","
                      "\"columns\":[{\"name\":\"A\",\"kind\":\"integer\"}],\"rows\":[[1,2]]}]}'",
                      "illisible"},
        FailingReader{"Refuses", "echo 'not an Access file' >&2; exit 2",
                      "endommagé ou illisible (not an Access file)"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AccessLogbookReaderTest, MissingReaderProgramIsNamed)
{
    try {
        // An empty table list still needs the program, and the error must name its path.
        AccessLogbookReader("/nonexistent/tarvelin-access-reader").read(jet4File, {});
        FAIL() << "no error";
    } catch (const AccessError &error) {
        EXPECT_TRUE(error.text().contains("/nonexistent/tarvelin-access-reader"));
    }
}

TEST(AccessLogbookReaderTest, DamagedFilesFailCleanly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Zivada.mdb");
    Jet4Writer writer;
    writer.addTable(Jet4Writer::flightsTable(
        {{1, QDate(2021, 3, 15), "F-GKLM", "DR400", "CLUB", 90, "S", "x"}}));
    writer.write(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray whole = file.readAll();
    // 8192 bytes keeps only the first two 4096-byte pages, so the catalogue is gone; 100 bytes
    // cuts the header itself.
    for (const qint64 size : {qint64(4096 * 2), qint64(100)}) { // no catalogue; half a header
        file.resize(size);
        EXPECT_THROW(reader().read(path, {"Tbl_Vols"}), AccessError) << size;
    }
    // The catalogue's definition page overwritten with noise.
    file.resize(0);
    QByteArray noisy = whole;
    // Bytes 8192 to 12287, the third page, are overwritten with a pattern that changes from byte
    // to byte. The rest of the file is left as written.
    for (int i = 4096 * 2; i < 4096 * 3; ++i)
        noisy[i] = char((i * 7919) & 0xff);
    file.write(noisy);
    file.close();
    EXPECT_THROW(reader().read(path, {"Tbl_Vols"}), AccessError);
}
} // namespace
