// A minimal client for the service's own tests: plain sockets, hand-written XML, its own RSA key.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <openssl/evp.h>

namespace gloox {
class Tag;
}

namespace rawclient {

using Millis = std::chrono::milliseconds;

std::string Md5(const std::string& s);
std::string B64(const std::string& data);            // no line breaks
std::optional<std::string> UnB64(std::string text);  // line feeds ignored

// One UDP exchange with a balancer: sends the datagram, returns the first answer (from any address).
std::optional<std::string> UdpAsk(int port, const std::string& datagram, Millis timeout,
                                  int* fromPort = nullptr);

class Key {
public:
    Key();
    ~Key();
    std::string PemBody() const;  // the text between the marker lines, line feeds included
    std::optional<std::string> Decrypt(const std::string& base64) const;  // whole blocks
    static std::string Encrypt(const std::string& publicPem,
                               const std::string& plain);  // 116-byte blocks, Base64

private:
    EVP_PKEY* key_ = nullptr;
};

class Connection {
public:
    explicit Connection(int port);
    ~Connection();
    bool ok() const { return fd_ >= 0; }
    bool Send(const std::string& text);
    // The next top-level element (raw text), or nullopt on time-out or end of stream.
    std::optional<std::string> Next(Millis timeout = Millis(3000));
    // True when the peer ended the stream; reset true when it was a reset (ECONNRESET).
    bool WaitClosed(Millis timeout, bool* reset = nullptr);

private:
    int fd_ = -1;
    std::string buf_;
    std::vector<std::string> ready_;
    bool eof_ = false;
};

std::unique_ptr<gloox::Tag> Parse(const std::string& xml);

// A "t-auth" with a fixed device and version, signed over the token.
std::string TAuth(const std::string& sequenceId, const std::string& fullJid, const std::string& token);

// The token handshake up to its token with a login and a password (t-type 1): the full JID granted,
// or "error " and the token result's code (or what else went wrong).
std::string GrantFor(int port, const std::string& login, const std::string& password);

// Connects and logs in with a token the test gave the service; null when the login failed.
std::unique_ptr<Connection> LoginWithToken(int port, const std::string& sequenceId,
                                           const std::string& fullJid, const std::string& token);

}  // namespace rawclient
