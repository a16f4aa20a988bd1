#pragma once

#include "printing/printedflight.h"
#include "printing/runningtotals.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

// What the head of a page says: the pilot's name and "Page 3 / 57".
struct PageHead
{
    QString pilot;
    int number = 1;
    int count = 1;
};

// Draws pages like a paper logbook's on any paged device (a printer, its preview, a PDF): the
// head, a grid of a fixed number of flight lines under the columns' names, and the three lines
// of sums at its foot. Texts are real text, each cut to its cell. The layout is worked out once
// for every page of a job.
class LogbookPagePainter
{
public:
    // Pages of `area` (in the painter's device units) holding `flightsPerPage` flight lines.
    LogbookPagePainter(QPainter &painter, const QRectF &area, int flightsPerPage);

    void paint(const PageHead &head, const std::vector<PrintedFlight> &flights,
               const PageFoot &foot);

private:
    enum class Align { Left, Right };

    void paintHead(const PageHead &head);
    void paintGrid(int flightLines);
    void paintColumnNames();
    void paintFlight(int line, const PrintedFlight &flight);
    void paintFootLine(int line, const QString &label, const PageSums &sums, bool strong);
    // A text on one line of the grid, between two column edges, cut to fit.
    void paintCell(int line, int firstColumn, int lastColumn, const QString &text, Align align,
                   bool strong = false);
    double lineTop(int line) const { return mGridTop + line * mLineHeight; }
    // A text's width, measured once: most texts of a logbook (registrations, types, clubs,
    // times, dates, the columns' names) come back page after page.
    double widthOf(const QString &text, bool strong);

    QPainter &mPainter;
    QRectF mArea;
    int mFlightsPerPage;
    double mMillimetre;
    double mGridTop;
    double mLineHeight;
    std::vector<double> mColumnEdges; // left edge of each column, then the grid's right edge
    QFont mFont;
    QFont mStrongFont;
    QFont mHeadFont;
    QFontMetricsF mMetrics;
    QFontMetricsF mStrongMetrics;
    QHash<QString, double> mWidths[2]; // of the normal and the strong font
};
