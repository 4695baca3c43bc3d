// The login handshake as the client reads the service's side of it: a client with an account and a
// password connects (on a connection that records what it sends) and asks for a token with its own
// public key; the input then comes in as received bytes. Its first part is the plain text of the
// token answer: enciphered with the key the client sent, it arrives as the cipher text of a
// "token-result" before the rest of the input (challenges with the service's key and the
// parameters it wants, results, errors, other stanzas).
//
// Properties: the cipher text deciphers to the plain text it was made of (up to its first zero
// byte); the token the client keeps is a piece of the plain text; the password never leaves the
// client in the clear.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "FuzzSupport.h"
#include "FuzzXml.h"
#include "Logic/xmpp/GxClient.h"
#include "utilix/Rsa.h"

namespace {

constexpr char kPassword[] = "pw-Secret-2718";

class Connection : public fuzz::RecordingConnection {
public:
    bool send(const std::string& data) override {
        sent += data;
        return fuzz::RecordingConnection::send(data);
    }
    gloox::ConnectionBase* newInstance() const override { return new Connection(); }
    std::string sent;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    std::string plain = in.ConsumeRandomLengthString(200);
    const std::string rest = in.ConsumeRemainingBytesAsString();

    auto* connection = new Connection();
    CGxClient client{gloox::JID("z"), std::string()};
    client.setConnectionImpl(connection);  // the client owns it
    client.SetCredentials("13800000000", kPassword, 1);
    client.handleConnect(connection);
    fuzz::Check(g_RsaKey && connection->sent.find("<token-get>") != std::string::npos,
                "no token asked for with the client's key");

    plain = plain.substr(0, plain.find('\0'));
    const std::string cipher = RSA_EncodeString(plain.c_str(), g_strSelfPubKey.c_str(),
                                                static_cast<unsigned>(g_strSelfPubKey.size()));
    fuzz::Check(!cipher.empty() || plain.empty(), "a plain text could not be enciphered");
    if (!cipher.empty())
        fuzz::Check(RSA_DecodeString(cipher.c_str()) == plain, "a cipher text deciphers to another text");

    client.handleReceivedData(connection, "<token-result type='result'>" + cipher + "</token-result>" + rest);
    const std::string token = client.LoginToken();
    fuzz::Check(token.empty() || plain.find(token) != std::string::npos ||
                    rest.find("token-result") != std::string::npos,
                "a token kept that the answer does not hold");
    // (unless the service's own answer holds it, as a JID or a stanza the client answers)
    fuzz::Check(std::string(reinterpret_cast<const char*>(data), size).find(kPassword) != std::string::npos ||
                    connection->sent.find(kPassword) == std::string::npos,
                "the password sent in the clear");
    return 0;
}
