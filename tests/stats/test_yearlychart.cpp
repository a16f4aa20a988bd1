/*
 * Checks the yearly hours chart started by the window's Graph button. It first uses
 * RecordingAutomation to check the exact order of spreadsheet calls, then XlsxAutomation, which
 * writes a real workbook read back with XlsxReader. YearlyChartTest fixes today at 10 September
 * 2006 and hooks DesktopOpener so opening a file is only noted, with opens deciding success;
 * recordInto swaps the window's automation factory and counts the programs it starts. WorkbookTest
 * adds a scratch documents folder and requires a French C locale, where a decimal comma would
 * show. The last tests cover WorkbookPackage::replacePart on its own and CellRange address
 * parsing.
 */
#include "recordingautomation.h"
#include "shell/desktopopener.h"
#include "stats/cellrange.h"
#include "stats/workbookpackage.h"
#include "stats/xlsxautomation.h"
#include "stats/yearlychart.h"
#include "statsfixture.h"
#include "xlsxreader.h"

#include <cstdio>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// Object name of the chart button.
const QString graph = QStringLiteral("Graph");

// Today is 10 September 2006. Flights from 2004 to 2007, some of which the chart must leave
// out: before the start date, after the current year, with a Null type or kind.
class YearlyChartTest : public StatsFixture
{
protected:
    QDate today() const override { return QDate(2006, 9, 10); }

    void SetUp() override
    {
        StatsFixture::SetUp();
        // Replaces opening a file with the desktop: the path is noted, and the result is whatever
        // opens holds at that moment.
        DesktopOpener::setHook([this](const QString &path) {
            opened << path;
            return opens;
        });
    }

    void addThreeYearsOfFlights() const
    {
        // From 15 June 2004, 2004 holds 65 + 10 = 75 minutes, the X kind included and the 14 June
        // flight left out. 2005 has none. 2006 holds 600 + 5 = 605, with the Null type and Null
        // kind rows excluded, and 2007 lies past the current year.
        folder.addFlight(QDate(2004, 6, 14), "F-GAAA", "C172", "CLUB", 1000, "S");
        folder.addFlight(QDate(2004, 6, 15), "F-GAAA", "C172", "CLUB", 65, "S");
        folder.addFlight(QDate(2004, 12, 31), "F-GAAA", "PA28", "CLUB", 10, "X");
        folder.addFlight(QDate(2006, 1, 1), "F-GAAA", "C172", "CLUB", 600, "D");
        folder.addFlight(QDate(2006, 12, 31), "F-GAAA", "C172", "CLUB", 5, "S");
        folder.addFlight(QDate(2006, 3, 3), "F-GAAA", QVariant(), "CLUB", 300, "S");
        folder.addFlight(QDate(2006, 3, 4), "F-GAAA", "C172", "CLUB", 300, QVariant());
        folder.addFlight(QDate(2007, 1, 1), "F-GAAA", "C172", "CLUB", 999, "S");
    }

    // The window from 15 June 2004, with an end date, option and type that must change nothing.
    std::unique_ptr<Heures> windowFrom2004() const
    {
        // Gives the type list a PA28 entry to pick.
        folder.addAircraft("F-GAAA", "PA28", "CLUB");
        auto window = openWindow();
        // None of these settings reaches the chart: the expected rows still count C172 and every
        // kind, over whole years.
        startDate(*window)->setValue(QDate(2004, 6, 15));
        endDate(*window)->setValue(QDate(2004, 7, 1));
        chooseOption(*window, 1);
        pickType(*window, QStringLiteral("PA28"));
        return window;
    }

    void recordInto(Heures &window)
    {
        // Each chart calls the factory once; every recorder appends to the same calls list, and
        // programsStarted tells whether one was created at all.
        window.setAutomationFactory([this] {
            ++programsStarted;
            return std::make_unique<RecordingAutomation>(calls);
        });
    }

    QStringList calls;
    int programsStarted = 0;
    QStringList opened;
    bool opens = true;
};

