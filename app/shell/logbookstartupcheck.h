#pragma once

#include <QString>
#include <QStringList>

class EngineError;

// The logbook opened as the store will open it, before any window. A logbook holding more than
// our schema (a trigger, a view, another table) is not opened as it is: the user may have it
// cleaned into a new logbook, the original kept beside it. A logbook the engine cannot open is
// explained in French, with the engine's own words below, and when the "Sauvegardes" folder
// holds a good backup the user may restore it, the damaged file kept beside the logbook.
class LogbookStartupCheck
{
public:
    // Says false, after telling the user, when the program must end.
    static bool run(const QString &logbookPath);

    // An engine error met while the logbook opens: what is wrong, and the newest good backup
    // offered in its place. True once it is restored; false, after telling the user, when the
    // program must end.
    static bool recover(const QString &logbookPath, const EngineError &error);

private:
    static bool offerCleaning(const QString &logbookPath, const QStringList &foreign);
};
