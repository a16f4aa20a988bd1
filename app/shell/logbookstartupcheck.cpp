/*
 * Opens the logbook once, as the store would, and offers a way out when that fails, before any
 * window shows. Foreign schema objects lead to an offer to clean the logbook into a new file. An
 * engine error other than one about rights leads to an offer to restore the newest good backup,
 * unless the file is busy. Both offers go through replaceLogbook(), which runs CleanLogbook under
 * the wait cursor and reports the result. A second open then confirms the replacement. Every
 * refusal or failure returns false, which ends the program.
 */
#include "shell/logbookstartupcheck.h"

#include "data/safety/cleanlogbook.h"
#include "data/safety/goodbackup.h"
#include "data/sqlite/engineerror.h"
#include "data/store/foreignschemaerror.h"
#include "data/store/logbookconnection.h"
#include "data/store/logbookfileerror.h"
#include "shell/frenchcount.h"
#include "shell/messagebox.h"

#include <functional>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <sqlite3.h>

namespace {
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// What the engine's error means for the pilot, in a few words.
QString whatIsWrong(const QString &logbookPath, const EngineError &error)
{
    if (error.isBusy())
        return QStringLiteral("il est utilisé par un autre programme");
    // Masking with 0xff keeps SQLite's primary result code, so extended codes match their primary
    // code.
    if ((error.code() & 0xff) == SQLITE_ERROR)
        return QStringLiteral("il lui manque une table ou un champ d'un carnet de vols");
    // A missing file is named as such only for a cannot-open error; every other case uses
    // LogbookFileError's wording.
    if ((error.code() & 0xff) == SQLITE_CANTOPEN && !QFileInfo::exists(logbookPath))
        return QStringLiteral("le fichier n'existe pas");
    return LogbookFileError::reason(error);
}

// Runs a long step under the wait cursor.
template <typename Work> auto waiting(Work work)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The destructor restores the cursor even when work() throws, so the catch blocks show their
    // messages under the normal cursor.
    struct Restore
    {
        ~Restore() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    return work();
}

QString keptSentence(const QString &kept, const QString &what)
{
    if (kept.isEmpty())
        return QString();
    return QStringLiteral("\n%1 est gardé sous le nom « %2 ».")
        .arg(what, QFileInfo(kept).fileName());
}

bool isAboutRights(const EngineError &error)
{
    return (error.code() & 0xff) == SQLITE_READONLY || (error.code() & 0xff) == SQLITE_PERM;
}

QString flightCount(qint64 flights)
{
    return frenchCount(flights, QStringLiteral("vol"), QStringLiteral("vols"));
}

void refuse(const QString &text)
{
    MessageBox::show(text, MsgButtons::Ok, MsgIcon::Critical);
}

// Puts a clean logbook built from `source` in the logbook's place and says what was done, or
// what failed (`failed` takes the reason), the logbook then as it was.
bool replaceLogbook(const QString &logbookPath, const QString &source, WorkFile::Purpose purpose,
                    const QString &keptSuffix,
                    const std::function<QString(const CleanLogbook::Result &)> &done,
                    const QString &failed)
{
    try {
        // Only LogbookFileError is caught here; any other exception from the replacement leaves
        // through the caller.
        const CleanLogbook::Result result = waiting(
            [&] { return CleanLogbook::replace(logbookPath, source, purpose, keptSuffix); });
        MessageBox::show(done(result), MsgButtons::Ok, MsgIcon::Information);
        return true;
    } catch (const LogbookFileError &failure) {
        // `failed` holds one %1, which takes the failure's message.
        refuse(failed.arg(failure.message()));
        return false;
    }
}
} // namespace

bool LogbookStartupCheck::run(const QString &logbookPath)
{
    try {
        // Opening is the whole test; the connection is dropped as soon as it leaves scope.
        LogbookConnection opened(logbookPath);
        return true;
    } catch (const ForeignSchemaError &error) {
        // A declined or failed cleaning ends here; a success falls through to the second open.
        if (!offerCleaning(logbookPath, error.objects()))
            return false;
    } catch (const EngineError &error) {
        // Rights are the write check's to explain, with what to do about them.
        if (isAboutRights(error))
            return true;
        if (!recover(logbookPath, error))
            return false;
    }
    // The new logbook must open as any other; if it does not, the engine says why.
    try {
        LogbookConnection opened(logbookPath);
        return true;
    } catch (const EngineError &error) {
        refuse(error.text());
        return false;
    }
}

