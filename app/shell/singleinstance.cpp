/*
 * The constructor keys the logbook by its file identity and calls hold. hold takes a non-blocking
 * exclusive flock on the key's .lock file and then listens on its .socket. A later copy fails the
 * lock and connects to that socket; the holder closes each connection and emits forwardRequested.
 * claim repeats this for new paths, and the lock descriptors stay open until the destructor closes
 * them, which releases the locks.
 */
#include "shell/singleinstance.h"

#include <fcntl.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int connectTimeoutMs = 2000;

QString keyFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // A session without a runtime folder falls back to the temporary folder.
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

// The file's identity whatever name reaches it. A logbook not made yet is named by its deepest
// existing folder and the names below it, so every spelling of its path agrees.
QString keyOf(const QString &logbookPath)
{
    QString existing = QFileInfo(logbookPath).absoluteFilePath();
    QStringList rest;
    struct stat found = {};
    // Walks up while stat fails. For /home/u/vols/new.db with vols missing, it stops at /home/u
    // and keeps vols and new.db, which are hashed into the key's suffix.
    while (::stat(QFile::encodeName(existing).constData(), &found) != 0) {
        const QFileInfo missing(existing);
        rest.prepend(missing.fileName());
        existing = missing.absolutePath();
    }
    // Device and inode are written in hexadecimal, so every name that reaches one file by links
    // meets on one key.
    QString key = QStringLiteral("tarvelin-%1-%2")
                      .arg(quint64(found.st_dev), 0, 16)
                      .arg(quint64(found.st_ino), 0, 16);
    if (!rest.isEmpty())
        key += QLatin1Char('-') +
               QString::fromLatin1(QCryptographicHash::hash(rest.join(QLatin1Char('/')).toUtf8(),
                                                            QCryptographicHash::Sha1)
                                       .toHex()
                                       .left(16));
    return keyFolder() + QLatin1Char('/') + key;
}

QString socketName(const QString &key)
{
    return key + QStringLiteral(".socket");
}
} // namespace

SingleInstance::SingleInstance(const QString &logbookPath)
    : mKey(keyOf(logbookPath))
{
    mAnotherCopyRuns = !hold(mKey);
}

SingleInstance::~SingleInstance()
{
    for (const int lockFile : std::as_const(mLockFiles))
        ::close(lockFile);
}

bool SingleInstance::hold(const QString &key)
{
    const QByteArray lockPath = QFile::encodeName(key + QStringLiteral(".lock"));
    // O_CLOEXEC keeps the lock out of child processes; mode 0600 lets only the owner open the
    // file.
    const int lockFile = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFile >= 0) {
        // With LOCK_NB, a lock held by another process fails at once with EWOULDBLOCK instead of
        // waiting.
        if (::flock(lockFile, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(lockFile);
            return false;
        }
        mLockFiles << lockFile;
    }
    // Only the holder of the lock gets here: a socket left by a copy that crashed is stale.
    const QString name = socketName(key);
    // Removing the leftover socket lets listen take the name again.
    QLocalServer::removeServer(name);
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, [this, server] {
        // Each caller is disconnected at once and deleted once the disconnection completes; every
        // connection emits forwardRequested once.
        while (QLocalSocket *caller = server->nextPendingConnection()) {
            connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
            caller->disconnectFromServer();
            emit forwardRequested();
        }
    });
    server->listen(name);
    mHeld << key;
    return true;
}

bool SingleInstance::claim(const QString &logbookPath)
{
    const QString key = keyOf(logbookPath);
    // A key already held returns true before hold is tried. flock locks belong to each open
    // descriptor, so opening the lock file again here would meet this process's own lock and fail.
    if (mHeld.contains(key))
        return true;
    if (hold(key))
        return true;
    callForward(key);
    return false;
}

void SingleInstance::callRunningCopyForward() const
{
    callForward(mKey);
}

void SingleInstance::callForward(const QString &key)
{
    QLocalSocket socket;
    socket.connectToServer(socketName(key));
    // Waits up to two seconds; a copy that does not answer in that time is left alone.
    if (socket.waitForConnected(connectTimeoutMs))
        socket.disconnectFromServer();
}
