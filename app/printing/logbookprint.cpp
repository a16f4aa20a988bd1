/*
 * Splits the given flight numbers into pages of a fixed count and paints the pages one after
 * another with a single LogbookPagePainter. Each page's flights are read from the store only when
 * that page is reached. A RunningTotals, seeded with the hours carried from earlier logbooks,
 * turns each page's own sums into its foot.
 */
#include "printing/logbookprint.h"

#include "data/store/flightstore.h"
#include "printing/logbookpagepainter.h"
#include "printing/printedflight.h"
#include "printing/runningtotals.h"

#include <algorithm>
#include <QPagedPaintDevice>
#include <QPageLayout>
#include <QPainter>

LogbookPrint::LogbookPrint(const FlightStore &store, std::vector<qint64> nums, int flightsPerPage,
                           QString pilot)
    : mStore(store)
    , mNums(std::move(nums))
    , mFlightsPerPage(std::clamp(flightsPerPage, fewestFlightsPerPage, mostFlightsPerPage))
    , mPilot(std::move(pilot))
{}

// Rounds up: 41 flights at 20 a page give (41 + 19) / 20 = 3 pages; no flights give 0, raised to
// 1.
int LogbookPrint::pageCount() const
{
    return std::max<int>(
        1, int((mNums.size() + size_t(mFlightsPerPage) - 1) / size_t(mFlightsPerPage)));
}

bool LogbookPrint::paint(QPainter &painter, QPagedPaintDevice &device,
                         const Progress &progress) const
{
    // With no carried hours the totals start at zero.
    const std::optional<CarriedHours> carried = mStore.carriedHours();
    RunningTotals totals(
        carried ? PageSums{carried->soloMinutes, carried->dualMinutes, carried->totalMinutes()}
                : PageSums{});
    // The area has the size of the page's paint rectangle, inside the margins, in device pixels,
    // and is placed at the painter's origin.
    const QRectF area(QPointF(0, 0),
                      device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
    LogbookPagePainter pages(painter, area, mFlightsPerPage);
    const int count = pageCount();
    for (int page = 0; page < count; ++page) {
        // Page p starts at flight p × mFlightsPerPage: with 20-flight pages, page index 2 holds
        // flights 40 to 59, or up to the end. With no flights, the only page gets an empty range.
        const size_t first = size_t(page) * size_t(mFlightsPerPage);
        const size_t last = std::min(mNums.size(), first + size_t(mFlightsPerPage));
        const std::vector<qint64> nums(mNums.begin() + qsizetype(std::min(first, last)),
                                       mNums.begin() + qsizetype(last));
        const std::vector<PrintedFlight> flights = PrintedFlight::from(mStore.flightRows(nums));
        PageSums sums;
        for (const PrintedFlight &flight : flights)
            sums += flight.minutes;
        // The device starts on the first page, so only the later pages add one.
        if (page > 0)
            device.newPage();
        pages.paint(PageHead{mPilot, page + 1, count}, flights, totals.nextPage(sums));
        // The progress is asked after each page is painted; false stops before the next page.
        if (progress && !progress(page + 1, count))
            return false;
    }
    return true;
}

void LogbookPrint::setPageLayout(QPagedPaintDevice &device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
}
