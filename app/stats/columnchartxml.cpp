/*
 * Writes one clustered column chart, flat or with 3D cylinders, as DrawingML chart markup whose
 * series refer to sheet ranges. write makes a short-lived instance over a byte buffer, and
 * writeChartSpace walks down through the title, the optional 3D view, the plot area with its
 * series and two axes, then the legend. Every cell value comes from the NumberAt callback. That
 * callback fills each series' cached points and, for an elapsed-time value format, fixes the value
 * axis in round hours. The instance only keeps references to the chart, the callback and the
 * writer.
 */
#include "stats/columnchartxml.h"

#include <algorithm>
#include <cmath>
#include <QLocale>
#include <QXmlStreamWriter>

namespace {
const QString chartNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/chart");
const QString drawingNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString relationshipsNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
// The two axis ids join the bar chart to its axes: the plot area lists both, and each axis names
// the other as the one it crosses.
const QString categoryAxisId = QStringLiteral("50010001");
const QString valueAxisId = QStringLiteral("50010002");
constexpr qint64 minutesPerDay = 1440;
// At most ten major steps on an elapsed-time axis.
constexpr qint64 mostSteps = 10;

// Numbers in the markup always take a point, whatever the locale.
QString number(double value)
{
    // Gives the fewest digits that read back to the same double, always with a point: 0.125 is
    // written "0.125", never "0,125".
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The reference as the markup writes it, without the formula's "=".
QString formula(const QString &sheet, const CellRange &cells)
{
    // A range on sheet Vols reads "Vols!$B$2:$B$13".
    return cells.reference(sheet).mid(1);
}

// An elapsed time in days as whole minutes, capped far beyond any logbook.
qint64 wholeMinutes(double days)
{
    // The tolerance keeps 600 minutes, stored as 0.41666..., from reading as 601.
    return qint64(std::ceil(std::clamp(days * minutesPerDay, 0.0, 1e15) - 1e-6));
}

bool isElapsedTime(const QString &format)
{
    // "[h]:mm" counts as elapsed time; "h:mm" does not.
    return format.contains(QLatin1String("[h]"), Qt::CaseInsensitive);
}

// The smallest of 1, 2, 5, 10, 20, 50 ... hours that reaches the largest time in at most ten
// steps, so the axis reads in round hours.
qint64 majorUnitHours(qint64 largestMinutes)
{
    // Example with 1500 minutes: 1 hour allows 600, 2 hours allow 1200, and 5 hours allow 3000, so
    // 5 is returned. The loop ends because wholeMinutes caps the largest time.
    for (qint64 decade = 1;; decade *= 10) {
        for (const qint64 factor : {1, 2, 5}) {
            const qint64 unit = factor * decade;
            if (largestMinutes <= mostSteps * unit * 60)
                return unit;
        }
    }
}
} // namespace

QByteArray ColumnChartXml::write(const Chart &chart, const NumberAt &numberAt)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    // The declaration is written as standalone.
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    // The temporary lives to the end of this statement, so the references it keeps stay valid
    // while it writes.
    ColumnChartXml(chart, numberAt, xml).writeChartSpace();
    xml.writeEndDocument();
    return bytes;
}

ColumnChartXml::ColumnChartXml(const Chart &chart, const NumberAt &numberAt, QXmlStreamWriter &xml)
    : mChart(chart)
    , mNumberAt(numberAt)
    , mXml(xml)
{}

// Most chart settings are an empty element whose only content is its val attribute.
void ColumnChartXml::writeValue(const char *element, const QString &value)
{
    mXml.writeEmptyElement(chartNamespace, QLatin1String(element));
    mXml.writeAttribute(QStringLiteral("val"), value);
}

