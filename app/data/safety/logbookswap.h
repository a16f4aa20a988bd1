#pragma once

#include "data/safety/workfile.h"

#include <QString>

// Puts a new logbook in an old one's place without ever losing either. The new logbook is
// built under a temporary name beside the old one; placing it keeps the old file, byte for
// byte, under a name nothing else had (with the suffix "access": "Zivada-access.mdb", then
// "-2", "-3" ...), its journal beside it, then moves the new one onto the logbook's name in one
// atomic step. Until it is placed, the temporary file goes with this object. Failures raise
// LogbookFileError.
class LogbookSwap
{
public:
    LogbookSwap(const QString &logbookPath, WorkFile::Purpose purpose, const QString &keptSuffix);

    const QString &newLogbookPath() const { return mNew.path(); }

    // Returns where the old logbook is kept; empty when there was none.
    QString place();

    static QString keptName(const QString &logbookPath, const QString &suffix, int attempt);

private:
    QString mLogbook;
    QString mKeptSuffix;
    WorkFile mNew;
};
