#include "shell/logbookstartup.h"

#include "data/store/logbookwritecheck.h"
#include "shell/accesslogbookoffer.h"
#include "shell/logbookplace.h"
#include "shell/tarvelinapplication.h"

bool LogbookStartup::prepare(const QString &logbookPath)
{
    if (!LogbookPlace::makeUserLogbook(logbookPath) || !AccessLogbookOffer::run(logbookPath))
        return false;
    const QString problem = LogbookWriteCheck::problem(logbookPath);
    if (!problem.isEmpty()) {
        TarvelinApplication::endOnError(problem);
        return false;
    }
    return true;
}
