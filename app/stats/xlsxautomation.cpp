/*
 * Backs the spreadsheet automation with a workbook file. The calls only record cell values, number
 * formats, the selection and one chart in memory, and handOver writes them. Writing goes through
 * libxlsxwriter to a hidden temporary file, where the writer lays out the sheet, a placeholder
 * chart and its links; the chart part is then replaced by one drawn by ColumnChartXml. The
 * finished file is renamed to the first free dated name in the folder and, when the application
 * was made visible, opened on the desktop. Chart calls made before addChart change nothing.
 */
#include "stats/xlsxautomation.h"

#include "shell/clock.h"
#include "shell/desktopopener.h"
#include "stats/cnumericlocale.h"
#include "stats/workbookpackage.h"
#include "stats/yearlychart.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <xlsxwriter.h>

namespace {
const QString chartSheetName = QStringLiteral("Graph1");
// This caps the names tried: the dated name alone first, then with (2), (3) and so on up to
// (10000).
constexpr int maxAttempts = 10000;

// The chart part the writer makes for the chart, before ours replaces it.
const QString chartPartName = QStringLiteral("xl/charts/chart1.xml");

// A text typed into a cell is read the spreadsheet's way: an elapsed time such as 123:45 is a
// time (a fraction of days), a plain number a number.
std::optional<double> enteredNumber(const QString &text)
{
    // Hours may be any count but minutes must be two digits from 00 to 59: 123:45 gives (123 × 60
    // + 45) / 1440 = 5.15625 days.
    static const QRegularExpression time(QStringLiteral(R"(^\s*(\d+):([0-5]\d)\s*$)"));
    if (const auto match = time.match(text); match.hasMatch())
        return (match.captured(1).toDouble() * 60 + match.captured(2).toDouble()) / 1440.0;
    bool isNumber = false;
    // Anything else is read as a plain number with a dot decimal, whatever the locale; a text that
    // reads neither way gives nothing and is later written as text.
    const double number = text.trimmed().toDouble(&isNumber);
    if (isNumber)
        return number;
    return std::nullopt;
}

std::optional<double> cellNumber(const QVariant &value)
{
    // Numeric variants give their number and strings are read as typed; any other type, such as a
    // boolean or a null variant, gives nothing.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString:
        return enteredNumber(value.toString());
    default:
        return std::nullopt;
    }
}

// The literal text of a name written as the formula ="text".
QString literalName(const QString &name)
{
    // A doubled quote inside stands for one, so ="say ""hi""" gives say "hi"; any other name, such
    // as a cell reference, is kept as it stands.
    static const QRegularExpression literal(QStringLiteral(R"re(^="(.*)"$)re"));
    if (const auto match = literal.match(name); match.hasMatch())
        return match.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return name;
}

QString workbookName(const QDate &day, int attempt)
{
    const QString base = QStringLiteral("Heures de vol ") + day.toString(Qt::ISODate);
    // The first attempt bears no number; later attempts add theirs in parentheses before the
    // extension.
    return attempt == 1 ? base + QStringLiteral(".xlsx")
                        : base + QStringLiteral(" (%1).xlsx").arg(attempt);
}
} // namespace

XlsxAutomation::XlsxAutomation(const QString &folder)
    : mFolder(folder)
{}

QString XlsxAutomation::documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty documents location falls back to the home folder.
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void XlsxAutomation::createApplication()
{
    // A new application starts hidden and without a workbook.
    mVisible = false;
    clearWorkbook();
}

void XlsxAutomation::addWorkbook()
{
    clearWorkbook();
    // Only after addWorkbook does handOver write anything.
    mHasWorkbook = true;
}

void XlsxAutomation::clearWorkbook()
{
    mHasWorkbook = false;
    mCells.clear();
    mSelection = CellRange();
    mChart.reset();
    mSavedPath.clear();
}

