#pragma once

#include "data/store/flightrecord.h"

#include <QList>
#include <QString>

// Reads flights from a CSV file in the form FlightCsv describes, and from what a spreadsheet
// writes when it saves one again: a ";", "," or tab separator (taken from the first line), with
// or without quotes, in UTF-8 or, when the bytes are not UTF-8, in Windows-1252. The first line
// names the columns; Num, when present, is ignored.
class FlightCsvReader
{
public:
    struct Rejected
    {
        int line = 0;   // where the record starts, from 1
        QString reason; // in French
        QString text;   // the record as written, shortened
    };
    struct Result
    {
        QList<FlightRecord> flights;
        QList<Rejected> rejected;
        // Set when the whole file is refused: nothing of it can be read as flights.
        QString problem;
    };

    static Result read(const QByteArray &bytes);
    static Result readFile(const QString &path);
};
