// The service's SOCKS5 stream proxy: named in the file proxies' answer, it relays a stream both of
// whose ends reached it once the initiator activated the stream through the service, and refuses
// every other activation.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <string>
#include <thread>

#include <openssl/evp.h>

#include "RawClient.h"
#include "service/ScriptedService.h"
#include "service/StreamProxy.h"

using namespace vt::svc;
using rawclient::Connection;

namespace {

// Runs the stream proxy over real loopback sockets: two StreamEnd clients ask for the same
// address, and alice and bob, each logged in to the service, ask for the activation. The address
// ties the two sides together, being the SHA-1 of stream id, initiator and target in hex. The
// order of the test matters: the refusals come first, while the ends wait, then the one good
// activation, the relay each way, and a repeat of the activation.
std::string Sha1Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), digest, &len, EVP_sha1(), nullptr);
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        char hex[3];
        // Two digits per byte with a leading zero, so 0x0a gives "0a" and the 20 digest bytes make
        // 40 characters; the third place in hex is for the terminating NUL.
        std::snprintf(hex, sizeof hex, "%02x", digest[i]);
        out += hex;
    }
    return out;
}

// One end of a stream: a blocking socket with a 10 s receive limit.
class StreamEnd {
public:
    ~StreamEnd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // Connects and asks for the address as a SOCKS5 client does; true when the proxy granted it.
    bool Open(int port, const std::string& address) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        timeval limit{10, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
            return false;
        // The lengths are given because the literals hold zero bytes, at which a plain conversion
        // would stop. The greeting offers one method, 0 for no authentication, and the proxy must
        // pick it.
        if (!Write(std::string("\x05\x01\x00", 3)) || Read(2) != std::string("\x05\x00", 2))
            return false;
        // A CONNECT to a domain name: the one-byte length is 40 for a SHA-1 address and the port
        // is zero, so the request has 4 + 1 + 40 + 2 = 47 bytes.
        const std::string request = std::string("\x05\x01\x00\x03", 4) + static_cast<char>(address.size()) +
                                    address + std::string("\x00\x00", 2);
        // A grant repeats the request from its third byte on, behind version 5 and status 0.
        // Reading exactly that many bytes leaves relayed data that follows for the next Read.
        return Write(request) && Read(request.size()) == std::string("\x05\x00", 2) + request.substr(2);
    }
    bool Write(const std::string& data) {
        for (size_t at = 0; at < data.size();) {
            // send may take only part of the data, so the loop goes on from at. MSG_NOSIGNAL turns
            // a closed peer into an error return instead of a SIGPIPE that would end the test
            // program.
            const ssize_t n = ::send(fd_, data.data() + at, data.size() - at, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            at += static_cast<size_t>(n);
        }
        return true;
    }
    // Up to n bytes: fewer at the end of the stream or after 10 s without any.
    std::string Read(size_t n) {
        std::string out;
        char buf[65536];
        while (out.size() < n) {
            const ssize_t got = ::recv(fd_, buf, std::min(sizeof buf, n - out.size()), 0);
            if (got <= 0)
                break;
            out.append(buf, static_cast<size_t>(got));
        }
        return out;
    }
    // Ends only the sending direction: the peer can read to the end of the stream while this
    // socket can still receive.
    void ShutdownWrite() { ::shutdown(fd_, SHUT_WR); }

private:
    int fd_ = -1;
};

class StreamProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(svc.Start());
        ASSERT_TRUE(svc.StartStreamProxy());
        for (const char* who : {"alice", "bob"}) {
            svc.AddAccount({who, "pw", "", "pc_win"});
            // Login builds the same T- and S- strings and the same address, so change both places
            // together.
            svc.SetGrant(
                {who, std::string("T-") + who, std::string("S-") + who, std::string(who) + "@z/pc_win"});
        }
    }
    std::unique_ptr<Connection> Login(const std::string& who) {
        auto c = rawclient::LoginWithToken(svc.xmppPort(), "S-" + who, who + "@z/pc_win", "T-" + who);
        EXPECT_TRUE(c) << who;
        return c;
    }
    static std::string Activation(const std::string& id, const std::string& sid, const std::string& target) {
        return "<iq type='set' id='" + id +
               "' to='proxy.z'><query xmlns='http://jabber.org/protocol/bytestreams' sid='" + sid +
               "'><activate>" + target + "</activate></query></iq>";
    }
    static std::string Answer(const std::string& type, const std::string& id, const std::string& to) {
        return "<iq type='" + type + "' id='" + id + "' from='proxy.z' to='" + to + "'";
    }

    ScriptedService svc;
};

