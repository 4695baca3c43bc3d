#include "Logic/xmpp/GxConnection.h"

CGxConnection::CGxConnection(gloox::ConnectionDataHandler* cdh, const gloox::LogSink& logInstance,
                             const std::string& server, int port)
    : gloox::ConnectionTCPClient(cdh, logInstance, server, port) {}

bool CGxConnection::send(const std::string& data) {
    if (!m_open) {
        std::lock_guard lock(m_holdMutex);
        // checked again: Open may have ended in between
        if (!m_open) {
            m_held.push_back(data);
            return true;
        }
    }
    return gloox::ConnectionTCPClient::send(data);
}

bool CGxConnection::SendNow(const std::string& data) { return gloox::ConnectionTCPClient::send(data); }

void CGxConnection::Open() {
    std::unique_lock lock(m_holdMutex);
    const uint64_t generation = m_generation;
    // a failed write ends the connection from inside the base's send, which drops the rest
    while (!m_held.empty()) {
        std::vector<std::string> batch;
        batch.swap(m_held);
        lock.unlock();
        for (const std::string& data : batch)
            if (!gloox::ConnectionTCPClient::send(data))
                break;
        lock.lock();
        if (m_generation != generation)
            return;
    }
    m_open = true;
}

void CGxConnection::Hold() {
    std::lock_guard lock(m_holdMutex);
    m_open = false;
}

size_t CGxConnection::HeldCount() const {
    std::lock_guard lock(m_holdMutex);
    return m_held.size();
}

void CGxConnection::cleanup() {
    {
        std::lock_guard lock(m_holdMutex);
        m_open = false;
        ++m_generation;
        m_held.clear();
    }
    gloox::ConnectionTCPClient::cleanup();
}

gloox::ConnectionBase* CGxConnection::newInstance() const {
    return new CGxConnection(m_handler, m_logInstance, m_server, m_port);
}
