#pragma once

#include <QString>

// Writes every flight of a logbook to a CSV file (see FlightCsv), in the order of their Num,
// so an import gives them new numbers in the same order. The file is replaced only once it is
// complete.
class FlightCsvWriter
{
public:
    // Returns the number of flights written; raises a LogbookFileError.
    static qint64 write(const QString &logbookPath, const QString &csvPath);
};
