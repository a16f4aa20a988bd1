#pragma once

#include "data/exchange/accesslogbookreader.h"

#include <QString>

// Turns an Access logbook into a logbook of ours under the same name. The tables are read in
// the reader's child process, copied into a new logbook built from our schema under a
// temporary name (every field, each flight keeping its Num), read back and compared field by
// field; only then is the original kept under a new name that nothing else has and the new
// logbook put in its place. Any failure raises AccessError and leaves the original file as it
// was under its own name.
class AccessLogbookConversion
{
public:
    struct Result
    {
        QString keptOriginal; // where the Access file now is
        int flights = 0;
        int aircraft = 0;
    };

    explicit AccessLogbookConversion(AccessLogbookReader reader = AccessLogbookReader());

    Result convert(const QString &logbookPath) const;

private:
    AccessLogbookReader mReader;
};