TEST_F(StreamProxyTest, AnActivatedStreamIsRelayedBothWaysToItsEnd) {
    auto alice = Login("alice");
    auto bob = Login("bob");
    ASSERT_TRUE(alice && bob);
    const int port = svc.streamProxy()->port();

    ASSERT_TRUE(alice->Send("<iq type='get' id='p1' to='proxy.z'><query xmlns='proxy.file.solvar'/></iq>"));
    EXPECT_EQ(alice->Next(), Answer("result", "p1", "alice@z/pc_win") +
                                 "><query xmlns='proxy.file.solvar'><streamhost jid='proxy.z' "
                                 "host='127.0.0.1' port='" +
                                 std::to_string(port) + "'/></query></iq>");

    // Computed apart from the proxy's own StreamAddress, as plain concatenation without
    // separators, so the next check compares two separate derivations.
    const std::string address = Sha1Hex("s1alice@z/pc_winbob@z/pc_win");
    EXPECT_EQ(StreamProxy::StreamAddress("s1", "alice@z/pc_win", "bob@z/pc_win"), address);
    const std::string refused =
        "><error type='cancel'><item-not-found "
        "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>";
    StreamEnd target, initiator;
    ASSERT_TRUE(target.Open(port, address));
    // one end only
    ASSERT_TRUE(alice->Send(Activation("a1", "s1", "bob@z/pc_win")));
    EXPECT_EQ(alice->Next(), Answer("error", "a1", "alice@z/pc_win") + refused);
    ASSERT_TRUE(initiator.Open(port, address));
    // another target, and the target activating: other addresses
    ASSERT_TRUE(alice->Send(Activation("a2", "s1", "bob@z/mac")));
    EXPECT_EQ(alice->Next(), Answer("error", "a2", "alice@z/pc_win") + refused);
    ASSERT_TRUE(bob->Send(Activation("a3", "s1", "alice@z/pc_win")));
    EXPECT_EQ(bob->Next(), Answer("error", "a3", "bob@z/pc_win") + refused);
    // The three refusals counted nothing, and they left both ends waiting: a4 below succeeds on
    // the same two sockets.
    EXPECT_EQ(svc.streamProxy()->Activations(), 0);

    ASSERT_TRUE(alice->Send(Activation("a4", "s1", "bob@z/pc_win")));
    EXPECT_EQ(alice->Next(), Answer("result", "a4", "alice@z/pc_win") + "/>");
    ASSERT_TRUE(target.Write("ok"));
    EXPECT_EQ(initiator.Read(2), "ok");
    // more than the proxy holds for a slow reader, then the end of the stream
    std::string data(3 << 20, '\0');
    // The values run in a 256-byte cycle that shifts by one every 4096 bytes (byte 0 is 0, byte
    // 4096 is 1), so a lost block shows up in the comparison.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7 + i / 4096);
    // The writer needs its own thread: once the buffers on the way are full, a write on this
    // thread would block before target began to read.
    std::thread writer([&] {
        EXPECT_TRUE(initiator.Write(data));
        initiator.ShutdownWrite();
    });
    // Asks for one byte more than was sent, so that Read goes on to the end of the stream and a
    // surplus byte would show in the size.
    const std::string got = target.Read(data.size() + 1);
    writer.join();
    EXPECT_EQ(got.size(), data.size());
    EXPECT_TRUE(got == data);
    EXPECT_EQ(svc.streamProxy()->Activations(), 1);
    // Both directions count into one sum: 3145728 bytes of data and the 2 of "ok" make 3145730.
    EXPECT_EQ(svc.streamProxy()->RelayedBytes(), static_cast<int64_t>(data.size() + 2));
    // a stream is activated once
    ASSERT_TRUE(alice->Send(Activation("a5", "s1", "bob@z/pc_win")));
    EXPECT_EQ(alice->Next(), Answer("error", "a5", "alice@z/pc_win") + refused);
    EXPECT_TRUE(svc.Violations().empty());
}

}  // namespace
