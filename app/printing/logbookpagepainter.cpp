#include "printing/logbookpagepainter.h"

#include "data/store/hourstotal.h"

#include <algorithm>
#include <QPainter>

namespace {
// Column indexes into columns and mColumnEdges; their order is the order across the page, and
// ColumnCount sizes the table.
enum Column { Num, Date, Avion, Type, Societe, Solo, Double, Total, Commentaires, ColumnCount };

struct ColumnSpec
{
    const char *name;
    double width; // millimetres across an A4 landscape page; other pages share in proportion
    bool rightAligned;
};
// The widths add up to 277 mm, which is an A4 landscape page's 297 mm less its two 10 mm margins,
// so on that page each column gets exactly its width.
constexpr ColumnSpec columns[ColumnCount] = {
    {"N°", 15, true},     {"Date", 22, false},    {"Avion", 22, false},
    {"Type", 28, false},  {"Société", 46, false}, {"Solo", 18, true},
    {"Double", 18, true}, {"Total", 20, true},    {"Commentaires", 88, false},
};

// The foot's three lines under the flights, and the line of the columns' names above them.
constexpr int footLines = 3;
// Lines of the grid besides the flights' own: with 20 flights the grid has 24 lines.
constexpr int otherLines = footLines + 1;

constexpr double headHeightMm = 11;
constexpr double largestLineMm = 8;
constexpr double paddingMm = 1.4;
constexpr double thinLineMm = 0.15;
constexpr double strongLineMm = 0.4;

const QColor namesBackground(225, 225, 225);
const QColor evenLineBackground(244, 244, 244);
const QColor footBackground(235, 235, 235);

QString timeText(qint64 minutes)
{
    return HoursTotal::timeText(minutes);
}
} // namespace

// A count below 1 becomes 1, so the grid has at least one flight line; mMillimetre is device units
// per millimetre, from the vertical logical DPI at 25.4 mm an inch.
LogbookPagePainter::LogbookPagePainter(QPainter &painter, const QRectF &area, int flightsPerPage)
    : mPainter(painter)
    , mArea(area)
    , mFlightsPerPage(std::max(1, flightsPerPage))
    , mMillimetre(painter.device()->logicalDpiY() / 25.4)
    , mMetrics(QFont())
    , mStrongMetrics(QFont())
{
    mGridTop = mArea.top() + headHeightMm * mMillimetre;
    // A line is at most 8 mm high, and smaller when the flights and the four other lines would not
    // fit under the head. On A4 landscape with 10 mm margins the area is 190 mm tall: 20 flights
    // give (190 − 11) / 24 ≈ 7.46 mm, and 50 flights give 179 / 54 ≈ 3.31 mm.
    mLineHeight = std::min(largestLineMm * mMillimetre,
                           (mArea.bottom() - mGridTop) / (mFlightsPerPage + otherLines));

    double totalWidth = 0;
    for (const ColumnSpec &column : columns)
        totalWidth += column.width;
    double left = mArea.left();
    // Each edge is the widths before it, scaled to the area's width, so the last column ends at
    // the area's right edge, which is pushed as the closing edge.
    for (const ColumnSpec &column : columns) {
        mColumnEdges.push_back(left);
        left += column.width / totalWidth * mArea.width();
    }
    mColumnEdges.push_back(mArea.right());

    // The text takes a little under half its line, between 5 and 9 points.
    const double lineMm = mLineHeight / mMillimetre;
    // 0.3528 mm is one point (1/72 inch). A 7.46 mm line gives 7.46 × 0.45 / 0.3528 ≈ 9.5 pt, held
    // to 9; a 3.31 mm line gives about 4.2 pt, raised to 5.
    mFont.setPointSizeF(std::clamp(lineMm * 0.45 / 0.3528, 5.0, 9.0));
    // Hinting fits glyphs to a screen's pixels; on paper it only costs time.
    mFont.setHintingPreference(QFont::PreferNoHinting);
    mStrongFont = mFont;
    mStrongFont.setBold(true);
    mHeadFont = mStrongFont;
    mHeadFont.setPointSizeF(12);
    // QFontMetricsF has no default constructor, so these members start on a default font and are
    // measured again here, once the fonts are set, for the painter's device, so widths come in the
    // same units as the column edges.
    mMetrics = QFontMetricsF(mFont, painter.device());
    mStrongMetrics = QFontMetricsF(mStrongFont, painter.device());
}

