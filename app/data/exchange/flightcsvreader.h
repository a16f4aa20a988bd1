#pragma once

#include "data/store/flightrecord.h"

#include <functional>
#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>

// Reads flights from a CSV file in the form FlightCsv describes, and from what a spreadsheet
// writes when it saves one again: a ";", "," or tab separator (taken from the first line), with
// or without quotes, in UTF-8 or, when the bytes are not UTF-8, in Windows-1252. The first line
// names the columns; Num, when present, is ignored.
//
// A file from elsewhere is data: its records are read one at a time from its bytes, so reading
// takes little more memory than the file itself whatever it holds, and a record with a field of
// more than maxFieldLength characters or a NUL byte is refused with its reason.
class FlightCsvReader
{
public:
    struct Rejected
    {
        int line = 0;   // where the record starts, from 1
        QString reason; // in French
        QString text;   // the record as written, shortened
    };
    // What an import of the file will do, before anything is written.
    struct Preview
    {
        qint64 flights = 0;        // the flights it will add
        QList<FlightRecord> first; // the first of them, as they will be stored
        qint64 rejectedCount = 0;  // the records it refuses
        QList<Rejected> rejected;  // the first of those, with their reasons
        // Set when the whole file is refused: nothing of it can be read as flights.
        QString problem;
    };
    // How far a long read has come, in bytes; answering false stops it.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    static constexpr int maxFieldLength = 10000;
    static constexpr int previewFlights = 10;
    static constexpr int shownRejected = 1000;

    // The file's bytes; nullopt, with the reason in `problem`, when it cannot be read (and with
    // no reason when the progress stopped it).
    static std::optional<QByteArray> readFile(const QString &path, QString *problem,
                                              const Progress &progress = {});
    // Reads every record of the file; nullopt when the progress stopped it.
    static std::optional<Preview> preview(const QByteArray &bytes, const Progress &progress = {});
    // Gives each flight the preview counted, in order, until `visit` answers false; says whether
    // every one was given.
    static bool forEachFlight(const QByteArray &bytes,
                              const std::function<bool(const FlightRecord &)> &visit);
};