template <typename Action> void XlsxAutomation::forEachCell(const QString &address, Action action)
{
    // An address that does not parse changes no cell; each cell of a parsed range is created in
    // the map if absent.
    const CellRange range = CellRange::parse(address);
    if (!range.isValid())
        return;
    for (int row = range.firstRow(); row <= range.lastRow(); ++row) {
        for (int column = range.firstColumn(); column <= range.lastColumn(); ++column)
            action(mCells[{row, column}]);
    }
}

void XlsxAutomation::setRangeValue(const QString &address, const QVariant &value)
{
    forEachCell(address, [&value](Cell &cell) { cell.value = value; });
}

void XlsxAutomation::setRangeNumberFormat(const QString &address, const QString &format)
{
    forEachCell(address, [&format](Cell &cell) { cell.numberFormat = format; });
}

void XlsxAutomation::selectRange(const QString &address)
{
    mSelection = CellRange::parse(address);
}

void XlsxAutomation::addChart()
{
    // Like the spreadsheet program, a new chart plots the selection at once.
    mChart = Chart();
    // A new chart goes on its own chart sheet until setLocation says otherwise.
    mChartOnOwnSheet = true;
    if (mSelection.isValid())
        seriesFromRange(YearlyChart::sheetName(), mSelection, Columns);
}

void XlsxAutomation::seriesFromRange(const QString &sheet, const CellRange &range, int plotBy)
{
    // Every earlier series is replaced: one series per row or per column of the range, in order,
    // so a range three columns wide plotted by columns gives three series.
    mChart->series.clear();
    const bool byRows = plotBy == Rows;
    const int first = byRows ? range.firstRow() : range.firstColumn();
    const int last = byRows ? range.lastRow() : range.lastColumn();
    for (int line = first; line <= last; ++line) {
        Series series;
        series.sheet = sheet;
        series.values = byRows ? range.row(line) : range.column(line);
        mChart->series.push_back(series);
    }
}

XlsxAutomation::Series *XlsxAutomation::series(int number)
{
    // Series are numbered from 1 as in the spreadsheet; 0, a number past the last, or no chart
    // gives null, and the call that asked is ignored.
    if (!mChart || number < 1 || number > int(mChart->series.size()))
        return nullptr;
    return &mChart->series[size_t(number) - 1];
}

// Column charts only: cylinders are drawn in 3-D, every other type as flat columns.
void XlsxAutomation::setChartType(int chartType)
{
    if (mChart)
        mChart->cylinders = chartType == CylinderColClustered;
}

void XlsxAutomation::setSourceData(const QString &sheet, const QString &range, int plotBy)
{
    const CellRange cells = CellRange::parse(range);
    // A range that does not parse leaves the series as they were.
    if (mChart && cells.isValid())
        seriesFromRange(sheet, cells, plotBy);
}

void XlsxAutomation::setSeriesXValues(int number, const QString &sheet, const QString &range)
{
    const CellRange cells = CellRange::parse(range);
    if (Series *target = series(number); target && cells.isValid()) {
        target->categorySheet = sheet;
        target->categories = cells;
    }
}

void XlsxAutomation::setSeriesName(int number, const QString &name)
{
    if (Series *target = series(number))
        target->name = literalName(name);
}

void XlsxAutomation::setLocation(int where)
{
    if (mChart)
        mChartOnOwnSheet = where == AsNewSheet;
}

void XlsxAutomation::setHasLegend(bool hasLegend)
{
    if (mChart)
        mChart->hasLegend = hasLegend;
}

void XlsxAutomation::setRightAngleAxes(bool rightAngle)
{
    if (mChart)
        mChart->rightAngleAxes = rightAngle;
}

void XlsxAutomation::setHasTitle(bool hasTitle)
{
    if (mChart)
        mChart->hasTitle = hasTitle;
}

void XlsxAutomation::setChartTitleText(const QString &text)
{
    if (mChart)
        mChart->title = text;
}