void LogbookPagePainter::paint(const PageHead &head, const std::vector<PrintedFlight> &flights,
                               const PageFoot &foot)
{
    paintHead(head);
    paintGrid(mFlightsPerPage);
    paintColumnNames();
    // Flight cells draw with whatever font the painter holds, so the normal font is set here
    // before them.
    mPainter.setFont(mFont);
    const int shown = std::min<int>(int(flights.size()), mFlightsPerPage);
    for (int line = 0; line < shown; ++line)
        paintFlight(1 + line, flights[size_t(line)]);
    const int first = 1 + mFlightsPerPage;
    paintFootLine(first, QStringLiteral("Total de la page"), foot.page, false);
    paintFootLine(first + 1, QStringLiteral("Report des pages précédentes"), foot.carried, false);
    // Only the sums to date are bold; the labels of all three foot lines are bold.
    paintFootLine(first + 2, QStringLiteral("Total à ce jour"), foot.toDate, true);
}

void LogbookPagePainter::paintHead(const PageHead &head)
{
    mPainter.setFont(mHeadFont);
    mPainter.setPen(Qt::black);
    const QFontMetricsF metrics(mHeadFont, mPainter.device());
    // The head's texts sit on a baseline 3 mm above the grid, inside the 11 mm between the area's
    // top and the grid.
    const double baseline = mGridTop - 3 * mMillimetre;
    const QString page = QStringLiteral("Page %1 / %2").arg(head.number).arg(head.count);
    const double pageWidth = metrics.horizontalAdvance(page);
    mPainter.drawText(QPointF(mArea.right() - pageWidth, baseline), page);
    // The pilot's name gets the width left of the page number less a 10 mm gap, and is cut with an
    // ellipsis when it is longer.
    const double room = mArea.width() - pageWidth - 10 * mMillimetre;
    mPainter.drawText(QPointF(mArea.left(), baseline),
                      metrics.elidedText(head.pilot, Qt::ElideRight, room));
}

// The lines' backgrounds and the grid's rules, the foot set apart by a strong rule.
void LogbookPagePainter::paintGrid(int flightLines)
{
    const double left = mColumnEdges.front();
    const double right = mColumnEdges.back();
    const int lines = flightLines + otherLines;
    mPainter.setPen(Qt::NoPen);
    mPainter.fillRect(QRectF(left, lineTop(0), right - left, mLineHeight), namesBackground);
    for (int line = 2; line <= flightLines; line += 2)
        mPainter.fillRect(QRectF(left, lineTop(line), right - left, mLineHeight),
                          evenLineBackground);
    // The three foot lines share one background rectangle, which starts under the last flight
    // line.
    mPainter.fillRect(QRectF(left, lineTop(flightLines + 1), right - left, footLines * mLineHeight),
                      footBackground);

    std::vector<QLineF> rules;
    for (int line = 0; line <= lines; ++line)
        rules.emplace_back(left, lineTop(line), right, lineTop(line));
    for (size_t edge = 0; edge < mColumnEdges.size(); ++edge) {
        // The foot's names run across the columns of the flights' texts.
        const bool textColumn = edge > Num && edge <= Societe;
        // Edges 1 to 4 stop under the last flight line; edge 0, and edges 5 onward from Société's
        // right edge, run down through the foot.
        const double bottom = lineTop(textColumn ? flightLines + 1 : lines);
        rules.emplace_back(mColumnEdges[edge], lineTop(0), mColumnEdges[edge], bottom);
    }
    mPainter.setPen(QPen(Qt::black, thinLineMm * mMillimetre));
    mPainter.drawLines(rules.data(), int(rules.size()));

    // The strong rules are drawn over the thin ones: the frame, the rule under the names and the
    // rule above the foot.
    mPainter.setPen(QPen(Qt::black, strongLineMm * mMillimetre));
    mPainter.setBrush(Qt::NoBrush);
    mPainter.drawRect(QRectF(left, lineTop(0), right - left, lines * mLineHeight));
    mPainter.drawLine(QLineF(left, lineTop(1), right, lineTop(1)));
    mPainter.drawLine(QLineF(left, lineTop(flightLines + 1), right, lineTop(flightLines + 1)));
    // The pen goes back to plain black for the texts drawn after the grid.
    mPainter.setPen(Qt::black);
}

