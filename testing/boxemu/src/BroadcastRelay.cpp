/*
 * Fans each datagram that reaches one loopback port out to a set of boxes and carries their
 * answers back. Start binds that entry port; AddBox binds one more socket per box, used for both
 * directions, so an answer reaches the asker from the box's own address. The sender of the latest
 * datagram is the one who gets the answers that follow.
 */
#include "boxemu/BroadcastRelay.h"

#include <QUdpSocket>

namespace vt::test {

// One box: the socket on its address that copies datagrams to it and passes its answers back to
// the last sender.
struct BroadcastRelay::Route {
    QUdpSocket* socket = nullptr;
    QHostAddress box;
    quint16 boxPort = 0;
    QHostAddress sender;
    quint16 senderPort = 0;
};

namespace {

QByteArray ReadDatagram(QUdpSocket* socket, QHostAddress* from, quint16* port) {
    QByteArray d(static_cast<int>(qMax<qint64>(socket->pendingDatagramSize(), 0)), '\0');
    const qint64 n = socket->readDatagram(d.data(), d.size(), from, port);
    d.resize(static_cast<int>(qMax<qint64>(n, 0)));
    return d;
}

}  // namespace

BroadcastRelay::BroadcastRelay() : m_entry(new QUdpSocket(this)) {
    connect(m_entry, &QUdpSocket::readyRead, this, &BroadcastRelay::onDatagram);
}

BroadcastRelay::~BroadcastRelay() = default;

bool BroadcastRelay::Start() { return m_entry->bind(QHostAddress(QHostAddress::LocalHost), 0); }

quint16 BroadcastRelay::port() const { return m_entry->localPort(); }

bool BroadcastRelay::AddBox(const QHostAddress& address, quint16 port) {
    auto route = std::make_unique<Route>();
    route->socket = new QUdpSocket(this);
    route->box = address;
    route->boxPort = port;
    if (!route->socket->bind(address, 0)) {
        // The relay is the socket's parent, so without this delete a failed bind would leave it
        // alive until the relay goes.
        delete route->socket;
        return false;
    }
    // The lambda keeps a bare pointer: moving the unique_ptr into m_routes does not move the Route
    // itself.
    Route* r = route.get();
    connect(r->socket, &QUdpSocket::readyRead, this, [this, r] { onAnswer(r); });
    m_routes.push_back(std::move(route));
    return true;
}

void BroadcastRelay::onDatagram() {
    while (m_entry->hasPendingDatagrams()) {
        QHostAddress from;
        quint16 port = 0;
        const QByteArray d = ReadDatagram(m_entry, &from, &port);
        for (const auto& route : m_routes) {
            route->sender = from;
            route->senderPort = port;
            if (route->socket->writeDatagram(d, route->box, route->boxPort) == d.size())
                ++copied;
        }
    }
}

void BroadcastRelay::onAnswer(Route* route) {
    while (route->socket->hasPendingDatagrams()) {
        QHostAddress from;
        quint16 port = 0;
        const QByteArray d = ReadDatagram(route->socket, &from, &port);
        // Only datagrams from the box's own address and port pass, and only once a sender is
        // known; port 0 means none yet.
        if (from != route->box || port != route->boxPort || route->senderPort == 0)
            continue;
        if (route->socket->writeDatagram(d, route->sender, route->senderPort) == d.size())
            ++answered;
    }
}

}  // namespace vt::test