TEST_F(YearlyChartTest, DrivesTheSpreadsheetInItsOrderAndCloses)
{
    addThreeYearsOfFlights();
    const auto window = windowFrom2004();
    recordInto(*window);
    window->show();

    click(*window, graph);

    // Years go over as numbers and times as quoted text in hours and minutes, one row per year
    // from the start year to the current one, 2005 included with 0:00.
    const QStringList expected = {
        "CreateObject Excel.Application",
        "Visible = True",
        "Workbooks.Add",
        "Range(a1).Value = 2004",
        "Range(b1).NumberFormat = [h]:mm",
        "Range(b1).Value = \"1:15\"",
        "Range(a2).Value = 2005",
        "Range(b2).NumberFormat = [h]:mm",
        "Range(b2).Value = \"0:00\"",
        "Range(a3).Value = 2006",
        "Range(b3).NumberFormat = [h]:mm",
        "Range(b3).Value = \"10:05\"",
        "Range(b1:b3).Select",
        "Charts.Add",
        "ActiveChart.ChartType = 92",
        "ActiveChart.SetSourceData Sheets(Feuil1).Range(b1:b3), 2",
        "ActiveChart.SeriesCollection(1).XValues = Sheets(Feuil1).Range(a1:a3)",
        "ActiveChart.SeriesCollection(1).Name = =\"Heures\"",
        "ActiveChart.Location 1",
        "ActiveChart.HasLegend = False",
        "ActiveChart.RightAngleAxes = True",
        "ActiveChart.HasTitle = True",
        "ActiveChart.ChartTitle.Characters.Text = Mes Heures de vol par Année",
        "ActiveChart.ChartTitle.Font.Size = 24",
        "ActiveChart.Axes(1, 1).HasTitle = False",
        "ActiveChart.Axes(3, 1).HasTitle = False",
        "ActiveChart.Axes(2, 1).HasTitle = False",
        "(workbook handed over)",
    };
    EXPECT_EQ(calls, expected);
    // The window closes once the workbook is handed over.
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(recorder.events().isEmpty()) << recorder.events().join('|').toStdString();
}

TEST_F(YearlyChartTest, AStartInTheCurrentYearGivesOneRow)
{
    folder.addFlight(QDate(2006, 9, 1), "F-GAAA", "C172", "CLUB", 45, "S");
    const auto window = openWindow();
    recordInto(*window);
    startDate(*window)->setValue(QDate(2006, 9, 1));

    click(*window, graph);

    // A start in 2006 gives only row 1 with 0:45, the selection b1:b1, and no row for 2007.
    EXPECT_TRUE(calls.contains("Range(b1).Value = \"0:45\""));
    EXPECT_TRUE(calls.contains("Range(b1:b1).Select"));
    EXPECT_FALSE(calls.contains("Range(a2).Value = 2007"));
}

TEST_F(YearlyChartTest, AYearBeyondSixteenBitsKeepsEveryHourDigit)
{
    // 40,000 minutes in one year: 666 hours 40, more than a 16-bit sum holds.
    for (int month = 1; month <= 8; ++month)
        folder.addFlight(QDate(2006, month, 1), "F-GAAA", "C172", "CLUB", 5000, "S");
    const auto window = openWindow();
    recordInto(*window);
    startDate(*window)->setValue(QDate(2006, 1, 1));

    click(*window, graph);

    EXPECT_TRUE(calls.contains("Range(b1).Value = \"666:40\"")) << calls.join('\n').toStdString();
}

// Durations and dates as an old or imported file may hold them: a real rounds, a number
// written as text counts, and a date text counts in the year whose first and last day it lies
// between, like "2005-02-30"; "2005-13-01" lies after 31 December 2005 and counts nowhere.
TEST_F(YearlyChartTest, OddCellsCountWhereAYearOfTheirOwnWouldFindThem)
{
    const QString insert = QStringLiteral("INSERT INTO Tbl_Vols (Date, Type, Vol, \"Durée\") "
                                          "VALUES (?, 'C172', 'S', ?)");
    // In 2005 the two 30.6 rows count 62 minutes between them; with 15 from the padded text and
    // 100 from 30 February, that makes 177 minutes or 2:57. In 2006 only the 1-minute 2006-01-01
    // row counts; the bare year, the integer 20060101 and the date with a trailing space add
    // nothing, giving 0:01.
    const QVariantList flights[] = {
        {"2005-03-01", 30.6}, {"2005-03-02", "  15 "}, {"2005-02-30", 100},
        {"2005-13-01", 1000}, {"2005-03-03", 30.6},    {"2006-01-01", 1},
        {"2006", 1000},       {20060101, 1000},        {"2006-12-31 ", 1000},
    };
    for (const QVariantList &flight : flights)
        folder.exec(insert, flight);
    const auto window = openWindow();
    recordInto(*window);
    startDate(*window)->setValue(QDate(2005, 1, 1));

    click(*window, graph);

    EXPECT_TRUE(calls.contains("Range(b1).Value = \"2:57\"")) << calls.join('\n').toStdString();
    EXPECT_TRUE(calls.contains("Range(b2).Value = \"0:01\"")) << calls.join('\n').toStdString();
}

