#include "data/safety/logbookswap.h"

#include "data/store/logbookfileerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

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

QString keepOriginal(const QString &path)
{
    for (int attempt = 1; attempt <= maxKeptNames; ++attempt) {
        const QString kept = LogbookSwap::keptName(path, attempt);
        if (keepUnder(path, kept))
            return kept;
    }
    throw LogbookFileError(QStringLiteral("aucun nom libre pour garder l'original."));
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

LogbookSwap::LogbookSwap(const QString &logbookPath)
    : mLogbook(logbookPath)
{
    const QString folder = QFileInfo(logbookPath).absolutePath();
    QTemporaryFile file(folder + QStringLiteral("/.Zivada-conversion-XXXXXX.mdb"));
    file.setAutoRemove(false);
    if (!file.open())
        throw LogbookFileError(
            QStringLiteral("le nouveau carnet n'a pas pu être créé dans « %1 » : %2")
                .arg(folder, file.errorString()));
    mTemporary = file.fileName();
}

LogbookSwap::~LogbookSwap()
{
    if (!mPlaced) {
        QFile::remove(mTemporary);
        QFile::remove(mTemporary + QStringLiteral("-journal"));
    }
}

QString LogbookSwap::keptName(const QString &logbookPath, int attempt)
{
    const QFileInfo info(logbookPath);
    QString name = info.completeBaseName() + QStringLiteral("-access");
    if (attempt > 1)
        name += QLatin1Char('-') + QString::number(attempt);
    if (!info.suffix().isEmpty())
        name += QLatin1Char('.') + info.suffix();
    return info.dir().filePath(name);
}

QString LogbookSwap::place()
{
    // The new logbook is the user's as the old one was, and writable by its owner.
    QFile::setPermissions(mTemporary,
                          QFileInfo(mLogbook).permissions() | QFile::ReadOwner | QFile::WriteOwner);
    const QString kept = keepOriginal(mLogbook);
    // One atomic step: the name holds either the original or the complete new logbook.
    if (::rename(QFile::encodeName(mTemporary).constData(),
                 QFile::encodeName(mLogbook).constData()) != 0) {
        const QString why = systemError();
        QFile::remove(kept);
        throw LogbookFileError(
            QStringLiteral("le nouveau carnet n'a pas pu prendre la place de l'original : %1")
                .arg(why));
    }
    mPlaced = true;
    syncFolder(QFileInfo(mLogbook).absolutePath());
    return kept;
}
