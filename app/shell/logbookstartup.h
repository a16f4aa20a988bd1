#pragma once

#include <QString>

// The logbook made ready before any window shows: made at a new user's first start, cleared of
// what an interrupted program left beside it, refused when it is no regular file of one name,
// offered for conversion when it is the old program's, opened as the store will open it (and
// offered for cleaning or restoring when it cannot be, see LogbookStartupCheck), and checked to
// take a save. Says false, after telling the user what is wrong and where, when the program
// must end.
class LogbookStartup
{
public:
    static bool prepare(const QString &logbookPath);
};