void ColumnChartXml::writeChartSpace()
{
    // Declares the c, a and r prefixes that the chart, drawing and relationship elements below are
    // written with.
    mXml.writeNamespace(chartNamespace, QStringLiteral("c"));
    mXml.writeNamespace(drawingNamespace, QStringLiteral("a"));
    mXml.writeNamespace(relationshipsNamespace, QStringLiteral("r"));
    mXml.writeStartElement(chartNamespace, QStringLiteral("chartSpace"));
    writeValue("lang", QStringLiteral("fr-FR"));
    mXml.writeStartElement(chartNamespace, QStringLiteral("chart"));
    writeTitle();
    // Only hasTitle decides this flag; writeTitle also needs a non-empty title before it writes
    // one.
    writeValue("autoTitleDeleted", mChart.hasTitle ? QStringLiteral("0") : QStringLiteral("1"));
    // Cylinders also switch writePlotArea to bar3DChart and give the chart and each series the
    // cylinder shape.
    if (mChart.cylinders)
        writeView3D();
    writePlotArea();
    writeLegend();
    writeValue("plotVisOnly", QStringLiteral("1"));
    // Blank cells show as gaps, matching the points that writeNumbers leaves out.
    writeValue("dispBlanksAs", QStringLiteral("gap"));
    mXml.writeEndElement(); // chart
    mXml.writeEndElement(); // chartSpace
}

void ColumnChartXml::writeTitle()
{
    if (!mChart.hasTitle || mChart.title.isEmpty())
        return;
    const auto writeFont = [this](const QString &element) {
        mXml.writeEmptyElement(drawingNamespace, element);
        // sz is in hundredths of a point, so a titleSize of 14 gives 1400; zero or less leaves the
        // size to the reader. The paragraph default and the run get the same bold font.
        if (mChart.titleSize > 0)
            mXml.writeAttribute(QStringLiteral("sz"), QString::number(mChart.titleSize * 100));
        mXml.writeAttribute(QStringLiteral("b"), QStringLiteral("1"));
    };
    mXml.writeStartElement(chartNamespace, QStringLiteral("title"));
    mXml.writeStartElement(chartNamespace, QStringLiteral("tx"));
    mXml.writeStartElement(chartNamespace, QStringLiteral("rich"));
    mXml.writeEmptyElement(drawingNamespace, QStringLiteral("bodyPr"));
    mXml.writeEmptyElement(drawingNamespace, QStringLiteral("lstStyle"));
    mXml.writeStartElement(drawingNamespace, QStringLiteral("p"));
    mXml.writeStartElement(drawingNamespace, QStringLiteral("pPr"));
    writeFont(QStringLiteral("defRPr"));
    mXml.writeEndElement(); // pPr
    mXml.writeStartElement(drawingNamespace, QStringLiteral("r"));
    writeFont(QStringLiteral("rPr"));
    mXml.writeTextElement(drawingNamespace, QStringLiteral("t"), mChart.title);
    mXml.writeEndElement(); // r
    mXml.writeEndElement(); // p
    mXml.writeEndElement(); // rich
    mXml.writeEndElement(); // tx
    writeValue("overlay", QStringLiteral("0"));
    mXml.writeEndElement(); // title
}

void ColumnChartXml::writeView3D()
{
    mXml.writeStartElement(chartNamespace, QStringLiteral("view3D"));
    writeValue("rotX", QStringLiteral("15"));
    writeValue("rotY", QStringLiteral("20"));
    writeValue("rAngAx", mChart.rightAngleAxes ? QStringLiteral("1") : QStringLiteral("0"));
    // Perspective is written only when the axes are not kept at right angles.
    if (!mChart.rightAngleAxes)
        writeValue("perspective", QStringLiteral("30"));
    mXml.writeEndElement();
}

void ColumnChartXml::writePlotArea()
{
    mXml.writeStartElement(chartNamespace, QStringLiteral("plotArea"));
    mXml.writeEmptyElement(chartNamespace, QStringLiteral("layout"));
    // The same closing element ends either bar3DChart or barChart.
    mXml.writeStartElement(chartNamespace, mChart.cylinders ? QStringLiteral("bar3DChart")
                                                            : QStringLiteral("barChart"));
    writeValue("barDir", QStringLiteral("col"));
    writeValue("grouping", QStringLiteral("clustered"));
    writeValue("varyColors", QStringLiteral("0"));
    // idx and order both come from the position in the vector, so the series plot in that order.
    for (size_t index = 0; index < mChart.series.size(); ++index)
        writeSeries(mChart.series[index], int(index));
    writeValue("gapWidth", QStringLiteral("150"));
    if (mChart.cylinders)
        writeValue("shape", QStringLiteral("cylinder"));
    // Both axis ids go after the series and name the axes written below.
    writeValue("axId", categoryAxisId);
    writeValue("axId", valueAxisId);
    mXml.writeEndElement(); // barChart
    writeCategoryAxis();
    writeValueAxis();
    mXml.writeEndElement(); // plotArea
}

