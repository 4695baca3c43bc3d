// One running client per user: a named mutex (an flock) says whether another instance runs, and a
// private local socket named after it lets a second start ask the first to come to the front.
// UI thread (the server's requests arrive through the Qt event loop).
#pragma once

#include <functional>
#include <memory>
#include <string>

class QLocalServer;

class CSingleInstance {
public:
    // activate runs in the first instance, on the UI thread, for every later start.
    CSingleInstance(std::string mutexName, std::function<void()> activate);
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // True when this is the first instance (the mutex is ours and the server listens). False when
    // another one runs: it has been asked to come to the front (when it listens).
    bool Acquire();
    // Gives the mutex and the server up.
    void Release();

    // Where the server listens: the user's private runtime folder.
    std::string SocketPath() const;

private:
    std::string m_name;
    std::function<void()> m_activate;
    void* m_mutex = nullptr;
    std::unique_ptr<QLocalServer> m_server;
};
