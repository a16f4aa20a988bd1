// The CSV import on arbitrary bytes, as a file from another logbook or a spreadsheet reaches it.
// Invariants: the preview and the writing read the same file alike (the flights the preview
// counts are the flights given, no more, no fewer, the first of them the ones it showed, and
// with the doubles asked for, the doubles join them); no flight given holds a NUL character or
// a field longer than the import allows; the counts add up and the lists stay within bounds.
#include "data/exchange/flightcsvreader.h"
#include "fuzzcheck.h"

#include <QVariant>

namespace {
bool fieldIsClean(const QVariant &field)
{
    if (field.typeId() != QMetaType::QString)
        return true;
    const QString text = field.toString();
    return !text.contains(QChar(u'\0')) && text.size() <= FlightCsvReader::maxFieldLength;
}

bool isClean(const FlightRecord &flight)
{
    for (const QVariant *field : {&flight.date, &flight.avion, &flight.type, &flight.societe,
                                  &flight.duree, &flight.vol, &flight.commentaires})
        if (!fieldIsClean(*field))
            return false;
    return true;
}

// The flights the writing gives, checking each against the preview's first ones.
qint64 flightsGiven(const QByteArray &bytes, const FlightCsvReading &reading,
                    const QList<FlightRecord> &first)
{
    qint64 given = 0;
    const bool whole = FlightCsvReader::forEachFlight(
        bytes,
        [&](const FlightRecord &flight) {
            CHECK(isClean(flight));
            if (!reading.includeDoubles && given < first.size())
                CHECK(flight == first[given]);
            ++given;
            return true;
        },
        reading);
    CHECK(whole);
    return given;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    FlightCsvReading reading;
    const std::optional<FlightCsvReader::Preview> preview =
        FlightCsvReader::preview(bytes, reading);
    CHECK(preview.has_value());
    CHECK(preview->flights >= 0 && preview->rejectedCount >= 0 && preview->doubles >= 0);
    CHECK(preview->rejected.size() <= FlightCsvReader::shownRejected);
    CHECK(preview->rejected.size() <= preview->rejectedCount);
    CHECK(preview->shownDoubles.size() <= preview->doubles);
    CHECK(preview->first.size() <= FlightCsvReader::previewFlights);
    CHECK(preview->first.size() <= preview->flights);
    if (!preview->problem.isEmpty())
        return 0;

    // Read again with the layout the preview settled on, as the import does once it is shown.
    reading.layout = preview->layout;
    CHECK(flightsGiven(bytes, reading, preview->first) == preview->flights);
    reading.includeDoubles = true;
    CHECK(flightsGiven(bytes, reading, preview->first) == preview->flights + preview->doubles);
    return 0;
}