void ColumnChartXml::writeSeries(const Series &series, int index)
{
    mXml.writeStartElement(chartNamespace, QStringLiteral("ser"));
    writeValue("idx", QString::number(index));
    writeValue("order", QString::number(index));
    // An empty name writes no tx element.
    if (!series.name.isEmpty())
        writeSeriesName(series.name);
    writeValue("invertIfNegative", QStringLiteral("0"));
    // Categories are optional; without a valid range no cat element is written.
    if (series.categories.isValid())
        writeNumbers("cat", series.categorySheet, series.categories, QStringLiteral("General"));
    // An empty value format falls back to General, as it does on the value axis.
    writeNumbers("val", series.sheet, series.values,
                 mChart.valueFormat.isEmpty() ? QStringLiteral("General") : mChart.valueFormat);
    if (mChart.cylinders)
        writeValue("shape", QStringLiteral("cylinder"));
    mXml.writeEndElement(); // ser
}

void ColumnChartXml::writeSeriesName(const QString &name)
{
    mXml.writeStartElement(chartNamespace, QStringLiteral("tx"));
    // "=Vols!$A$1" is written as the reference Vols!$A$1; any other name is written as literal
    // text.
    if (name.startsWith(QLatin1Char('='))) {
        mXml.writeStartElement(chartNamespace, QStringLiteral("strRef"));
        mXml.writeTextElement(chartNamespace, QStringLiteral("f"), name.mid(1));
        mXml.writeEndElement();
    } else {
        mXml.writeTextElement(chartNamespace, QStringLiteral("v"), name);
    }
    mXml.writeEndElement();
}

// A reference with a copy of what its cells hold, for readers that show the chart without
// computing the sheet.
void ColumnChartXml::writeNumbers(const char *element, const QString &sheet, const CellRange &cells,
                                  const QString &format)
{
    mXml.writeStartElement(chartNamespace, QLatin1String(element));
    mXml.writeStartElement(chartNamespace, QStringLiteral("numRef"));
    mXml.writeTextElement(chartNamespace, QStringLiteral("f"), formula(sheet, cells));
    mXml.writeStartElement(chartNamespace, QStringLiteral("numCache"));
    mXml.writeTextElement(chartNamespace, QStringLiteral("formatCode"), format);
    // Every cell counts, whether empty or not: two rows by three columns give 6.
    const int count =
        (cells.lastRow() - cells.firstRow() + 1) * (cells.lastColumn() - cells.firstColumn() + 1);
    writeValue("ptCount", QString::number(count));
    int index = 0;
    for (int row = cells.firstRow(); row <= cells.lastRow(); ++row) {
        // Cells are read row by row. index advances even past a skipped cell, so in a 2 by 3 range
        // the second row's first cell is point 3.
        for (int column = cells.firstColumn(); column <= cells.lastColumn(); ++column, ++index) {
            const std::optional<double> value = mNumberAt(row, column);
            // A cell without a number writes no pt, and the chart shows it as a gap.
            if (!value)
                continue;
            mXml.writeStartElement(chartNamespace, QStringLiteral("pt"));
            mXml.writeAttribute(QStringLiteral("idx"), QString::number(index));
            mXml.writeTextElement(chartNamespace, QStringLiteral("v"), number(*value));
            mXml.writeEndElement();
        }
    }
    mXml.writeEndElement(); // numCache
    mXml.writeEndElement(); // numRef
    mXml.writeEndElement(); // element
}

void ColumnChartXml::writeCategoryAxis()
{
    mXml.writeStartElement(chartNamespace, QStringLiteral("catAx"));
    writeValue("axId", categoryAxisId);
    mXml.writeStartElement(chartNamespace, QStringLiteral("scaling"));
    writeValue("orientation", QStringLiteral("minMax"));
    mXml.writeEndElement();
    writeValue("delete", QStringLiteral("0"));
    writeValue("axPos", QStringLiteral("b"));
    mXml.writeEmptyElement(chartNamespace, QStringLiteral("numFmt"));
    mXml.writeAttribute(QStringLiteral("formatCode"), QStringLiteral("General"));
    // sourceLinked 1 lets the category labels take the format of the cells they come from.
    mXml.writeAttribute(QStringLiteral("sourceLinked"), QStringLiteral("1"));
    writeValue("majorTickMark", QStringLiteral("out"));
    writeValue("minorTickMark", QStringLiteral("none"));
    writeValue("tickLblPos", QStringLiteral("nextTo"));
    writeValue("crossAx", valueAxisId);
    writeValue("crosses", QStringLiteral("autoZero"));
    writeValue("auto", QStringLiteral("1"));
    writeValue("lblAlgn", QStringLiteral("ctr"));
    writeValue("lblOffset", QStringLiteral("100"));
    writeValue("noMultiLvlLbl", QStringLiteral("0"));
    mXml.writeEndElement();
}

