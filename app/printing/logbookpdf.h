#pragma once

#include "printing/logbookprint.h"

#include <QString>

// The logbook's pages written into a PDF file, text as text with its fonts embedded. The file
// appears at its place only once whole: pages stopped half way, or a failure, leave whatever
// was there before and no part of a file.
class LogbookPdf
{
public:
    enum class Outcome { Written, Stopped, Failed };
    struct Result
    {
        Outcome outcome = Outcome::Written;
        QString problem; // in French, for a failure
    };

    static Result write(const LogbookPrint &pages, const QString &path,
                        const LogbookPrint::Progress &progress);
};