void XlsxAutomation::setChartTitleFontSize(int points)
{
    if (mChart)
        mChart->titleSize = points;
}

void XlsxAutomation::setAxisHasTitle(int axisType, int axisGroup, bool hasTitle)
{
    // Axis titles are not drawn, so this call is accepted and has no effect.
    Q_UNUSED(axisType);
    Q_UNUSED(axisGroup);
    Q_UNUSED(hasTitle);
}

HandOverResult XlsxAutomation::handOver()
{
    // Without a workbook nothing is written and the result is Done with no path.
    if (!mHasWorkbook)
        return {};
    if (const QString error = saveUnderNewName(); !error.isEmpty())
        return {HandOverResult::Outcome::NotSaved, mFolder, error};
    // An application never made visible leaves the workbook saved for the user to open.
    if (mVisible && !DesktopOpener::open(mSavedPath))
        return {HandOverResult::Outcome::NotOpened, mSavedPath, QString()};
    return {HandOverResult::Outcome::Done, mSavedPath, QString()};
}

QString XlsxAutomation::saveUnderNewName()
{
    if (!QDir().mkpath(mFolder))
        return QStringLiteral("le dossier ne peut pas être créé.");
    // Written whole under a hidden name first, so no half-written workbook ever bears the name.
    QTemporaryFile partial(QDir(mFolder).filePath(QStringLiteral(".Heures de vol XXXXXX.xlsx")));
    // The file is opened only to create it and reserve its name, then closed so the writer can
    // write it by path; it is removed when this function returns unless the rename succeeded.
    if (!partial.open())
        return partial.errorString();
    partial.close();
    if (QString error = writeWorkbook(partial.fileName()); !error.isEmpty())
        return error;

    // A temporary file is for its owner's eyes only; the workbook is an ordinary document.
    QFile::setPermissions(partial.fileName(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ReadGroup | QFile::ReadOther);
    const QDate today = Clock::today();
    // The first name that does not exist is taken; after 10000 taken names the save gives up.
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        const QString path = QDir(mFolder).filePath(workbookName(today, attempt));
        if (QFile::exists(path))
            continue;
        // rename() never replaces a file, so a name taken meanwhile is skipped as well.
        QFile workbook(partial.fileName());
        if (workbook.rename(path)) {
            // Auto-removal is turned off so the renamed workbook is not deleted when the temporary
            // object goes away.
            partial.setAutoRemove(false);
            mSavedPath = path;
            return QString();
        }
        // A failed rename while the name is still free is a real error and is reported at once; a
        // name taken meanwhile moves on to the next attempt.
        if (!QFile::exists(path))
            return workbook.errorString();
    }
    return QStringLiteral("aucun nom de fichier libre.");
}

QString XlsxAutomation::writeWorkbook(const QString &path) const
{
    // The writer formats numbers with the C library: in a French locale it would write 0,125
    // where every spreadsheet reads 0.125.
    const CNumericLocale cNumbers;
    // cNumbers stays alive until this function returns, covering workbook_close, where the writer
    // puts the file out.
    if (!cNumbers.isActive())
        return QStringLiteral("les nombres ne peuvent pas être écrits avec un point décimal.");
    const QByteArray fileName = QFile::encodeName(path);
    lxw_workbook *workbook = workbook_new(fileName.constData());
    if (!workbook)
        return QStringLiteral("le classeur ne peut pas être créé.");
    // Format objects belong to one workbook, so the cache is emptied before writing and again
    // after close, and no pointer is reused in the next workbook.
    mFormats.clear();
    lxw_worksheet *sheet =
        workbook_add_worksheet(workbook, YearlyChart::sheetName().toUtf8().constData());
    writeCells(workbook, sheet);
    if (mSelection.isValid())
        worksheet_set_selection(
            sheet, lxw_row_t(mSelection.firstRow()), lxw_col_t(mSelection.firstColumn()),
            lxw_row_t(mSelection.lastRow()), lxw_col_t(mSelection.lastColumn()));
    const bool hasChart = mChart && !mChart->series.empty();
    if (hasChart)
        writePlaceholderChart(workbook, sheet);
    const lxw_error result = workbook_close(workbook);
    mFormats.clear();
    if (result != LXW_NO_ERROR)
        return QString::fromUtf8(lxw_strerror(result));
    // The chart part can only be replaced once the writer has closed the file.
    if (hasChart)
        return WorkbookPackage::replacePart(path, chartPartName, chartPart());
    return QString();
}

