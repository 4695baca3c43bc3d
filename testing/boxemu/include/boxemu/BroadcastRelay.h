// Stands in for a network's broadcast on the loopback, where one datagram reaches one socket only:
// every datagram sent to the relay is copied to each box added, and a box's answers go back to the
// datagram's sender from a socket on the box's own address, so the sender sees each answer come
// from its box, as on a real network. Lives on the thread that creates it, which must process Qt
// events.
#pragma once

#include <QHostAddress>
#include <QObject>

#include <memory>
#include <vector>

class QUdpSocket;

namespace vt::test {

class BroadcastRelay : public QObject {
public:
    BroadcastRelay();
    ~BroadcastRelay() override;

    // Binds UDP on 127.0.0.1 at a free port: where the search is sent.
    bool Start();
    quint16 port() const;
    // A box that listens for datagrams at address:port; false when no socket binds on address.
    bool AddBox(const QHostAddress& address, quint16 port);

    int copied = 0;    // datagrams copied to boxes
    int answered = 0;  // answers passed back

private:
    struct Route;
    void onDatagram();
    void onAnswer(Route* route);

    QUdpSocket* m_entry;
    std::vector<std::unique_ptr<Route>> m_routes;
};

}  // namespace vt::test
