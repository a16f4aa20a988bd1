#pragma once

#include "data/exchange/accesslogbookreader.h"

#include <QString>

// At start, before the logbook opens: a logbook that is an Access file (the old program's)
// is offered for conversion. Says true when the logbook can be opened, false when the
// program must end (conversion declined or failed; the file is then as it was).
class AccessLogbookOffer
{
public:
    static bool run(const QString &logbookPath,
                    const AccessLogbookReader &reader = AccessLogbookReader());
};