lxw_format *XlsxAutomation::format(lxw_workbook *workbook, const QString &numberFormat) const
{
    // An empty format gives no format object, which leaves the writer's default.
    if (numberFormat.isEmpty())
        return nullptr;
    // One format object is made per distinct format text and shared by every cell that uses it.
    if (lxw_format *known = mFormats.value(numberFormat))
        return known;
    lxw_format *added = workbook_add_format(workbook);
    format_set_num_format(added, numberFormat.toUtf8().constData());
    mFormats.insert(numberFormat, added);
    return added;
}

void XlsxAutomation::writeCells(lxw_workbook *workbook, lxw_worksheet *sheet) const
{
    for (const auto &[position, cell] : mCells) {
        const auto row = lxw_row_t(position.first);
        const auto column = lxw_col_t(position.second);
        lxw_format *cellFormat = format(workbook, cell.numberFormat);
        // A number, or a text that reads as one, is written as a number; a null or empty value
        // becomes a blank cell that keeps its format; anything else is written as a string.
        if (const auto number = cellNumber(cell.value))
            worksheet_write_number(sheet, row, column, *number, cellFormat);
        else if (cell.value.isNull() || cell.value.toString().isEmpty())
            worksheet_write_blank(sheet, row, column, cellFormat);
        else
            worksheet_write_string(sheet, row, column, cell.value.toString().toUtf8().constData(),
                                   cellFormat);
    }
}

std::optional<double> XlsxAutomation::numberAt(int row, int column) const
{
    const auto found = mCells.find({row, column});
    // Only numbers feed the chart: a missing cell or a text gives nothing.
    return found == mCells.end() ? std::nullopt : cellNumber(found->second.value);
}

QString XlsxAutomation::valueAxisFormat() const
{
    // The value axis shows values the way their first cell does, so times read as times.
    const CellRange &cells = mChart->series.front().values;
    const auto found = mCells.find({cells.firstRow(), cells.firstColumn()});
    return found == mCells.end() ? QString() : found->second.numberFormat;
}

QByteArray XlsxAutomation::chartPart() const
{
    // A copy, so the value format is added without changing the recorded chart.
    Chart drawn = *mChart;
    drawn.valueFormat = valueAxisFormat();
    return ColumnChartXml::write(drawn,
                                 [this](int row, int column) { return numberAt(row, column); });
}

// The writer lays out the chart's sheet, drawing and links; the chart itself is ours.
void XlsxAutomation::writePlaceholderChart(lxw_workbook *workbook, lxw_worksheet *sheet) const
{
    // A single series from the first series' values is enough for the writer to make the chart
    // part, drawing and links; that part's markup is replaced afterwards.
    lxw_chart *chart = workbook_add_chart(workbook, LXW_CHART_COLUMN);
    const QString values = mChart->series.front().values.reference(YearlyChart::sheetName());
    chart_add_series(chart, nullptr, values.toUtf8().constData());
    // On its own sheet the chart is made the active sheet; otherwise it is placed on the data
    // sheet at row 0, column 3.
    if (mChartOnOwnSheet) {
        lxw_chartsheet *chartSheet =
            workbook_add_chartsheet(workbook, chartSheetName.toUtf8().constData());
        chartsheet_set_chart(chartSheet, chart);
        chartsheet_activate(chartSheet);
    } else {
        worksheet_insert_chart(sheet, 0, 3, chart);
    }
}