// Builds the message from the engine's error, once in plain words and once verbatim, then offers
// the newest good backup.
bool LogbookStartupCheck::recover(const QString &logbookPath, const EngineError &error)
{
    QString text = QStringLiteral("Tarvelin ne peut pas ouvrir le carnet « %1 » : %2.\n\n"
                                  "Réponse du moteur de base de données : %3")
                       .arg(shown(logbookPath), whatIsWrong(logbookPath, error), error.text());
    // When the file is busy, no backup is looked for, so the message ends by stopping the program.
    const std::optional<GoodBackup> backup =
        error.isBusy() ? std::nullopt : waiting([&] { return GoodBackup::newest(logbookPath); });
    if (!backup) {
        refuse(text + QStringLiteral("\n\nTarvelin s'arrête."));
        return false;
    }
    // Formatted once, then reused in the success message after restoring.
    const QString made = backup->madeAt.toString(QStringLiteral("dd/MM/yyyy 'à' HH:mm"));
    text += QStringLiteral("\n\nLa dernière sauvegarde en bon état date du %1 et compte %2.\n"
                           "Restaurer la dernière sauvegarde ? Le fichier actuel sera gardé à "
                           "côté du carnet.\n(Non : Tarvelin s'arrête.)")
                .arg(made, flightCount(backup->flights));
    // Any answer but Yes stops the program and leaves the logbook untouched.
    if (MessageBox::show(text, MsgButtons::YesNo, MsgIcon::Critical) != MsgAnswer::Yes)
        return false;
    // Restores from the backup file. The damaged file is kept under the suffix endommage, and it
    // is named in the message only when CleanLogbook kept it.
    return replaceLogbook(
        logbookPath, backup->path, WorkFile::Purpose::Restore, QStringLiteral("endommage"),
        [&](const CleanLogbook::Result &restored) {
            return QStringLiteral("La sauvegarde du %1 a été restaurée : %2.%3")
                .arg(made, flightCount(restored.flights),
                     keptSentence(restored.keptOriginal, QStringLiteral("Le fichier endommagé")));
        },
        QStringLiteral("La sauvegarde n'a pas pu être restaurée.\n%1\n\nLe carnet n'a pas été "
                       "modifié. Tarvelin s'arrête."));
}

bool LogbookStartupCheck::offerCleaning(const QString &logbookPath, const QStringList &foreign)
{
    // Each foreign object goes on its own dashed line; for example, two objects give the first
    // dash, one name, a new line, a dash and the other name.
    const QString question =
        QStringLiteral("Le carnet « %1 » contient autre chose que les tables de Tarvelin :\n"
                       "– %2\n\nCes ajouts pourraient modifier ou cacher des vols : Tarvelin ne "
                       "l'ouvre pas tel quel.\n\nNettoyer le carnet ? Vos vols et vos avions "
                       "seront copiés dans un nouveau carnet propre ; l'original sera gardé tel "
                       "quel sous un autre nom.\n(Non : Tarvelin s'arrête.)")
            .arg(shown(logbookPath), foreign.join(QStringLiteral("\n– ")));
    if (MessageBox::show(question, MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return false;
    // Cleaning reads from the logbook itself, so the source and the target are the same path; the
    // original is kept under the suffix original.
    return replaceLogbook(
        logbookPath, logbookPath, WorkFile::Purpose::Cleaning, QStringLiteral("original"),
        [](const CleanLogbook::Result &cleaned) {
            return QStringLiteral("Le carnet a été nettoyé : %1 et %2 copiés dans un nouveau "
                                  "carnet.%3")
                .arg(flightCount(cleaned.flights),
                     frenchCount(cleaned.aircraft, QStringLiteral("avion"),
                                 QStringLiteral("avions")),
                     keptSentence(cleaned.keptOriginal, QStringLiteral("L'original")));
        },
        QStringLiteral("Le carnet n'a pas pu être nettoyé.\n%1\n\nIl n'a pas été modifié. "
                       "Tarvelin s'arrête."));
}
