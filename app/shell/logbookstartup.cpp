/*
 * Runs the startup steps in a fixed order and stops at the first one that fails. The steps are:
 * make a new user's logbook, remove leftover work files, check the file itself, offer Access
 * conversion, open it with recovery, and check that it can be written. Each failing step has told
 * the user before false is returned.
 */
#include "shell/logbookstartup.h"

#include "data/safety/workfile.h"
#include "data/store/logbookwritecheck.h"
#include "shell/accesslogbookoffer.h"
#include "shell/logbookplace.h"
#include "shell/logbookstartupcheck.h"
#include "shell/logbookstartupfile.h"
#include "shell/messagebox.h"
#include "shell/tarvelinapplication.h"

bool LogbookStartup::prepare(const QString &logbookPath)
{
    if (!LogbookPlace::makeUserLogbook(logbookPath))
        return false;
    // Only the copy that holds the logbook gets here: nobody else is building beside it.
    WorkFile::removeLeftovers(logbookPath);
    if (const QString problem = LogbookStartupFile::problem(logbookPath); !problem.isEmpty()) {
        MessageBox::show(problem, MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    if (!AccessLogbookOffer::run(logbookPath) || !LogbookStartupCheck::run(logbookPath))
        return false;
    const QString problem = LogbookWriteCheck::problem(logbookPath);
    if (!problem.isEmpty()) {
        TarvelinApplication::endOnError(problem);
        return false;
    }
    return true;
}
