/*
 * Keeps one running copy per user with a lock file in the temporary folder and a local socket of
 * the same name. A copy that gets the lock starts a server and emits activationRequested when a
 * later copy writes the activate line. A copy that fails the lock connects and sends that line. If
 * the lock cannot be created at all, claim returns true and no server is started.
 */
#include "shell/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace {

const QByteArray kActivate = QByteArrayLiteral("activate\n");

QString userPart()
{
    // USER is tried first, then USERNAME; slashes are removed so the name cannot form a path.
    QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    user.remove(QChar('/')).remove(QChar('\\'));
    return user.isEmpty() ? QStringLiteral("user") : user;
}

}  // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), m_name(name + '-' + userPart())
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    m_lock = std::make_unique<QLockFile>(QDir::temp().filePath(m_name + QStringLiteral(".lock")));
    // Never stale by age: only a lock whose process has gone is taken over.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        // Any failure other than a lock held by another process counts as being the running copy.
        if (m_lock->error() != QLockFile::LockFailedError)
            return true;
        QLocalSocket running;
        running.connectToServer(m_name);
        // The wait is at most one second to connect and one to write; if there is no answer, the
        // result is still false.
        if (running.waitForConnected(1000)) {
            running.write(kActivate);
            running.waitForBytesWritten(1000);
            running.disconnectFromServer();
        }
        return false;
    }
    // We hold the lock, so a socket left by a crashed copy can go.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // The data is checked for "activate" without the newline, so a line split over two
                // reads may go unnoticed.
                if (socket->readAll().contains(kActivate.trimmed()))
                    emit activationRequested();
            });
        }
    });
    m_server->listen(m_name);
    return true;
}
