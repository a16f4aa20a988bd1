#pragma once

#include "data/flightrecord.h"

#include <QList>
#include <QString>

// Adds flights to a logbook all in one transaction, each with a new Num: either every one is
// written or none is.
class FlightImporter
{
public:
    // Raises a LogbookFileError, with nothing written, when the logbook cannot take them.
    static void add(const QString &logbookPath, const QList<FlightRecord> &flights);
};
