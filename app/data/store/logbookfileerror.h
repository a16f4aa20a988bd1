#pragma once

#include <QString>
#include <stdexcept>

class EngineError;

// Why a backup, a save, a restore or an import could not be done, in French for the user.
// Nothing was changed when it is raised.
class LogbookFileError : public std::runtime_error
{
public:
    explicit LogbookFileError(const QString &message, bool busy = false)
        : std::runtime_error(message.toStdString())
        , mMessage(message)
        , mBusy(busy)
    {}

    // The engine's failure on the file `what` names ("le carnet", "le fichier choisi" ...).
    static LogbookFileError from(const EngineError &error, const QString &what);
    // What the engine's failure means for a file, in a few French words ("le fichier est
    // endommagé"); the engine's own text where it has no meaning of ours.
    static QString reason(const EngineError &error);

    const QString &message() const { return mMessage; }
    // Another program holds the logbook: trying again later can succeed.
    bool isBusy() const { return mBusy; }

private:
    QString mMessage;
    bool mBusy;
};
