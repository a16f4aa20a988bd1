#include "data/exchange/flightcsvimport.h"

#include "data/exchange/flightcsvreader.h"
#include "data/store/flightstore.h"
#include "data/store/logbookfileerror.h"

bool FlightCsvImport::addFlights(FlightStore &store, const QByteArray &bytes,
                                 const FlightCsvReader::Reading &reading, qint64 expected,
                                 const Step &step)
{
    FlightStore::Batch batch(store);
    qint64 added = 0;
    const bool whole = FlightCsvReader::forEachFlight(
        bytes,
        [&](const FlightRecord &flight) {
            batch.add(flight);
            return ++added % flightsPerStep != 0 || !step || step(added);
        },
        reading);
    if (!whole)
        return false; // the batch rolls back
    // The same bytes read the same way: anything else is a fault, never a partial import.
    if (added != expected)
        throw LogbookFileError(
            QStringLiteral("Le fichier n'a pas donné les %1 vols annoncés.").arg(expected));
    batch.commit();
    return true;
}
