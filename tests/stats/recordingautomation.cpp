/*
 * Turns each spreadsheet request into one line of text appended to a log the caller owns, so a
 * test can compare the whole conversation with an expected list. Nothing reaches a real
 * spreadsheet, and lines appear in the order the calls arrive. Two helpers shape the values.
 * Booleans become True or False. Only values held as QString are wrapped in double quotes, so a
 * year passed as the number 2004 shows bare while a duration passed as the text 1:15 shows as
 * "1:15". Handing over the workbook only writes a marker line.
 */
#include "recordingautomation.h"

namespace {
QString boolean(bool value)
{
    // Written with a capital first letter, as the spreadsheet's statements spell them, so expected
    // lines such as Visible = True match.
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString literal(const QVariant &value)
{
    // Only a QString payload is quoted; any other type, numbers included, falls through to
    // toString, so QVariant(2004) gives 2004 while the text 1:15 gives "1:15". The quotes are how
    // a test sees whether a value went over as text.
    if (value.typeId() == QMetaType::QString)
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    return value.toString();
}
} // namespace

void RecordingAutomation::createApplication()
{
    mLog << QStringLiteral("CreateObject Excel.Application");
}

void RecordingAutomation::setVisible(bool visible)
{
    mLog << QStringLiteral("Visible = ") + boolean(visible);
}

void RecordingAutomation::addWorkbook()
{
    mLog << QStringLiteral("Workbooks.Add");
}

void RecordingAutomation::setRangeValue(const QString &address, const QVariant &value)
{
    // The two-argument arg fills %1 and %2 in a single pass, so a percent sign inside the address
    // or the value is not taken for a further placeholder.
    mLog << QStringLiteral("Range(%1).Value = %2").arg(address, literal(value));
}

void RecordingAutomation::setRangeNumberFormat(const QString &address, const QString &format)
{
    // The format goes in unquoted, exactly as given, for instance Range(b1).NumberFormat = [h]:mm.
    mLog << QStringLiteral("Range(%1).NumberFormat = %2").arg(address, format);
}

void RecordingAutomation::selectRange(const QString &address)
{
    mLog << QStringLiteral("Range(%1).Select").arg(address);
}

void RecordingAutomation::addChart()
{
    mLog << QStringLiteral("Charts.Add");
}

void RecordingAutomation::setChartType(int chartType)
{
    // The chart type is written as the bare integer it arrives as, for example
    // ActiveChart.ChartType = 92.
    mLog << QStringLiteral("ActiveChart.ChartType = %1").arg(chartType);
}

void RecordingAutomation::setSourceData(const QString &sheet, const QString &range, int plotBy)
{
    // arg(sheet, range) fills %1 and %2 first; the following arg(plotBy) then takes the lowest
    // placeholder left, %3, giving for instance Sheets(Feuil1).Range(b1:b3), 2.
    mLog << QStringLiteral("ActiveChart.SetSourceData Sheets(%1).Range(%2), %3")
                .arg(sheet, range)
                .arg(plotBy);
}

void RecordingAutomation::setSeriesXValues(int series, const QString &sheet, const QString &range)
{
    // Here the integer comes first so it lands in %1, and sheet and range then take %2 and %3.
    mLog << QStringLiteral("ActiveChart.SeriesCollection(%1).XValues = Sheets(%2).Range(%3)")
                .arg(series)
                .arg(sheet, range);
}

void RecordingAutomation::setSeriesName(int series, const QString &name)
{
    // The name is written as given, without the quoting literal applies, so a caller wanting a
    // formula passes its own text such as ="Heures".
    mLog << QStringLiteral("ActiveChart.SeriesCollection(%1).Name = %2").arg(series).arg(name);
}

void RecordingAutomation::setLocation(int where)
{
    mLog << QStringLiteral("ActiveChart.Location %1").arg(where);
}

void RecordingAutomation::setHasLegend(bool hasLegend)
{
    mLog << QStringLiteral("ActiveChart.HasLegend = ") + boolean(hasLegend);
}

void RecordingAutomation::setRightAngleAxes(bool rightAngle)
{
    mLog << QStringLiteral("ActiveChart.RightAngleAxes = ") + boolean(rightAngle);
}

void RecordingAutomation::setHasTitle(bool hasTitle)
{
    mLog << QStringLiteral("ActiveChart.HasTitle = ") + boolean(hasTitle);
}

void RecordingAutomation::setChartTitleText(const QString &text)
{
    // Appended rather than substituted, so the title text reaches the log untouched.
    mLog << QStringLiteral("ActiveChart.ChartTitle.Characters.Text = ") + text;
}

void RecordingAutomation::setChartTitleFontSize(int points)
{
    mLog << QStringLiteral("ActiveChart.ChartTitle.Font.Size = %1").arg(points);
}

void RecordingAutomation::setAxisHasTitle(int axisType, int axisGroup, bool hasTitle)
{
    // Axis type and group fill %1 and %2 in that order; the boolean is appended after the
    // substitution.
    mLog << QStringLiteral("ActiveChart.Axes(%1, %2).HasTitle = ").arg(axisType).arg(axisGroup) +
                boolean(hasTitle);
}

HandOverResult RecordingAutomation::handOver()
{
    // Lets a test see that the workbook reached the hand-over step, and where that step falls
    // among the other calls.
    mLog << QStringLiteral("(workbook handed over)");
    // Returns a default-constructed result, because the recorder has nothing to report back.
    return {};
}
