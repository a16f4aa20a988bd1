/*
 * Decides where the logbook file lives, and makes it in the user's data folder when needed.
 * choose() prefers the file beside the program when it exists or the folder is writable; find()
 * applies this rule to the running program. makeUserLogbook() acts only on a missing file in the
 * user folder. It builds that file from the installed schema through createFromSchema(), which
 * reports failure as a French sentence instead of throwing.
 */
#include "shell/logbookplace.h"

#include "data/sqlite/engineerror.h"
#include "data/store/logbookschema.h"
#include "shell/messagebox.h"
#include "shell/programfolder.h"
#include "shell/tarvelinapplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString logbookName = QStringLiteral("Zivada.mdb");
const QString schemaName = QStringLiteral("schema.sql");

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}
} // namespace

QString LogbookPlace::choose(const QString &programFolder, bool folderWritable,
                             const QString &userFolder)
{
    // Example: a read-only folder without Zivada.mdb gives <userFolder>/Zivada.mdb. A writable
    // folder gives the file beside the program even before that file exists.
    const QString beside = ProgramFolder::filePathIn(programFolder, logbookName);
    if (QFileInfo::exists(beside) || folderWritable)
        return beside;
    return QDir(userFolder).filePath(logbookName);
}

QString LogbookPlace::find()
{
    const QString folder = ProgramFolder::path();
    return choose(folder, QFileInfo(folder).isWritable(), userFolder());
}

QString LogbookPlace::userFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Tarvelin"));
}

bool LogbookPlace::makeUserLogbook(const QString &logbookPath)
{
    const QFileInfo logbook(logbookPath);
    // A logbook that already exists, or a path outside the user folder, passes untouched.
    if (logbook.exists() || logbook.absolutePath() != QDir(userFolder()).absolutePath())
        return true;
    const QString problem = createFromSchema(logbookPath, ProgramFolder::filePath(schemaName));
    if (!problem.isEmpty()) {
        TarvelinApplication::endOnError(
            QStringLiteral("Tarvelin n'a pas pu créer votre carnet de vol :\n%1\n\n%2")
                .arg(shown(logbookPath), problem));
        return false;
    }
    MessageBox::show(QStringLiteral("Bienvenue dans Tarvelin.\n\nVotre carnet de vol a été créé "
                                    "ici :\n%1\n\nSes sauvegardes seront rangées à côté de lui, "
                                    "dans le dossier « Sauvegardes ».")
                         .arg(shown(logbookPath)),
                     MsgButtons::Ok, MsgIcon::Information);
    return true;
}

// Made under a temporary name and renamed once complete, so a start that fails half-way never
// leaves a logbook without its tables.
QString LogbookPlace::createFromSchema(const QString &logbookPath, const QString &schemaPath)
{
    QFile schema(schemaPath);
    if (!schema.open(QIODevice::ReadOnly))
        return QStringLiteral("Le schéma installé avec le programme (%1) ne peut pas être lu : %2")
            .arg(shown(schemaPath), schema.errorString());
    const QByteArray statements = schema.readAll();

    const QString folder = QFileInfo(logbookPath).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("Le dossier %1 ne peut pas être créé.").arg(shown(folder));
    const QString temporary = logbookPath + QStringLiteral(".nouveau");
    // Any leftover from an earlier failed attempt is removed first, so the schema starts from no
    // file.
    QFile::remove(temporary);
    try {
        LogbookSchema::create(temporary, statements);
    } catch (const EngineError &error) {
        QFile::remove(temporary);
        return error.text();
    }
    // The temporary file is removed on every failure, so only a complete logbook ever takes the
    // final name.
    if (!QFile::rename(temporary, logbookPath)) {
        QFile::remove(temporary);
        return QStringLiteral("Le fichier ne peut pas être mis à sa place.");
    }
    return QString();
}
