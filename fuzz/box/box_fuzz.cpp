// Box framing (the projection box's TCP stream and UDP answers): messages collected from a stream
// cut anywhere come out the same, and their JSON bodies read as the SDK reads them. The stream is
// also a box's answer to a search, sent as a datagram on 127.0.0.1 to the search engine, and its
// messages reach the transfer controller one by one as its socket hands them on, in a session whose
// connect request a silent box on 127.0.0.1 took (so the first message may answer it). Starting a
// share is left out: it starts the screen's capture.
#include <sys/socket.h>
#include <unistd.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUdpSocket>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "FuzzSupport.h"
#include "core/BoxMgr.h"
#include "core/BoxProtocol.h"
#include "core/CTransCtrl.h"
#include "qtutil/MapJson.h"

using namespace carvo;

namespace carvo {
void SetNetSettingsImpl(const CARVOSDK::NetSettings& settings);
}

namespace {

struct Collected {
    std::vector<BoxMessage> messages;
    int badHeaders = 0;
};

Collected Collect(const std::string& stream, const std::vector<size_t>& cuts) {
    Collected c;
    FrameReader reader;
    reader.onMessage = [&](const BoxMessage& m) { c.messages.push_back(m); };
    reader.onBadHeader = [&](const QByteArray& bad) {
        fuzz::Check(bad.size() == kHeadSize, "a dropped header is not a header long");
        ++c.badHeaders;
    };
    size_t from = 0;
    for (size_t cut : cuts) {
        reader.Feed(stream.data() + from, static_cast<int>(cut - from));
        from = cut;
    }
    reader.Feed(stream.data() + from, static_cast<int>(stream.size() - from));
    return c;
}

// Keeps every connection it is given and reads it until it ends, answering nothing.
class SilentBox {
public:
    SilentBox() {
        m_listener = fuzz::ListenOnLoopback(&port);
        std::thread([this] {
            for (;;) {
                const int fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd < 0)
                    continue;
                std::thread([fd] {
                    char buffer[4096];
                    while (recv(fd, buffer, sizeof buffer, 0) > 0) {
                    }
                    close(fd);
                }).detach();
            }
        }).detach();
    }
    uint16_t port = 0;

private:
    int m_listener = -1;
};

struct Heard : CARVOSDK::IBoxSearchCallBack, CARVOSDK::ITransCtrlCallBack {
    void OnBoxJoin(const CARVOSDK::BOX_MEETING_INFO& box) override {
        fuzz::Check(box.address == "127.0.0.1" && box.params.count("BoxID") && box.params.count("DispName"),
                    "a box found without its address, id or name");
        if (box.boxId == "end")
            endSeen = true;
    }
    void handleNetRespense(int netCode, std::map<std::string, std::string> params) override {
        fuzz::Check(netCode > 0 && netCode <= 16 && netCode != 6 && netCode != 15,
                    "a net code out of the list");
        fuzz::Check(netCode != 16 || params.count("Restrict"), "a restriction without its Restrict");
    }
    bool endSeen = false;
};

struct Session {
    Session() {
        static int argc = 1;
        static char name[] = "fuzz_box";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
        if (!answers.bind(QHostAddress(QHostAddress::LocalHost), 0))
            std::abort();
        QUdpSocket probe;
        if (!probe.bind(QHostAddress(QHostAddress::LocalHost), 0))
            std::abort();
        CARVOSDK::NetSettings net;
        net.bindAddress = "127.0.0.1";
        net.broadcastAddress = "127.0.0.1";
        net.localDiscoveryPort = probe.localPort();
        net.discoveryPort = answers.localPort();
        net.transferPort = box.port;
        net.heartbeatMs = 60000;
        net.timeoutMs = 60000;
        probe.close();
        SetNetSettingsImpl(net);
        search.SetCallBack(&heard);
        control.SetCallBack(&heard);
        target.address = "127.0.0.1";
        target.port = static_cast<short>(box.port);
        target.boxId = "BX-1";
        target.dispName = "Room";
    }
    // A search, answered by the datagram and then by a box named "end".
    void Search(const QByteArray& datagram) {
        heard.endSeen = false;
        search.Search();
        const uint16_t port = CurrentNetSettings().localDiscoveryPort;
        answers.writeDatagram(datagram, QHostAddress::LocalHost, port);
        answers.writeDatagram(BuildMessage(ACT_SEARCH, 1, true, R"({"BoxID":"end","DispName":"x"})"),
                              QHostAddress::LocalHost, port);
        QElapsedTimer clock;
        clock.start();
        while (!heard.endSeen && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        fuzz::Check(heard.endSeen, "a box's answer after another's is not heard");
    }
    // The messages as the socket hands them on, after a new connect request.
    void Converse(const std::vector<BoxMessage>& messages) {
        // Cancelled rather than disconnected: that pauses for the box to read its last message.
        control.CancelConnect();
        control.Connect(target);
        QElapsedTimer clock;
        clock.start();
        while (control.GetState() != 2 && clock.elapsed() < 5000)
            std::this_thread::yield();
        fuzz::Check(control.GetState() == 2, "no connect request to the box");
        for (const BoxMessage& m : messages)
            QMetaObject::invokeMethod(&control, "slot_command", Qt::BlockingQueuedConnection,
                                      Q_ARG(short, static_cast<short>(m.seq)), Q_ARG(int, m.act),
                                      Q_ARG(bool, m.response), Q_ARG(QByteArray, m.body));
    }

    SilentBox box;
    Heard heard;
    QUdpSocket answers;
    BoxMgr search;
    CTransCtrl control;
    CARVOSDK::BOX_MEETING_INFO target;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<size_t> cuts(in.ConsumeIntegralInRange(0, 4));
    for (size_t& cut : cuts)
        cut = in.ConsumeIntegral<uint16_t>();
    std::string stream = in.ConsumeRemainingBytesAsString();
    // A real box's header in front now and then, so the bodies are reached.
    if (!stream.empty() && stream[0] == 'V') {
        const QByteArray body = QByteArray::fromStdString(stream.substr(1));
        stream = BuildMessage(ACT_SEARCH, 1, true, body).toStdString() + stream.substr(1);
    }
    for (size_t& cut : cuts)
        cut %= stream.size() + 1;
    std::sort(cuts.begin(), cuts.end());

    const Collected whole = Collect(stream, {});
    const Collected pieces = Collect(stream, cuts);
    fuzz::Check(whole.messages.size() == pieces.messages.size() && whole.badHeaders == pieces.badHeaders,
                "where the stream is cut changes what is read");
    for (size_t i = 0; i < whole.messages.size(); ++i) {
        fuzz::Check(whole.messages[i].body == pieces.messages[i].body &&
                        whole.messages[i].act == pieces.messages[i].act,
                    "where the stream is cut changes a message");
        fuzz::Check(static_cast<uint32_t>(whole.messages[i].body.size()) <= kMaxBodyLen,
                    "a body above the limit");
        qtutil::parseJsonMap(whole.messages[i].body);
    }

    static Session session;
    session.Search(QByteArray::fromStdString(stream));
    session.Converse(whole.messages);
    return 0;
}
