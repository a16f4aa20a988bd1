#pragma once

#include <functional>
#include <QString>
#include <vector>

class FlightStore;
class QPagedPaintDevice;
class QPainter;

// The logbook's pages as a paper logbook's: the flights given, from the oldest to the newest, a
// fixed number a page, each page with its sums, those carried from the pages before (the
// first page carries the hours brought from earlier logbooks) and the sums to date. The
// flights are read through the store a page at a time, so a logbook of any size prints in
// little memory; the same pages go to a printer, its preview or a PDF.
class LogbookPrint
{
public:
    // How far the pages have come; answering false stops them.
    using Progress = std::function<bool(int pagesDone, int pageCount)>;

    static constexpr int defaultFlightsPerPage = 20;
    static constexpr int fewestFlightsPerPage = 5;
    static constexpr int mostFlightsPerPage = 50;

    // The flights numbered `nums`, oldest first, under the pilot's name.
    LogbookPrint(const FlightStore &store, std::vector<qint64> nums, int flightsPerPage,
                 QString pilot);

    // One page at least: a logbook without flights still shows what it carries.
    int pageCount() const;

    // Paints every page with a painter begun on the device; false when the progress asked to
    // stop. Raises EngineError when the logbook cannot be read.
    bool paint(QPainter &painter, QPagedPaintDevice &device, const Progress &progress) const;

    // A4 landscape with margins of 10 mm.
    static void setPageLayout(QPagedPaintDevice &device);

private:
    const FlightStore &mStore;
    std::vector<qint64> mNums;
    int mFlightsPerPage;
    QString mPilot;
};
