#include "shell/singleinstance.h"

#include <fcntl.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <sys/file.h>
#include <unistd.h>

namespace {
constexpr int connectTimeoutMs = 2000;

// The logbook's path with every link resolved, also for a logbook not made yet: its deepest
// existing folder is resolved and the rest appended, so both spellings of a path agree.
QString canonicalPath(const QString &path)
{
    QFileInfo existing(QFileInfo(path).absoluteFilePath());
    QStringList rest;
    while (!existing.exists() && !existing.isRoot()) {
        rest.prepend(existing.fileName());
        existing.setFile(existing.absolutePath());
    }
    QString canonical = existing.canonicalFilePath();
    for (const QString &part : rest)
        canonical += QLatin1Char('/') + part;
    return canonical;
}

QString keyFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

QString keyOf(const QString &logbookPath)
{
    const QByteArray hash =
        QCryptographicHash::hash(canonicalPath(logbookPath).toUtf8(), QCryptographicHash::Sha1);
    return keyFolder() + QStringLiteral("/tarvelin-") + QString::fromLatin1(hash.toHex().left(16));
}
} // namespace

SingleInstance::SingleInstance(const QString &logbookPath)
    : mKey(keyOf(logbookPath))
{
    const QByteArray lockPath = (mKey + QStringLiteral(".lock")).toLocal8Bit();
    mLockFile = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (mLockFile >= 0 && ::flock(mLockFile, LOCK_EX | LOCK_NB) != 0)
        mAnotherCopyRuns = errno == EWOULDBLOCK;
    if (!mAnotherCopyRuns)
        listen();
}

SingleInstance::~SingleInstance()
{
    if (mLockFile >= 0)
        ::close(mLockFile);
}

void SingleInstance::listen()
{
    const QString name = mKey + QStringLiteral(".socket");
    // Only the holder of the lock gets here: a socket left by a copy that crashed is stale.
    QLocalServer::removeServer(name);
    mServer = new QLocalServer(this);
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(mServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *caller = mServer->nextPendingConnection()) {
            connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
            caller->disconnectFromServer();
            emit forwardRequested();
        }
    });
    mServer->listen(name);
}

void SingleInstance::callRunningCopyForward() const
{
    QLocalSocket socket;
    socket.connectToServer(mKey + QStringLiteral(".socket"));
    if (socket.waitForConnected(connectTimeoutMs))
        socket.disconnectFromServer();
}
