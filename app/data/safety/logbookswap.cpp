#include "data/safety/logbookswap.h"

#include "data/store/logbookfileerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int maxKeptNames = 1000;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A file of the given name that did not exist before, holding the original's bytes: a second
// name for the same file where the file system allows it, otherwise a copy read back.
bool keepUnder(const QString &original, const QString &kept)
{
    const QByteArray from = QFile::encodeName(original);
    const QByteArray to = QFile::encodeName(kept);
    if (::link(from.constData(), to.constData()) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        if (errno == EEXIST)
            return false;
        throw LogbookFileError(
            QStringLiteral("l'original n'a pas pu être gardé sous le nom « %1 » : %2")
                .arg(kept, systemError()));
    }
    QFile source(original);
    QByteArray bytes;
    if (source.open(QIODevice::ReadOnly))
        bytes = source.readAll();
    qint64 written = 0;
    while (source.error() == QFile::NoError && written < bytes.size()) {
        const ssize_t n = ::write(out, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    const bool synced = ::fsync(out) == 0;
    ::close(out);
    QFile copy(kept);
    if (source.error() != QFile::NoError || written != bytes.size() || !synced ||
        !copy.open(QIODevice::ReadOnly) || copy.readAll() != bytes) {
        QFile::remove(kept);
        throw LogbookFileError(
            QStringLiteral("l'original n'a pas pu être copié sous le nom « %1 ».").arg(kept));
    }
    return true;
}

QString keepOriginal(const QString &path, const QString &suffix)
{
    for (int attempt = 1; attempt <= maxKeptNames; ++attempt) {
        const QString kept = LogbookSwap::keptName(path, suffix, attempt);
        if (keepUnder(path, kept))
            return kept;
    }
    throw LogbookFileError(QStringLiteral("aucun nom libre pour garder l'original."));
}

// Moves the journal beside one name of a database to another name of it; false when there was
// none.
bool moveJournal(const QString &from, const QString &to)
{
    const QString suffix = QStringLiteral("-journal");
    if (::rename(QFile::encodeName(from + suffix).constData(),
                 QFile::encodeName(to + suffix).constData()) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    throw LogbookFileError(
        QStringLiteral("le journal de l'original n'a pas pu être gardé près de lui : %1")
            .arg(systemError()));
}

void syncFolder(const QString &folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

LogbookSwap::LogbookSwap(const QString &logbookPath, WorkFile::Purpose purpose,
                         const QString &keptSuffix)
    : mLogbook(logbookPath)
    , mKeptSuffix(keptSuffix)
    , mNew(logbookPath, purpose)
{}

QString LogbookSwap::keptName(const QString &logbookPath, const QString &suffix, int attempt)
{
    const QFileInfo info(logbookPath);
    QString name = info.completeBaseName() + QLatin1Char('-') + suffix;
    if (attempt > 1)
        name += QLatin1Char('-') + QString::number(attempt);
    if (!info.suffix().isEmpty())
        name += QLatin1Char('.') + info.suffix();
    return info.dir().filePath(name);
}

QString LogbookSwap::place()
{
    const QString temporary = mNew.path();
    const bool hasOriginal = QFileInfo::exists(mLogbook);
    // The new logbook is the user's as the old one was, and writable by its owner.
    QFile::setPermissions(temporary, (hasOriginal ? QFileInfo(mLogbook).permissions()
                                                  : QFile::ReadOwner | QFile::ReadGroup) |
                                         QFile::ReadOwner | QFile::WriteOwner);
    QString kept;
    bool journalMoved = false;
    if (hasOriginal) {
        kept = keepOriginal(mLogbook, mKeptSuffix);
        try {
            // A journal left beside the original belongs to it: under the logbook's name the
            // engine would play it back into the new logbook.
            journalMoved = moveJournal(mLogbook, kept);
        } catch (...) {
            QFile::remove(kept);
            throw;
        }
    }
    // One atomic step: the name holds either the original or the complete new logbook.
    if (::rename(QFile::encodeName(temporary).constData(),
                 QFile::encodeName(mLogbook).constData()) != 0) {
        const QString why = systemError();
        if (journalMoved)
            moveJournal(kept, mLogbook);
        if (!kept.isEmpty())
            QFile::remove(kept);
        throw LogbookFileError(
            QStringLiteral("le nouveau carnet n'a pas pu prendre la place de l'original : %1")
                .arg(why));
    }
    mNew.release();
    syncFolder(QFileInfo(mLogbook).absolutePath());
    return kept;
}
