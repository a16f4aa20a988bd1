#pragma once

#include <QString>

// The logbook made ready before any window shows: made at a new user's first start, offered for
// conversion when it is the old program's, and checked to take a save. Says false, after telling
// the user what is wrong and where, when the program must end.
class LogbookStartup
{
public:
    static bool prepare(const QString &logbookPath);
};