TEST_F(YearlyChartTest, AStartAfterTheCurrentYearChartsNothing)
{
    const auto window = openWindow();
    recordInto(*window);
    window->show();
    startDate(*window)->setValue(QDate(2007, 1, 1));

    click(*window, graph);

    // A start past the current year stops with one message box before any spreadsheet program is
    // made, and the window stays open.
    EXPECT_EQ(recorder.events(),
              QStringList{"box:Il n'y a aucune année à représenter : la date de début est "
                          "postérieure à l'année en cours."});
    EXPECT_EQ(programsStarted, 0);
    EXPECT_TRUE(window->isVisible());
}

// How the C library writes a number in the process's locale.
QString cLibraryNumber(double value)
{
    char text[32];
    // %.1f follows the process's LC_NUMERIC, so under fr_FR 0.5 comes out as 0,5.
    std::snprintf(text, sizeof text, "%.1f", value);
    return QString::fromLatin1(text);
}

// The real spreadsheet back end, writing into a documents folder that does not exist yet, in
// the French locale, where the C library writes 0,5.
class WorkbookTest : public YearlyChartTest
{
protected:
    void SetUp() override
    {
        YearlyChartTest::SetUp();
        // The suite relies on the process already running in that locale; without it the
        // decimal-comma checks would prove nothing.
        ASSERT_EQ(cLibraryNumber(0.5), "0,5") << "the fr_FR.UTF-8 locale must be generated";
    }

