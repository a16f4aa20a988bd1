/*
 * Two process-wide overrides, each kept in a function-local static, decide the program folder and
 * the logbook. An empty override falls back to the program's own folder, or to Zivada.mdb found in
 * it.
 */
#include "shell/programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString &overriddenFolder()
{
    static QString folder;
    return folder;
}

QString &chosenDatabase()
{
    static QString path;
    return path;
}
} // namespace

QString ProgramFolder::path()
{
    if (!overriddenFolder().isEmpty())
        return overriddenFolder();
    return QCoreApplication::applicationDirPath();
}

void ProgramFolder::setPath(const QString &folder)
{
    overriddenFolder() = folder;
}

QString ProgramFolder::filePathIn(const QString &folder, const QString &fileName)
{
    const QString exact = folder + QLatin1Char('/') + fileName;
    // Example: asked for Zivada.mdb where only Zivada.MDB exists, the exact check fails and the
    // scan returns the folder plus Zivada.MDB. System and Hidden let special files and dot files
    // match too.
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden);
    for (const QString &entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + entry;
    }
    // With no match the exact path comes back anyway, so a file not made yet is named as asked.
    return exact;
}

QString ProgramFolder::databasePath()
{
    if (!chosenDatabase().isEmpty())
        return chosenDatabase();
    return filePath(QStringLiteral("Zivada.mdb"));
}

void ProgramFolder::setDatabasePath(const QString &path)
{
    chosenDatabase() = path;
}
