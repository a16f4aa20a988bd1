#pragma once

#include <QString>

// Whether a flight can really be saved in the logbook: a write transaction is made and rolled
// back. The engine opens a read-only file for reading without a word, and a file in a folder
// that cannot be written opens and reads well but fails at the first save, since the journal
// lies beside it; both are found here, before anything is typed.
class LogbookWriteCheck
{
public:
    // Empty when a write can be made (or when the logbook is only busy: a save waits for it);
    // otherwise a French text that says what is wrong and where.
    static QString problem(const QString &logbookPath);

private:
    static QString rightsProblem(const QString &logbookPath);
};