    // Not created here, so the automation must make it.
    QString documents() const { return scratch.filePath(QStringLiteral("Documents")); }
    QString workbook(const QString &name) const { return QDir(documents()).filePath(name); }
    QStringList filesInDocuments() const
    {
        return QDir(documents()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    void chartFrom2004()
    {
        const auto window = windowFrom2004();
        // Each chart gets a fresh XlsxAutomation aimed at the scratch documents folder; the window
        // is destroyed when chartFrom2004 returns.
        window->setAutomationFactory(
            [this] { return std::make_unique<XlsxAutomation>(documents()); });
        click(*window, graph);
    }

    QTemporaryDir scratch;
};

TEST_F(WorkbookTest, WritesTheYearsAsTimesAndTheirChart)
{
    addThreeYearsOfFlights();
    chartFrom2004();

    // The file is named after today's date.
    const QString saved = workbook(QStringLiteral("Heures de vol 2006-09-10.xlsx"));
    EXPECT_EQ(filesInDocuments(), QStringList{"Heures de vol 2006-09-10.xlsx"});
    EXPECT_EQ(opened, QStringList{saved});
    EXPECT_TRUE(recorder.events().isEmpty()) << recorder.events().join('|').toStdString();

    const XlsxReader book(saved);
    ASSERT_TRUE(book.isOpen()) << book.error().toStdString();
    EXPECT_EQ(book.sheetNames(), (QStringList{"Feuil1", "Graph1"}));

    const auto cells = book.cells(QStringLiteral("xl/worksheets/sheet1.xml"));
    // Six cells, all numeric: the years in General format and the times as fractions of a day
    // under [h]:mm; for example, 75 minutes is 75/1440 ≈ 0.052 and 605 minutes is 605/1440.
    EXPECT_EQ(cells.keys(), (QStringList{"A1", "A2", "A3", "B1", "B2", "B3"}));
    const struct
    {
        const char *reference;
        double value;
        const char *format;
    } expected[] = {
        {"A1", 2004, "General"},       {"A2", 2005, "General"}, {"A3", 2006, "General"},
        {"B1", 75 / 1440.0, "[h]:mm"}, {"B2", 0, "[h]:mm"},     {"B3", 605 / 1440.0, "[h]:mm"},
    };
    for (const auto &cell : expected) {
        const XlsxReader::Cell found = cells.value(QString::fromLatin1(cell.reference));
        EXPECT_EQ(found.type, QStringLiteral("n")) << cell.reference;
        EXPECT_DOUBLE_EQ(found.value.toDouble(), cell.value) << cell.reference;
        EXPECT_EQ(found.numberFormat, QString::fromLatin1(cell.format)) << cell.reference;
    }

    QStringList series, values, categories, names, title, titleSizes, valueAxisFormats, shapes;
    QStringList rightAngles, valueCache;
    bool columns = false, legend = false, axisTitle = false;
    // Walks every element of the chart part, collecting what each check needs by the tail of its
    // path.
    for (const XlsxReader::Element &element : book.elements("xl/charts/chart1.xml")) {
        const QString &path = element.path;
        const QString value = element.attributes.value("val").toString();
        if (path.endsWith("c:bar3DChart/c:barDir"))
            columns = value == "col";
        if (path.endsWith("c:bar3DChart/c:ser"))
            series << path;
        if (path.endsWith("/c:shape"))
            shapes << value;
        if (path.endsWith("c:view3D/c:rAngAx"))
            rightAngles << value;
        if (path.endsWith("c:ser/c:val/c:numRef/c:f"))
            values << element.text;
        if (path.endsWith("c:ser/c:val/c:numRef/c:numCache/c:pt/c:v"))
            valueCache << element.text;
        if (path.endsWith("c:ser/c:cat/c:numRef/c:f"))
            categories << element.text;
        if (path.endsWith("c:ser/c:tx/c:v"))
            names << element.text;
        if (path.contains("c:chart/c:title/") && path.endsWith("/a:t"))
            title << element.text;
        // DrawingML text sizes are in hundredths of a point, so 2400 is the 24-point title.
        if (path.contains("c:chart/c:title/") && element.attributes.hasAttribute("sz"))
            titleSizes << element.attributes.value("sz").toString();
        if (path.endsWith("c:valAx/c:numFmt"))
            valueAxisFormats << element.attributes.value("formatCode").toString();
        legend = legend || path.endsWith("c:legend");
        axisTitle = axisTitle || path.contains("Ax/c:title");
    }
    EXPECT_TRUE(columns);
    EXPECT_EQ(series.size(), 1);
    EXPECT_FALSE(shapes.isEmpty());
    // Every shape element must say cylinder.
    EXPECT_EQ(shapes.filter("cylinder").size(), shapes.size()) << shapes.join(' ').toStdString();
    EXPECT_EQ(rightAngles, QStringList{"1"});
    EXPECT_EQ(values, QStringList{"Feuil1!$B$1:$B$3"});
    EXPECT_EQ(valueCache.size(), 3);
    EXPECT_DOUBLE_EQ(valueCache.value(2).toDouble(), 605 / 1440.0);
    EXPECT_EQ(categories, QStringList{"Feuil1!$A$1:$A$3"});
    EXPECT_EQ(names, QStringList{"Heures"});
    EXPECT_EQ(title, QStringList{"Mes Heures de vol par Année"});
    EXPECT_FALSE(titleSizes.isEmpty());
    EXPECT_EQ(titleSizes.filter("2400").size(), titleSizes.size())
        << titleSizes.join(' ').toStdString();
    EXPECT_EQ(valueAxisFormats, QStringList{"[h]:mm"});
    EXPECT_FALSE(legend);
    EXPECT_FALSE(axisTitle);
}

TEST_F(WorkbookTest, EveryNumberTakesAPointAndTheUsersLocaleStays)
{
    addThreeYearsOfFlights();
    chartFrom2004();

    const XlsxReader book(workbook(QStringLiteral("Heures de vol 2006-09-10.xlsx")));
    ASSERT_TRUE(book.isOpen()) << book.error().toStdString();
    // Matches a whole text that is a number with a decimal comma, such as 0,5 or -1,25; integers
    // and texts with other characters do not match.
    static const QRegularExpression decimalComma(QStringLiteral(R"(^\s*[-+]?\d*,\d+\s*$)"));
    QStringList commas;
    // Every element text and every attribute value of every part is checked.
    for (const QString &part : book.partNames()) {
        for (const XlsxReader::Element &element : book.elements(part)) {
            QStringList texts{element.text};
            for (const QXmlStreamAttribute &attribute : element.attributes)
                texts << attribute.value().toString();
            for (const QString &text : texts) {
                if (decimalComma.match(text).hasMatch())
                    commas << part + ": " + element.path + " " + text;
            }
        }
    }
    EXPECT_TRUE(commas.isEmpty()) << commas.join('\n').toStdString();
    // Writing the workbook must leave the process locale as it found it.
    EXPECT_EQ(cLibraryNumber(0.5), "0,5");
}

// The value axis reads in round hours: the smallest step of 1, 2, 5, 10, 20 ... hours that
// reaches the largest year in at most ten steps, from 0.
TEST_F(WorkbookTest, TheValueAxisStepsInRoundHours)
{
    const struct
    {
        qint64 largestMinutes;
        int stepHours;
        int topHours;
    } cases[] = {
        {0, 1, 1},        {24, 1, 1},         {600, 1, 10},           {601, 2, 12},
        {23 * 60, 5, 25}, {95 * 60, 10, 100}, {1500 * 60, 200, 1600},
    };
    // 601 minutes is just over 10 hours; a step of 1 would need 11 steps, so 2 is taken and the
    // top is 12. 1500 hours would need 15 steps of 100, so 200 is taken and the top is 1600. Zero
    // minutes still gets a one-hour axis.
    for (const auto &check : cases) {
        XlsxAutomation excel(documents());
        // The chart is built straight from year and minute pairs, without the window.
        YearlyChart::build(excel, {{2005, 0}, {2006, check.largestMinutes}});
        const XlsxReader book(excel.savedPath());
        ASSERT_TRUE(book.isOpen()) << check.largestMinutes;
        double step = -1, top = -1, bottom = -1;
        for (const XlsxReader::Element &element : book.elements("xl/charts/chart1.xml")) {
            const double value = element.attributes.value("val").toDouble();
            if (element.path.endsWith("c:valAx/c:majorUnit"))
                step = value;
            if (element.path.endsWith("c:valAx/c:scaling/c:max"))
                top = value;
            if (element.path.endsWith("c:valAx/c:scaling/c:min"))
                bottom = value;
        }
        // The axis holds days, so multiplying by 24 gives hours.
        EXPECT_DOUBLE_EQ(step * 24, check.stepHours) << check.largestMinutes;
        EXPECT_DOUBLE_EQ(top * 24, check.topHours) << check.largestMinutes;
        EXPECT_EQ(bottom, 0) << check.largestMinutes;
    }
}

TEST_F(WorkbookTest, NeverWritesOverAnExistingWorkbook)
{
    ASSERT_TRUE(QDir().mkpath(documents()));
    // A file of the user's already holds the name the chart would take.
    QFile mine(workbook(QStringLiteral("Heures de vol 2006-09-10.xlsx")));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("the user's own file");
    mine.close();

    chartFrom2004();
    chartFrom2004();

    // Both charts take the next free numbers, (2) then (3), and only those two are opened.
    EXPECT_EQ(filesInDocuments(),
              (QStringList{"Heures de vol 2006-09-10 (2).xlsx", "Heures de vol 2006-09-10 (3).xlsx",
                           "Heures de vol 2006-09-10.xlsx"}));
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), QByteArray("the user's own file"));
    EXPECT_EQ(opened, (QStringList{workbook("Heures de vol 2006-09-10 (2).xlsx"),
                                   workbook("Heures de vol 2006-09-10 (3).xlsx")}));
}

