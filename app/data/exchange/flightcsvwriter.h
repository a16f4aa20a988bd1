#pragma once

#include <QString>

class FlightStore;

// Writes every flight of a logbook to a CSV file (see FlightCsv), in the order of their Num,
// so an import gives them new numbers in the same order. The file is replaced only once it is
// complete.
class FlightCsvWriter
{
public:
    // Returns the number of flights written. Raises a LogbookFileError when the file cannot be
    // written, and the store's EngineError when the logbook cannot be read.
    static qint64 write(const FlightStore &store, const QString &csvPath);
};
