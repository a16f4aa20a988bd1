#pragma once

#include <functional>
#include <QString>

// A write that meets a logbook it cannot write for now: another program holding the file, or
// the file deleted or replaced since it was opened. The user is told in plain words and the
// window keeps what was typed; these are no reason to end the program.
class LogbookWrite
{
public:
    // Runs the write; true once it is done. While the logbook is busy (an EngineError, or a
    // LogbookFileError that says so) the user may try again. False when the user goes back
    // from a busy EngineError, or when the file is no longer the one opened. A LogbookFileError
    // the user did not retry goes on to the caller, which says what was not done; any other
    // engine error goes on to end the program.
    static bool run(const QString &logbookPath, const std::function<void()> &write);

    static QString busyQuestion();
    static QString replacedMessage(const QString &logbookPath);

private:
    static bool userTriesAgain(const QString &question);
};
