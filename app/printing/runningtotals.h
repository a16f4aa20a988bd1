#pragma once

#include <QtGlobal>

// Minutes in the three columns a printed page adds up: solo, dual, and every flight.
struct PageSums
{
    qint64 solo = 0;
    qint64 dual = 0;
    qint64 total = 0;

    PageSums &operator+=(const PageSums &other)
    {
        solo += other.solo;
        dual += other.dual;
        total += other.total;
        return *this;
    }
    bool operator==(const PageSums &) const = default;
};

// The three lines at the foot of a page, as on a paper logbook: the page's own sums, those
// carried from the pages before ("Report des pages précédentes") and the sums to date.
struct PageFoot
{
    PageSums page;
    PageSums carried;
    PageSums toDate;

    bool operator==(const PageFoot &) const = default;
};

// The sums carried page to page, from the hours brought from earlier logbooks, which the first
// page carries, to the last page's total to date.
class RunningTotals
{
public:
    explicit RunningTotals(const PageSums &broughtForward = {})
        : mToDate(broughtForward)
    {}

    // The foot of the next page, whose own sums are `page`; its total to date is what the
    // page after it carries.
    PageFoot nextPage(const PageSums &page);

private:
    PageSums mToDate;
};
