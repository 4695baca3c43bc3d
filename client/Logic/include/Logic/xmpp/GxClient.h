// The client's XMPP connection: a gloox Client that logs in with the service's token handshake
// inside the stream (in place of the stream header and SASL) and routes meeting and system
// stanzas to the meeting core.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include <gloox/client.h>
#include <gloox/parser.h>

#include "Codec/StanzaSplitter.h"
#include "Codec/XmlText.h"
#include "Logic/xmpp/ExtensionRouter.h"
#include "Logic/xmpp/IClient.h"

class CChatMessage;
class CGxConnection;

// The 32 upper-case hex digits of a new GUID.
std::string NewGuidText();

class CGxClient : public gloox::Client, public IClient {
public:
    // Why the last login attempt ended without an answer from the service's result codes.
    enum class LoginFault {
        None,
        ServiceKeyMismatch,  // the service's key is not the pinned one
        EncipherFailed,      // the parameters could not be enciphered
        HandshakeTimeout,    // the service did not answer in time
    };

    CGxClient(const gloox::JID& jid, const std::string& password, int port = -1);
    ~CGxClient() override;

    void SetCredentials(const std::string& userName, const std::string& password, int loginKind);
    // Forgets the login's credentials and token (any thread); gloox's own user name and password
    // stay until ForgetAccount.
    void ClearCredentials();
    // Empties gloox's user name and password, which the receive thread reads unlocked: only on the
    // connection's thread, or while no connection runs.
    void ForgetAccount();
    // Host and port of the login server for the next connect.
    void SetServerAddress(const std::string& host, int port);
    void SetHost(IGxClientHost* host) { m_host.store(host); }
    // How long one handshake step may wait for the service (default 30 s).
    void SetHandshakeTimeout(std::chrono::milliseconds timeout) { m_handshakeTimeout = timeout; }

    // The login's password once the service granted a token, for the file server and the modules;
    // "" before that and after ClearCredentials. Any thread.
    std::string SessionText() const;

    LoginFault lastLoginFault() const { return m_fault.load(); }
    std::string lastErrorCode() const;
    bool hasToken() const;
    // The token of the last handshake (the meeting core signs in with it); "" before one.
    std::string LoginToken() const;
    // The client's own stanza extensions (RegisterStanzaExtension).
    CExtensionRouter& Extensions() { return *m_extensions; }

    // gloox
    void handleTag(gloox::Tag* tag) override;
    void handleConnect(const gloox::ConnectionBase* connection) override;
    gloox::ConnectionError recv(int timeout = -1) override;
    // Received text is cleaned for XML (CXmlStreamCleaner), then its whole elements in the plain
    // form are built here and the rest goes to a gloox parser made for each connection
    // (CStanzaSplitter); ClientBase's own parser would keep a half element that a closed connection
    // left in it.
    void handleReceivedData(const gloox::ConnectionBase* connection, const std::string& data) override;
    void handleDecryptedData(const gloox::TLSBase* base, const std::string& data) override;
    void handleDecompressedData(const std::string& data) override;
    void disconnect(gloox::ConnectionError reason) override;
    // gloox's own user disconnect, which the override above hides; a using-declaration would also
    // name Client's private overload.
    void disconnect() { gloox::Client::disconnect(); }

    // Sends a chat message in its wire form (CChatMessage::ToXml). Any thread.
    void SendChatMessage(const CChatMessage& msg);

    // IClient
    int sendXml(const std::string& xml) override;
    void log(int level, const std::string& text) override;
    void netState(int state) override;
    void systemDropped() override;
    std::string getMobileByJid(const std::string& jid) override;

    // SHA-256 of the DER form of a PEM public key, in lower-case hex; empty when it is no key.
    static std::string KeyFingerprint(const std::string& pem);

private:
    void SendTokenGet();
    void SendTokenResponse(const gloox::Tag* challenge);
    void handleTokenResult(const gloox::Tag* result);
    void SendTAuth();
    void handleTAuthResult(const gloox::Tag* result);
    void handleLoginError(const gloox::Tag* result);
    void LoginFailed(LoginFault fault);
    void ArmHandshakeTimer();
    // The connection that holds other sends until the login's answer; null for another kind.
    CGxConnection* Gate() const;
    // A handshake element, written at once.
    void SendHandshake(const std::string& xml);
    void ParseReceived(const std::string& data);
    // Text for the connection's gloox parser; false when it ended the connection.
    bool ParseXml(const std::string& text);

    mutable std::mutex m_mutex;  // the credentials are set on the caller's thread
    std::string m_userName;
    std::string m_password;
    int m_loginKind = 0;
    std::string m_token;
    std::string m_sequenceId;
    std::string m_lastErrorCode;

    std::atomic<IGxClientHost*> m_host{nullptr};
    std::atomic<LoginFault> m_fault{LoginFault::None};
    std::chrono::milliseconds m_handshakeTimeout{30000};
    bool m_waiting = false;  // a handshake answer is due (receive thread only)
    std::chrono::steady_clock::time_point m_deadline;
    CXmlStreamCleaner m_received;             // receive thread only
    CStanzaSplitter m_split;                  // receive thread only
    std::unique_ptr<gloox::Parser> m_parser;  // made anew on each connect (receive thread only)
    size_t m_tagsIn = 0;                      // elements handled (receive thread only)
    CExtensionRouter* m_extensions;           // registered with gloox, which owns it
};
