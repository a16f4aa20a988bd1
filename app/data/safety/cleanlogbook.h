#pragma once

#include "data/safety/workfile.h"

#include <QHash>
#include <QString>

// A logbook of ours built from the rows of another logbook file, as a restore and the start-up
// make one: our schema, the rows of each of our tables with their numbers and order, the
// flights' next number, and nothing else of the file: no trigger, view or other table, nor its
// journal mode or free pages. The other file is only read.
class CleanLogbook
{
public:
    struct Result
    {
        QString keptOriginal; // empty when there was no file in the logbook's place
        qint64 flights = 0;
        qint64 aircraft = 0;
    };

    // Fills `destination`, an empty file, and checks it; returns the rows copied by table.
    // Raises EngineError, or LogbookFileError when the copy does not hold every row.
    static QHash<QString, qint64> build(const QString &sourcePath, const QString &destination);

    // Builds a clean logbook from `sourcePath` and puts it in the logbook's place; the file that
    // was there is kept beside it with the suffix (see LogbookSwap). Raises LogbookFileError;
    // the logbook is then as it was.
    static Result replace(const QString &logbookPath, const QString &sourcePath,
                          WorkFile::Purpose purpose, const QString &keptSuffix);
};
