#pragma once

#include <QString>

// How many flights the logbook holds and their total time, read in one statement.
struct LogbookTotals
{
    qint64 flights = 0;
    qint64 minutes = 0;

    // Raises a EngineError when the logbook cannot be read.
    static LogbookTotals read(const QString &logbookPath);
};