void LogbookPagePainter::paintColumnNames()
{
    // The names are bold, each aligned like its column's values.
    for (int column = 0; column < ColumnCount; ++column)
        paintCell(0, column, column, QString::fromUtf8(columns[column].name),
                  columns[column].rightAligned ? Align::Right : Align::Left, true);
}

void LogbookPagePainter::paintFlight(int line, const PrintedFlight &flight)
{
    paintCell(line, Num, Num, flight.num, Align::Right);
    paintCell(line, Date, Date, flight.date, Align::Left);
    paintCell(line, Avion, Avion, flight.avion, Align::Left);
    paintCell(line, Type, Type, flight.type, Align::Left);
    paintCell(line, Societe, Societe, flight.societe, Align::Left);
    // A flight without a readable duration leaves all three time cells empty.
    if (flight.hasMinutes) {
        // A flight's time shows under its kind, solo or dual, and always in the total.
        if (flight.minutes.solo != 0)
            paintCell(line, Solo, Solo, timeText(flight.minutes.solo), Align::Right);
        if (flight.minutes.dual != 0)
            paintCell(line, Double, Double, timeText(flight.minutes.dual), Align::Right);
        paintCell(line, Total, Total, timeText(flight.minutes.total), Align::Right);
    }
    paintCell(line, Commentaires, Commentaires, flight.commentaires, Align::Left);
}

void LogbookPagePainter::paintFootLine(int line, const QString &label, const PageSums &sums,
                                       bool strong)
{
    // The label spans from Num's left edge to Société's right edge.
    paintCell(line, Num, Societe, label, Align::Left, true);
    // The sums of the first two foot lines use the normal font; the label is always bold.
    paintCell(line, Solo, Solo, timeText(sums.solo), Align::Right, strong);
    paintCell(line, Double, Double, timeText(sums.dual), Align::Right, strong);
    paintCell(line, Total, Total, timeText(sums.total), Align::Right, strong);
}

void LogbookPagePainter::paintCell(int line, int firstColumn, int lastColumn, const QString &text,
                                   Align align, bool strong)
{
    // An empty text draws nothing, so empty fields and absent times leave blank cells.
    if (text.isEmpty())
        return;
    const QFontMetricsF &metrics = strong ? mStrongMetrics : mMetrics;
    const double padding = paddingMm * mMillimetre;
    const double left = mColumnEdges[size_t(firstColumn)] + padding;
    // The room is the space between the two edges less the padding on each side; the right edge of
    // the last column is the next column's left edge, or the grid's right edge for Commentaires.
    const double room = mColumnEdges[size_t(lastColumn) + 1] - padding - left;
    QString shown = text;
    double width = widthOf(shown, strong);
    if (width > room) {
        // An elided text is measured directly and not cached, since it depends on the room.
        shown = metrics.elidedText(text, Qt::ElideRight, room);
        width = metrics.horizontalAdvance(shown);
    }
    const double x = align == Align::Right ? left + room - width : left;
    const double baseline =
        lineTop(line) + (mLineHeight + metrics.ascent() - metrics.descent()) / 2;
    // Strong cells switch to the bold font and back, so the painter's font is the normal one
    // between cells.
    if (strong)
        mPainter.setFont(mStrongFont);
    mPainter.drawText(QPointF(x, baseline), shown);
    if (strong)
        mPainter.setFont(mFont);
}

double LogbookPagePainter::widthOf(const QString &text, bool strong)
{
    // Bounded, for a logbook whose every comment differs.
    constexpr qsizetype mostKept = 20000;
    // One cache per font, since the same text measures wider in bold.
    QHash<QString, double> &widths = mWidths[strong ? 1 : 0];
    if (const auto known = widths.constFind(text); known != widths.constEnd())
        return *known;
    // At the bound the whole cache is dropped, not one entry at a time, and it fills again from
    // the texts met next.
    if (widths.size() >= mostKept)
        widths.clear();
    const double width = (strong ? mStrongMetrics : mMetrics).horizontalAdvance(text);
    widths.insert(text, width);
    return width;
}
