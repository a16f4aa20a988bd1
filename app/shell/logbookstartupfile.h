#pragma once

#include <QString>

// What the logbook must be before anything reads it: a regular file (a FIFO or a device would
// hold the start forever, a folder is no logbook) with one name only. Under a second name (a
// hard link) the journal that makes a save safe would lie beside the other name, where a start
// after a crash would never find it, and flights written meanwhile would be lost.
class LogbookStartupFile
{
public:
    // Empty when the logbook may be opened or is missing (the opening says so); otherwise what
    // is wrong and what to do, in French.
    static QString problem(const QString &logbookPath);
};
