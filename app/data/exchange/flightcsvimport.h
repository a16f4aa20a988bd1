#pragma once

#include "data/exchange/flightcsvreader.h"

#include <functional>
#include <QByteArray>

class FlightStore;

// Adds the flights of a CSV file's bytes (see FlightCsvReader) to the logbook through the store,
// in one transaction: every flight the preview counted, or none.
class FlightCsvImport
{
public:
    // Told every few flights how many were added; answering false stops the import.
    using Step = std::function<bool(qint64 added)>;
    static constexpr qint64 flightsPerStep = 2000;

    // True once every flight the reading gives is added and committed, announced by the
    // store; false when a step stopped it, with nothing added. Raises the store's EngineError,
    // or LogbookFileError when the bytes do not give the `expected` flights.
    static bool addFlights(FlightStore &store, const QByteArray &bytes,
                           const FlightCsvReader::Reading &reading, qint64 expected,
                           const Step &step = {});
};
