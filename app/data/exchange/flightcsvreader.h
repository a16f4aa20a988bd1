#pragma once

#include "data/exchange/flightcsvlayout.h"
#include "data/store/flightkey.h"
#include "data/store/flightrecord.h"

#include <functional>
#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>

// How FlightCsvReader reads a file and what it compares the file's flights with.
struct FlightCsvReading
{
    std::optional<FlightCsvLayout> layout; // guessed from the file when not given
    FlightKeys known;                      // the flights already in the logbook
    bool includeDoubles = false;           // whether forEachFlight gives the doubles too
};

// Reads flights from a delimited text file: our own export (see FlightCsv), what a spreadsheet
// writes when it saves one again, and the files of other logbooks and spreadsheets. The
// separator (";", "," or tab) is taken from the first line, which names the columns; the text is
// UTF-8, with or without a byte order mark, or, when the bytes are not UTF-8, Windows-1252. A
// layout (FlightCsvLayout) says which column holds which field and how dates, durations and
// kinds are written; without one, it is guessed from the header and the values.
//
// A flight whose date, aircraft, duration and kind equal those of a flight already in the
// logbook, or of an earlier line of the file, is a double: it is counted and listed apart, and
// added only when asked.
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
    struct Double
    {
        int line = 0;
        FlightRecord flight;
    };
    using Reading = FlightCsvReading;
    // What an import of the file will do, before anything is written.
    struct Preview
    {
        qint64 flights = 0;         // the flights it will add, doubles left out
        QList<FlightRecord> first;  // the first of them, as they will be stored
        qint64 rejectedCount = 0;   // the records it refuses
        QList<Rejected> rejected;   // the first of those, with their reasons
        qint64 doubles = 0;         // the flights already present
        QList<Double> shownDoubles; // the first of those
        QStringList header;         // the file's column names
        FlightCsvLayout layout;     // the layout it was read with
        bool ownHeader = false;     // the file names our own columns
        // Its dates are all d/m/yyyy with both numbers up to 12: day or month first?
        bool datesAmbiguous = false;
        // The words of the kind column other than "S" and "D", the first maxKindWords of them.
        QStringList kindWords;
        // Set when the whole file is refused: nothing of it can be read as flights.
        QString problem;
    };
    // How far a long read has come, in bytes; answering false stops it.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    static constexpr int maxFieldLength = 10000;
    static constexpr int previewFlights = 10;
    static constexpr int shownRejected = 1000;
    static constexpr int maxKindWords = 12;

    // The file's bytes; nullopt, with the reason in `problem`, when it cannot be read (and with
    // no reason when the progress stopped it).
    static std::optional<QByteArray> readFile(const QString &path, QString *problem,
                                              const Progress &progress = {});
    // The names of the file's columns, from its first line.
    static QStringList header(const QByteArray &bytes);
    // Reads every record of the file; nullopt when the progress stopped it.
    static std::optional<Preview> preview(const QByteArray &bytes, const Reading &reading = {},
                                          const Progress &progress = {});
    // Gives each flight the preview counted (and its doubles when the reading includes them),
    // in order, until `visit` answers false; says whether every one was given.
    static bool forEachFlight(const QByteArray &bytes,
                              const std::function<bool(const FlightRecord &)> &visit,
                              const Reading &reading = {});
};
