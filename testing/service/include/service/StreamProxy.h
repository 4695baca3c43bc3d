// A SOCKS5 bytestream proxy on 127.0.0.1, as the service's stream proxy "proxy.<domain>": both ends
// of a stream connect and ask for the stream's address (the SHA-1 of sid, initiator and target full
// JIDs, in lower-case hex), and once the initiator activated the stream through the service the
// proxy relays the bytes between them. One thread polls every socket; every method is thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vt::svc {

class StreamProxy {
public:
    StreamProxy();
    ~StreamProxy();
    StreamProxy(const StreamProxy&) = delete;
    StreamProxy& operator=(const StreamProxy&) = delete;

    bool Start(std::string* error = nullptr);  // on a free port
    void Stop();                               // closes every socket, joins the thread
    int port() const;

    // The initiator's activation: true when both ends of the stream are connected and waiting; they
    // are relayed from now on. False changes nothing.
    bool Activate(const std::string& sid, const std::string& initiatorJid, const std::string& targetJid);
    int Activations() const;
    int64_t RelayedBytes() const;  // both ways

    static std::string StreamAddress(const std::string& sid, const std::string& initiatorJid,
                                     const std::string& targetJid);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vt::svc
