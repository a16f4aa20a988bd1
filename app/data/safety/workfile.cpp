/*
 * Creates the hidden work files that are built beside a logbook and removes them again. The
 * constructor makes an empty file whose unique name comes from the logbook's base name and the
 * purpose. The destructor removes that file and its journal unless release() was called.
 * removeLeftovers() deletes every file whose name follows the constructor's pattern.
 */
#include "data/safety/workfile.h"

#include "data/store/logbookfileerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace {
QString purposeName(WorkFile::Purpose purpose)
{
    switch (purpose) {
    case WorkFile::Purpose::Conversion:
        return QStringLiteral("conversion");
    case WorkFile::Purpose::Cleaning:
        return QStringLiteral("nettoyage");
    case WorkFile::Purpose::Restore:
        // Restore, and any value not listed above, falls through to "restauration".
        break;
    }
    return QStringLiteral("restauration");
}

const QString journalSuffix = QStringLiteral("-journal");

void removeWithJournal(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + journalSuffix);
}
} // namespace

WorkFile::WorkFile(const QString &logbookPath, Purpose purpose)
{
    const QFileInfo logbook(logbookPath);
    const QString folder = logbook.absolutePath();
    // For "/data/Log.mdb" and Conversion the template is "/data/.Log-conversion-XXXXXX.mdb"; the
    // six X become unique characters when the file is opened.
    QTemporaryFile file(QStringLiteral("%1/.%2-%3-XXXXXX.mdb")
                            .arg(folder, logbook.completeBaseName(), purposeName(purpose)));
    // The file has to outlive the QTemporaryFile object; WorkFile's destructor removes it instead.
    file.setAutoRemove(false);
    if (!file.open())
        throw LogbookFileError(
            QStringLiteral("le nouveau carnet n'a pas pu être créé dans « %1 » : %2")
                .arg(QDir::toNativeSeparators(folder), file.errorString()));
    mPath = file.fileName();
}

WorkFile::~WorkFile()
{
    if (!mReleased)
        removeWithJournal(mPath);
}

void WorkFile::removeLeftovers(const QString &logbookPath)
{
    const QFileInfo logbook(logbookPath);
    // Matches the names the constructor builds, with or without "-journal", and escapes the base
    // name so that its dots and brackets match literally.
    const QRegularExpression leftover(
        QStringLiteral(
            "^\\.%1-(conversion|nettoyage|restauration)-[A-Za-z0-9]{6}\\.mdb(-journal)?$")
            .arg(QRegularExpression::escape(logbook.completeBaseName())));
    const QDir folder = logbook.absoluteDir();
    // Hidden is needed because every work file's name starts with a dot.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (leftover.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
    }
}
