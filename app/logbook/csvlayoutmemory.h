#pragma once

#include "data/exchange/flightcsvlayout.h"

#include <optional>
#include <QStringList>

// The column choices of the import preview, kept in the user's settings for the next file with
// the same header: a logbook or spreadsheet exports its files alike each time.
class CsvLayoutMemory
{
public:
    static std::optional<FlightCsvLayout> recalled(const QStringList &header);
    static void remember(const QStringList &header, const FlightCsvLayout &layout);
};
