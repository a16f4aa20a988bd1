/*
 * Runs the whole write again for as long as the logbook is busy and the user answers Yes. Each
 * attempt calls write from the start, so write must be able to run more than once.
 */
#include "shell/logbookwrite.h"

#include "data/sqlite/engineerror.h"
#include "data/store/logbookfileerror.h"
#include "shell/messagebox.h"

#include <QDir>

bool LogbookWrite::run(const QString &logbookPath, const std::function<void()> &write)
{
    for (;;) {
        try {
            write();
            return true;
        } catch (const EngineError &error) {
            // A replaced file is tested before busyness, because trying again cannot help; the
            // user is warned and false keeps the window open.
            if (error.isFileReplaced()) {
                MessageBox::warn(replacedMessage(logbookPath));
                return false;
            }
            // A bare throw passes the same EngineError on unchanged.
            if (!error.isBusy())
                throw;
            if (!userTriesAgain(busyQuestion()))
                return false;
        } catch (const LogbookFileError &error) {
            // Unlike a busy EngineError, a busy LogbookFileError the user declines is rethrown
            // rather than turned into false, so its caller reports what was not saved.
            if (!error.isBusy() ||
                !userTriesAgain(error.message() + QStringLiteral("\nRéessayer ?")))
                throw;
        }
    }
}

bool LogbookWrite::userTriesAgain(const QString &question)
{
    return MessageBox::show(question, MsgButtons::YesNo, MsgIcon::Exclamation) == MsgAnswer::Yes;
}

QString LogbookWrite::busyQuestion()
{
    return QStringLiteral("Le carnet est utilisé par un autre programme : rien n'a été "
                          "enregistré.\nRéessayer ?");
}

QString LogbookWrite::replacedMessage(const QString &logbookPath)
{
    return QStringLiteral("Le carnet « %1 » a été supprimé ou remplacé depuis l'ouverture de "
                          "Tarvelin : rien n'a été enregistré.\nQuittez Tarvelin et relancez-le "
                          "pour ouvrir le carnet qui s'y trouve.")
        .arg(QDir::toNativeSeparators(logbookPath));
}
