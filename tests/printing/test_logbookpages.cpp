// The printed pages of a logbook: the three lines at each page's foot, the flights' minutes in
// the columns they count in, and a PDF written whole, or not at all when stopped half way.
#include "data/store/flightstore.h"
#include "printing/logbookpdf.h"
#include "printing/logbookprint.h"
#include "printing/printedflight.h"
#include "printing/runningtotals.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempprogramfolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>

inline void PrintTo(const PageSums &sums, std::ostream *out)
{
    *out << "{" << sums.solo << ", " << sums.dual << ", " << sums.total << "}";
}

namespace {
// Pages in order, each with its own sums, from what the first page carries: each foot carries
// the total to date of the page before and adds its own.
TEST(RunningTotals, CarryEachPagesTotalToDateToTheNext)
{
    const struct
    {
        const char *name;
        PageSums broughtForward;
        std::vector<PageSums> pages;
        std::vector<PageFoot> feet;
    } cases[] = {
        {"no carried hours",
         {},
         {{60, 30, 95}, {0, 45, 45}},
         {{{60, 30, 95}, {0, 0, 0}, {60, 30, 95}}, {{0, 45, 45}, {60, 30, 95}, {60, 75, 140}}}},
        {"carried hours in the first page's report",
         {9000, 1230, 10230},
         {{60, 0, 60}, {0, 0, 0}, {5, 10, 20}},
         {{{60, 0, 60}, {9000, 1230, 10230}, {9060, 1230, 10290}},
          {{0, 0, 0}, {9060, 1230, 10290}, {9060, 1230, 10290}},
          {{5, 10, 20}, {9060, 1230, 10290}, {9065, 1240, 10310}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RunningTotals totals(c.broughtForward);
        for (size_t page = 0; page < c.pages.size(); ++page) {
            const PageFoot foot = totals.nextPage(c.pages[page]);
            EXPECT_EQ(foot.page, c.feet[page].page) << "page " << page + 1;
            EXPECT_EQ(foot.carried, c.feet[page].carried) << "page " << page + 1;
            EXPECT_EQ(foot.toDate, c.feet[page].toDate) << "page " << page + 1;
        }
    }
}

// A flight's minutes go under its kind, exactly "S" or "D", and always into the total; a
// duration that reads as no number adds nothing anywhere.
TEST(PrintedFlight, MinutesCountUnderTheirKindAndAlwaysInTheTotal)
{
    TempProgramFolder folder;
    const struct
    {
        QVariant duree;
        QVariant vol;
        bool hasMinutes;
        PageSums minutes;
    } cases[] = {
        {qint64(95), "S", true, {95, 0, 95}},
        {qint64(40), "D", true, {0, 40, 40}},
        {qint64(20), "X", true, {0, 0, 20}},
        {qint64(30), "s", true, {0, 0, 30}},
        {qint64(500), QVariant(), true, {0, 0, 500}},
        {QString(" 75 "), "S", true, {75, 0, 75}},
        {44.6, "D", true, {0, 45, 45}},
        {QString("1 h"), "S", false, {}},
        {QVariant(), "S", false, {}},
    };
    std::vector<qint64> nums;
    for (const auto &c : cases)
        nums.push_back(folder.addFlight(QDate(2024, 5, 1), "F-GKLM", "DR400", "CLUB", c.duree,
                                        c.vol, "Ligne 1\nligne 2"));
    const FlightStore store(folder.databasePath());
    const std::vector<PrintedFlight> flights = PrintedFlight::from(store.flightRows(nums));
    ASSERT_EQ(flights.size(), std::size(cases));
    for (size_t i = 0; i < flights.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        EXPECT_EQ(flights[i].hasMinutes, cases[i].hasMinutes);
        EXPECT_EQ(flights[i].minutes, cases[i].minutes);
        EXPECT_EQ(flights[i].num, QString::number(nums[i]));
        EXPECT_EQ(flights[i].date, "01/05/2024");
        EXPECT_EQ(flights[i].commentaires, "Ligne 1 ligne 2");
    }
}

class LogbookPdfTest : public testing::Test
{
protected:
    LogbookPdfTest()
    {
        for (int day = 1; day <= 45; ++day)
            nums.push_back(folder.addFlight(QDate(2024, 1, 1).addDays(day), "F-GKLM", "DR400",
                                            "AÉROCLUB", 30 + day, day % 3 ? "S" : "D",
                                            QString("Vol numéro %1").arg(day)));
        store.setCarriedHours({150 * 60, 0, QDate(2023, 12, 31)});
    }

    QStringList folderFiles() const
    {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    TempProgramFolder folder;
    FlightStore store{folder.databasePath()};
    std::vector<qint64> nums;
};

// The pages as text: three pages of twenty flights, the last one's total to date being every
// flight's time and the carried hours.
TEST_F(LogbookPdfTest, WritesEveryPageAsText)
{
    const QString path = folder.path() + "/carnet.pdf";
    const LogbookPrint pages(store, nums, 20, "Jeanne Pilote");
    std::vector<int> progress;
    const LogbookPdf::Result result = LogbookPdf::write(pages, path, [&](int done, int count) {
        progress.push_back(done * 100 + count);
        return true;
    });
    ASSERT_EQ(result.outcome, LogbookPdf::Outcome::Written) << result.problem.toStdString();
    EXPECT_EQ(progress, (std::vector<int>{103, 203, 303}));

    QProcess text;
    text.start("pdftotext", {"-layout", path, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString read = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_EQ(read.count("Jeanne Pilote"), 3);
    EXPECT_TRUE(read.contains("Page 3 / 3"));
    qint64 everything = 150 * 60;
    for (int day = 1; day <= 45; ++day)
        everything += 30 + day;
    const QString lastLine = read.section("Total à ce jour", -1).section('\n', 0, 0);
    EXPECT_TRUE(lastLine.simplified().endsWith(HoursTotal::timeText(everything)))
        << lastLine.toStdString();
}

// Stopped at the second page, or failing, the PDF leaves no file, not even one half written,
// and a file already there stays as it was.
TEST_F(LogbookPdfTest, StoppedOrFailingLeavesNoHalfFile)
{
    const QString path = folder.path() + "/carnet.pdf";
    const QStringList before = folderFiles();
    const LogbookPrint pages(store, nums, 10, "Jeanne Pilote");
    LogbookPdf::Result result =
        LogbookPdf::write(pages, path, [](int done, int) { return done < 2; });
    EXPECT_EQ(result.outcome, LogbookPdf::Outcome::Stopped);
    EXPECT_EQ(folderFiles(), before);

    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    result = LogbookPdf::write(pages, path, [](int done, int) { return done < 3; });
    EXPECT_EQ(result.outcome, LogbookPdf::Outcome::Stopped);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "earlier");

    result = LogbookPdf::write(pages, folder.path() + "/absent/carnet.pdf", {});
    EXPECT_EQ(result.outcome, LogbookPdf::Outcome::Failed);
    EXPECT_FALSE(result.problem.isEmpty());
}
} // namespace
