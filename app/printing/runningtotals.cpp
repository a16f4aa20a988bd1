/*
 * Adds each page's sums to the running total to date; the next page's foot carries that total.
 */
#include "printing/runningtotals.h"

PageFoot RunningTotals::nextPage(const PageSums &page)
{
    PageFoot foot{page, mToDate, mToDate};
    foot.toDate += page;
    mToDate = foot.toDate;
    return foot;
}
