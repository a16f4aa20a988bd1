/*
 * Fills a new workbook with one row per year, the year in column a and its flight time in column
 * b, then draws a cylinder column chart of column b against the years of column a on a sheet of
 * its own, and hands the workbook over. The calls keep the order build shows: application,
 * visibility, workbook, rows, chart, handover.
 */
#include "stats/yearlychart.h"

#include "data/store/hourstotal.h"

HandOverResult YearlyChart::build(SpreadsheetAutomation &excel, const std::vector<YearHours> &years)
{
    excel.createApplication();
    excel.setVisible(true);
    excel.addWorkbook();
    writeRows(excel, years);
    drawChart(excel, int(years.size()));
    return excel.handOver();
}

void YearlyChart::writeRows(SpreadsheetAutomation &excel, const std::vector<YearHours> &years)
{
    for (size_t index = 0; index < years.size(); ++index) {
        // Rows are numbered from 1, so the year at index 2 goes into a3 and its time into b3.
        const QString row = QString::number(index + 1);
        excel.setRangeValue(QStringLiteral("a") + row, years[index].year);
        // The time format is set on the cell before its value is written.
        excel.setRangeNumberFormat(QStringLiteral("b") + row, QStringLiteral("[h]:mm"));
        excel.setRangeValue(QStringLiteral("b") + row, HoursTotal::timeText(years[index].minutes));
    }
}

void YearlyChart::drawChart(SpreadsheetAutomation &excel, int rowCount)
{
    using Xl = SpreadsheetAutomation;
    const QString last = QString::number(rowCount);
    excel.selectRange(QStringLiteral("b1:b") + last);
    excel.addChart();
    excel.setChartType(Xl::CylinderColClustered);
    // One column plotted by columns gives a single series, series 1.
    excel.setSourceData(sheetName(), QStringLiteral("b1:b") + last, Xl::Columns);
    excel.setSeriesXValues(1, sheetName(), QStringLiteral("a1:a") + last);
    excel.setSeriesName(1, QStringLiteral("=\"Heures\""));
    excel.setLocation(Xl::AsNewSheet);
    excel.setHasLegend(false);
    excel.setRightAngleAxes(true);
    excel.setHasTitle(true);
    excel.setChartTitleText(title());
    excel.setChartTitleFontSize(24);
    excel.setAxisHasTitle(Xl::Category, Xl::Primary, false);
    excel.setAxisHasTitle(Xl::SeriesAxis, Xl::Primary, false);
    excel.setAxisHasTitle(Xl::Value, Xl::Primary, false);
}
