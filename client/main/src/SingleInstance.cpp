/*
 * Lets one instance run per mutex name and has later starts wake it. Acquire creates the named
 * mutex; if it already existed, it sends "activate" over a local socket and returns false.
 * Otherwise it listens on that socket and calls m_activate for each such line. The server works
 * through Qt signals, so the running instance needs an event loop.
 */
#include "main/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include "LogFile/LogLine.h"
#include "win/Folders.h"
#include "win/Sync.h"

namespace {
constexpr char kActivate[] = "activate\n";
}

CSingleInstance::CSingleInstance(std::string mutexName, std::function<void()> activate)
    : m_name(std::move(mutexName)), m_activate(std::move(activate)) {}

CSingleInstance::~CSingleInstance() { Release(); }

std::string CSingleInstance::SocketPath() const {
    std::string folder = GetPrivateTempFolder();
    // Without a private folder there is no socket path, and Acquire goes on without a server.
    if (folder.empty())
        return {};
    return folder + "/" + m_name + ".sock";
}

bool CSingleInstance::Acquire() {
    HANDLE h = CreateMutex(nullptr, FALSE, m_name.c_str());
    bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    if (existed) {
        if (h)
            CloseHandle(h);
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(SocketPath()));
        // Both waits are bounded at two seconds, so a hung instance delays this start but does not
        // block it.
        if (socket.waitForConnected(2000)) {
            socket.write(kActivate);
            socket.waitForBytesWritten(2000);
            socket.disconnectFromServer();
        } else {
            VT_LOG_WARN("the running instance does not listen");
        }
        return false;
    }
    m_mutex = h;
    std::string path = SocketPath();
    if (path.empty())
        return true;  // runs alone, only unreachable for later starts
    QLocalServer::removeServer(QString::fromStdString(path));  // a socket left by a crashed instance
    m_server = std::make_unique<QLocalServer>();
    // Limits access to the socket to the same user.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] {
        while (QLocalSocket* s = m_server->nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QLocalSocket::readyRead, s, [this, s] {
                // A line may arrive in pieces; an incomplete one stays buffered until the next
                // readyRead.
                while (s->canReadLine()) {
                    if (s->readLine() == kActivate && m_activate)
                        m_activate();
                }
            });
        }
    });
    // A failed listen is only logged, because the mutex already makes this the sole instance.
    if (!m_server->listen(QString::fromStdString(path)))
        VT_LOG_WARN("single-instance server: " << m_server->errorString().toStdString());
    return true;
}

// Closes the server before the mutex, since the next start may claim the socket path once the
// mutex is free. Cleared members make a second call harmless, as when the destructor follows an
// explicit release.
void CSingleInstance::Release() {
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
    if (m_mutex) {
        CloseHandle(m_mutex);
        m_mutex = nullptr;
    }
}