TEST_F(WorkbookTest, AWorkbookNothingOpensIsNamedByItsPath)
{
    // The hook now reports failure, as when no program can open the file.
    opens = false;
    chartFrom2004();

    const QString saved = workbook(QStringLiteral("Heures de vol 2006-09-10.xlsx"));
    EXPECT_TRUE(XlsxReader(saved).isOpen());
    ASSERT_EQ(recorder.boxes().size(), 1);
    EXPECT_EQ(recorder.boxes().first().prompt,
              "Aucun programme n'a pu ouvrir le classeur. Il est enregistré sous :\n" + saved);
    // An information box rather than an error, since the workbook was written.
    EXPECT_EQ(recorder.boxes().first().icon, MsgIcon::Information);
}

TEST_F(WorkbookTest, AFolderThatCannotBeMadeLeavesNoFile)
{
    // A file stands where the documents folder should be.
    QFile blocker(documents());
    // With a plain file at that path, the folder cannot be created.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    chartFrom2004();

    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(recorder.boxes().size(), 1);
    EXPECT_TRUE(recorder.boxes().first().prompt.startsWith(
        "Le classeur n'a pas pu être enregistré dans le dossier " + documents()));
    EXPECT_EQ(recorder.boxes().first().icon, MsgIcon::Critical);
    // Nothing but the blocking file remains in the scratch folder, so no partial workbook was left
    // in it.
    EXPECT_EQ(
        QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{"Documents"});
}