void ColumnChartXml::writeValueAxis()
{
    // The scale is computed once before writing, so the scaling and the majorUnit below agree.
    const std::optional<ValueScale> scale = elapsedTimeScale();
    mXml.writeStartElement(chartNamespace, QStringLiteral("valAx"));
    writeValue("axId", valueAxisId);
    mXml.writeStartElement(chartNamespace, QStringLiteral("scaling"));
    writeValue("orientation", QStringLiteral("minMax"));
    if (scale) {
        // Elapsed times get a fixed range from 0; otherwise the reader picks its own bounds.
        writeValue("max", number(scale->maximum));
        writeValue("min", QStringLiteral("0"));
    }
    mXml.writeEndElement(); // scaling
    writeValue("delete", QStringLiteral("0"));
    writeValue("axPos", QStringLiteral("l"));
    mXml.writeEmptyElement(chartNamespace, QStringLiteral("majorGridlines"));
    mXml.writeEmptyElement(chartNamespace, QStringLiteral("numFmt"));
    mXml.writeAttribute(QStringLiteral("formatCode"), mChart.valueFormat.isEmpty()
                                                          ? QStringLiteral("General")
                                                          : mChart.valueFormat);
    // With no format of its own, the axis follows the cells' format; with one, it keeps that
    // format.
    mXml.writeAttribute(QStringLiteral("sourceLinked"),
                        mChart.valueFormat.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    writeValue("majorTickMark", QStringLiteral("out"));
    writeValue("minorTickMark", QStringLiteral("none"));
    writeValue("tickLblPos", QStringLiteral("nextTo"));
    writeValue("crossAx", categoryAxisId);
    writeValue("crosses", QStringLiteral("autoZero"));
    writeValue("crossBetween", QStringLiteral("between"));
    if (scale)
        writeValue("majorUnit", number(scale->majorUnit));
    mXml.writeEndElement(); // valAx
}

void ColumnChartXml::writeLegend()
{
    if (!mChart.hasLegend)
        return;
    mXml.writeStartElement(chartNamespace, QStringLiteral("legend"));
    writeValue("legendPos", QStringLiteral("r"));
    writeValue("overlay", QStringLiteral("0"));
    mXml.writeEndElement();
}

// Elapsed times are fractions of days, which the reader's own scale cuts at odd minutes
// (0:28, 0:57 ...): the axis steps in round hours from 0 instead.
std::optional<ColumnChartXml::ValueScale> ColumnChartXml::elapsedTimeScale() const
{
    // Only an elapsed-time format gets a scale; any other format leaves the axis to the reader.
    if (!isElapsedTime(mChart.valueFormat))
        return std::nullopt;
    qint64 largestMinutes = 0;
    for (const Series &series : mChart.series) {
        const CellRange &cells = series.values;
        for (int row = cells.firstRow(); row <= cells.lastRow(); ++row) {
            for (int column = cells.firstColumn(); column <= cells.lastColumn(); ++column) {
                // wholeMinutes rounds each finite value up to whole minutes, so half a day gives
                // 720. Non-finite values are skipped, and with no values at all the largest stays
                // 0.
                if (const auto value = mNumberAt(row, column); value && std::isfinite(*value))
                    largestMinutes = std::max(largestMinutes, wholeMinutes(*value));
            }
        }
    }
    const qint64 unit = majorUnitHours(largestMinutes);
    // Rounds up to whole steps, at least one. 1500 minutes in 5-hour units give (1500 + 299) / 300
    // = 5 steps, and 0 minutes gives 1 step of 1 hour.
    const qint64 steps = std::max<qint64>(1, (largestMinutes + unit * 60 - 1) / (unit * 60));
    // Steps times unit hours, and the unit alone, are each divided by 24 back into days. For
    // example, 25 hours and 5 hours become 25/24 and 5/24.
    return ValueScale{double(steps * unit) / 24.0, double(unit) / 24.0};
}
