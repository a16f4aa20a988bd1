// The test-only Access writer is right when mdbtools' own reader, mdb-export, reads back what
// it wrote.
#include "jet4writer.h"
#include "mdbexport.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QTemporaryDir>

namespace {
// Each test gets its own temporary directory, and every write goes to the same file inside it, so
// mdbExport reads back exactly what the test wrote.
class Jet4WriterTest : public testing::Test
{
protected:
    // Adds the flights table before the aircraft table, then writes the file at the member path,
    // which the tests read again directly rather than through the returned copy.
    QString write(const Jet4Writer::Table &flights, const Jet4Writer::Table &aircraft)
    {
        Jet4Writer writer;
        writer.addTable(flights);
        writer.addTable(aircraft);
        writer.write(path);
        return path;
    }

    QTemporaryDir dir;
    // Members are built in declaration order, so dir exists before its filePath is asked for;
    // moving path above dir would ask a directory not yet created.
    QString path = dir.filePath(QStringLiteral("Zivada.mdb"));
};

TEST_F(Jet4WriterTest, MdbExportReadsBackEveryKindOfFieldAndNull)
{
    // 255 copies of one non-ASCII character fill the text field to its width.
    const QString longText(255, QChar(0x00e9)); // the widest text field, all "é"
    write(Jet4Writer::flightsTable({
              {1, QDate(2021, 3, 15), "F-GKLM", "DR400", "Aéroclub d'Étampes", 90, "S",
               "Premier vol \"solo\",\nenfin"},
              {7, QDate(1901, 7, 1), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
               QVariant()},
              {40000, QDate(1899, 12, 30), "F-BXYZ", longText, "ÇA", -1, "D", "Ω ≠ ∞"},
          }),
          Jet4Writer::aircraftTable({{"F-GKLM", "DR400", "AÉROCLUB"}, {QVariant(), "C152", "X"}}));

    // Read back by mdbExport, dates gain a midnight time, nulls become the text "NULL", numbers
    // become decimal text, and the quotes and newline in a comment come back unchanged.
    const QVector<QStringList> flights{
        {"1", "2021-03-15T00:00:00", "F-GKLM", "DR400", "Aéroclub d'Étampes", "90", "S",
         "Premier vol \"solo\",\nenfin"},
        {"7", "1901-07-01T00:00:00", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"},
        {"40000", "1899-12-30T00:00:00", "F-BXYZ", longText, "ÇA", "-1", "D", "Ω ≠ ∞"},
    };
    EXPECT_EQ(mdbExport(path, "Tbl_Vols"), flights);
    const QVector<QStringList> aircraft{{"F-GKLM", "DR400", "AÉROCLUB"}, {"NULL", "C152", "X"}};
    EXPECT_EQ(mdbExport(path, "Tbl_Avions"), aircraft);
}

TEST_F(Jet4WriterTest, RowsSpreadOverManyPagesAllReadBack)
{
    QVector<QVariantList> rows;
    // Each row carries a 300-character comment whose letter cycles with num % 26 (num 1 gives 'b',
    // num 26 gives 'a'), so neighbouring rows differ.
    for (int num = 1; num <= 600; ++num)
        rows << QVariantList{
            num, QDate(2000, 1, 1).addDays(num),           "F-GKLM", "DR400", "CLUB", num,
            "S", QString(300, QLatin1Char('a' + num % 26))};
    // The aircraft table is written empty; the last check expects it to export no rows.
    write(Jet4Writer::flightsTable(rows), Jet4Writer::aircraftTable({}));

    const QVector<QStringList> exported = mdbExport(path, "Tbl_Vols");
    // Asserted, not expected, so that the indexed loop below never runs past a shorter result.
    ASSERT_EQ(exported.size(), 600);
    for (int i = 0; i < 600; ++i) {
        EXPECT_EQ(exported[i][0], QString::number(i + 1));
        // Comparing the long comment shows that each row kept its own letter and length.
        EXPECT_EQ(exported[i][7], rows[i][7].toString());
    }
    EXPECT_TRUE(mdbExport(path, "Tbl_Avions").isEmpty());
}
} // namespace
