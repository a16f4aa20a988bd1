#pragma once

#include "stats/cellrange.h"

#include <functional>
#include <optional>
#include <QByteArray>
#include <QString>
#include <vector>

class QXmlStreamWriter;

// The chart part of a workbook (Office Open XML chart markup) for a clustered column chart,
// flat or as cylinders in 3-D: the workbook writer draws no 3-D chart, so this part is ours.
class ColumnChartXml
{
public:
    struct Series
    {
        QString sheet;
        CellRange values;
        QString categorySheet;
        CellRange categories; // invalid: the categories are 1, 2, 3 ...
        QString name;         // a literal text, or a reference such as =Feuil1!$B$1; empty: none
    };
    struct Chart
    {
        bool cylinders = false;
        bool rightAngleAxes = false;
        std::vector<Series> series;
        bool hasLegend = true;
        bool hasTitle = false;
        QString title;
        int titleSize = 0;   // points; 0 leaves the reader's own size
        QString valueFormat; // number format of the value axis; empty: that of its cells
    };
    // The number a cell holds, by zero-based row and column; nothing for an empty or text cell.
    using NumberAt = std::function<std::optional<double>(int row, int column)>;

    static QByteArray write(const Chart &chart, const NumberAt &numberAt);

private:
    struct ValueScale
    {
        double maximum = 0;
        double majorUnit = 0;
    };

    ColumnChartXml(const Chart &chart, const NumberAt &numberAt, QXmlStreamWriter &xml);

    void writeChartSpace();
    void writeTitle();
    void writeView3D();
    void writePlotArea();
    void writeSeries(const Series &series, int index);
    void writeSeriesName(const QString &name);
    void writeNumbers(const char *element, const QString &sheet, const CellRange &cells,
                      const QString &format);
    void writeCategoryAxis();
    void writeValueAxis();
    void writeLegend();
    void writeValue(const char *element, const QString &value);
    std::optional<ValueScale> elapsedTimeScale() const;

    const Chart &mChart;
    const NumberAt &mNumberAt;
    QXmlStreamWriter &mXml;
};
