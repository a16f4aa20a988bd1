/*
 * Checks what lies at the logbook's path before anything reads it. stat follows symbolic links, so
 * only the file finally reached is judged. A path that cannot be examined gives an empty text and
 * is left to the opening. Anything but a regular file, or a file with more than one name, gives a
 * French message that shows the path in the platform's separators.
 */
#include "shell/logbookstartupfile.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace {
// Names the kind of a non-regular file for the message. A symbolic link never reaches here, since
// stat has already followed it.
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("c'est un dossier");
    if (S_ISFIFO(mode))
        return QStringLiteral("c'est un tube nommé (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("c'est un périphérique");
    if (S_ISSOCK(mode))
        return QStringLiteral("c'est une prise de communication (socket)");
    return QStringLiteral("ce n'est pas un fichier ordinaire");
}
} // namespace

QString LogbookStartupFile::problem(const QString &logbookPath)
{
    struct stat found = {};
    if (::stat(QFile::encodeName(logbookPath).constData(), &found) != 0)
        return QString();
    const QString shown = QDir::toNativeSeparators(logbookPath);
    if (!S_ISREG(found.st_mode))
        return QStringLiteral("Tarvelin ne peut pas ouvrir le carnet « %1 » : %2, pas un "
                              "fichier de carnet.\n\nMettez votre carnet à sa place, puis "
                              "relancez Tarvelin.")
            .arg(shown, kindOf(found.st_mode));
    // st_nlink counts the file's names: a logbook with one more hard link elsewhere reads 2 and is
    // refused.
    if (found.st_nlink > 1)
        return QStringLiteral("Le carnet « %1 » porte %2 noms sur le disque (liens physiques "
                              "vers le même fichier).\n\nTarvelin ne l'ouvre pas ainsi : pendant "
                              "un enregistrement, le journal qui protège vos vols est rangé à "
                              "côté d'un seul de ces noms. Après une interruption, le carnet "
                              "ouvert sous un autre nom perdrait des vols.\n\nSupprimez les "
                              "autres noms de ce fichier (gardez celui-ci), puis relancez "
                              "Tarvelin.")
            .arg(shown)
            .arg(found.st_nlink);
    return QString();
}
