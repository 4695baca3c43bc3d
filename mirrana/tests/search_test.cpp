// A search asks the SDK and sends an empty datagram to the broadcast address; the socket's read
// readiness is announced to the target window once.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QUdpSocket>

#include "ReflectTestUtil.h"
#include "testing/EventLoop.h"

using namespace mirrana_test;
using vt::test::PumpFor;
using vt::test::PumpUntil;

TEST(ReflectSearchTest, SendsAnEmptyDatagramAndAnnouncesReadinessOnce) {
    QUdpSocket box;
    ASSERT_TRUE(box.bind(QHostAddress(QHostAddress::LocalHost), 0));
    FakeBoxSearch search;
    FakeTransCtrl trans;
    RecordingWindow window;
    ReflectSettings settings;
    settings.broadcastAddress = "127.0.0.1";
    settings.broadcastPort = box.localPort();
    CReflectManager manager(&search, &trans, settings);
    manager.SetTargetWindow(window.hwnd);

    manager.Search();
    EXPECT_EQ(search.searches, 1);
    ASSERT_TRUE(PumpUntil([&] { return box.hasPendingDatagrams(); }));
    QHostAddress from;
    quint16 fromPort = 0;
    char byte = 0;
    EXPECT_EQ(box.readDatagram(&byte, 1, &from, &fromPort), 0);

    box.writeDatagram("a", 1, from, fromPort);
    box.writeDatagram("b", 1, from, fromPort);
    ASSERT_TRUE(PumpUntil([&] { return !window.received.empty(); }));
    manager.Search();
    EXPECT_EQ(search.searches, 2);
    // "b" keeps the socket readable: an armed notifier fires at the next pass, its post lands at
    // the one after
    PumpFor(std::chrono::milliseconds(0));
    PumpFor(std::chrono::milliseconds(0));
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0].msg, MSG_REFLECT_SOCKET);
    EXPECT_GT(window.received[0].wParam, 0u);
    EXPECT_EQ(window.received[0].lParam, kSocketReadEvent);
}

TEST(ReflectSearchTest, BroadcastAddressAndUnresolvableHostsAreHandled) {
    UdpSender sender(nullptr);
    // Allowed to broadcast first; whether the network takes it depends on the machine.
    sender.SendTo("255.255.255.255", 9, "", 0);
    EXPECT_FALSE(sender.SendTo("no-such-host.invalid", 9, "", 0));
}