// The chart part is put into the package the writer made; a package that cannot take it is
// left exactly as it was, with nothing beside it.
TEST_F(WorkbookTest, APartIsReplacedWholeOrNotAtAll)
{
    XlsxAutomation excel(documents());
    YearlyChart::build(excel, {{2006, 90}});
    const QString path = excel.savedPath();
    const XlsxReader before(path);
    ASSERT_TRUE(before.isOpen()) << before.error().toStdString();
    const auto fileBytes = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray original = fileBytes();

    // A part the package does not hold is refused with a message, and the file stays byte for byte
    // as it was.
    EXPECT_FALSE(WorkbookPackage::replacePart(path, "xl/charts/chart9.xml", "<x/>").isEmpty());
    EXPECT_EQ(fileBytes(), original);

    // An empty message means success; afterwards the part list is unchanged and only chart1.xml
    // differs.
    EXPECT_EQ(WorkbookPackage::replacePart(path, "xl/charts/chart1.xml", "<x/>"), QString());
    const XlsxReader after(path);
    EXPECT_EQ(after.partNames(), before.partNames());
    for (const QString &part : before.partNames()) {
        EXPECT_EQ(after.part(part), part == "xl/charts/chart1.xml" ? "<x/>" : before.part(part))
            << part.toStdString();
    }
    // No temporary file is left beside the workbook.
    EXPECT_EQ(filesInDocuments(), QStringList{QFileInfo(path).fileName()});

    QFile notAPackage(workbook("notes.xlsx"));
    ASSERT_TRUE(notAPackage.open(QIODevice::WriteOnly));
    notAPackage.write("plain text");
    notAPackage.close();
    // A file that is not a package is refused and keeps its text.
    EXPECT_FALSE(
        WorkbookPackage::replacePart(notAPackage.fileName(), "xl/charts/chart1.xml", "<x/>")
            .isEmpty());
    ASSERT_TRUE(notAPackage.open(QIODevice::ReadOnly));
    EXPECT_EQ(notAPackage.readAll(), "plain text");
    // Still only the workbook and notes.xlsx.
    EXPECT_EQ(filesInDocuments().size(), 2);
}

// Addresses are read case-insensitively with optional $ signs, and corners given in either order
// are put top-left first. Anything outside A1 to XFD1048576, or with more than one colon, is
// refused.
TEST(CellRange, ReadsAddressesTheSpreadsheetWay)
{
    const struct
    {
        const char *address;
        const char *reference; // on Feuil1; empty when the address is refused
    } cases[] = {
        {"a1", "=Feuil1!$A$1:$A$1"},
        {"b1:b40", "=Feuil1!$B$1:$B$40"},
        {"B10:a2", "=Feuil1!$A$2:$B$10"},
        {"$AA$7", "=Feuil1!$AA$7:$AA$7"},
        {"XFD1048576", "=Feuil1!$XFD$1048576:$XFD$1048576"},
        {"a0", ""},
        {"1a", ""},
        {"XFE1", ""},
        {"a1:b2:c3", ""},
        {"", ""},
    };
    for (const auto &check : cases) {
        const CellRange range = CellRange::parse(QString::fromLatin1(check.address));
        // A refused address compares as an empty string, matching the empty expectations.
        EXPECT_EQ(range.isValid() ? range.reference("Feuil1") : QString(),
                  QString::fromLatin1(check.reference))
            << check.address;
    }
    // A sheet name with a space is wrapped in single quotes.
    EXPECT_EQ(CellRange::parse("a1").reference("Mes heures"), "='Mes heures'!$A$1:$A$1");
}
} // namespace
