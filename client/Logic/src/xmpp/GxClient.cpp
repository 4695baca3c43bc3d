#include "Logic/xmpp/GxClient.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include <gloox/connectiontcpclient.h>
#include <gloox/tag.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>

#include "Common/ConfigMgr.h"
#include "LogFile/LogLine.h"
#include "Logic/xmpp/GxConnection.h"
#include "Logic/xmpp/TextAnswers.h"
#include "Logic/xmpp/StanzaExtensions.h"
#include "utilix/Base64.h"
#include "utilix/MD5.h"
#include "utilix/Rsa.h"
#include "utilix/SysUtil.h"

namespace {

const char kBeginMarker[] = "-----BEGIN PUBLIC KEY-----";
const char kEndMarker[] = "-----END PUBLIC KEY-----";

const std::set<std::string>& AccountParams() {
    static const std::set<std::string> names{"tel", "jid"};
    return names;
}
const std::set<std::string>& SecretParams() {
    static const std::set<std::string> names{"pwd", "ver", "code"};
    return names;
}

std::mutex g_keyMutex;

// The key pair is made once per process, on the first token request.
void EnsureKeyPair() {
    std::lock_guard<std::mutex> lock(g_keyMutex);
    if (!g_RsaKey || g_strSelfPubKey.empty())
        RSA_InitKey();
}

std::string OwnKeyBody() {
    std::lock_guard<std::mutex> lock(g_keyMutex);
    const std::string& pem = g_strSelfPubKey;
    size_t begin = pem.find(kBeginMarker);
    if (begin == std::string::npos)
        return std::string();
    begin += sizeof(kBeginMarker) - 1;
    size_t end = pem.find('-', begin);
    if (end == std::string::npos)
        end = pem.size();
    return pem.substr(begin, std::min<size_t>(end - begin, 2047));
}

std::string Between(const std::string& text, const char* open, const char* close) {
    size_t a = text.find(open);
    size_t b = text.find(close);
    if (a == std::string::npos || b == std::string::npos)
        return std::string();
    a += std::char_traits<char>::length(open);
    return b > a ? text.substr(a, b - a) : std::string();
}

std::string NormalisedFingerprint(std::string text) {
    std::string out;
    for (char ch : text)
        if (std::isxdigit(static_cast<unsigned char>(ch)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

}  // namespace

std::string NewGuidText() {
    unsigned char b[16] = {};
    if (RAND_bytes(b, sizeof(b)) != 1)
        return std::string();
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    char text[64];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

CGxClient::CGxClient(const gloox::JID& jid, const std::string& password, int port)
    : gloox::Client(jid, password, port),
      m_split(TextAnswerNamespaces()),
      m_extensions(new CExtensionRouter()) {
    registerStanzaExtension(m_extensions);
    setTls(gloox::TLSDisabled);  // the service's stream runs without TLS
    setConnectionImpl(new CGxConnection(this, logInstance(), server(), port));
    AccountParams();
    SecretParams();
    RegisterMessageExtensions(*this);
}

CGxClient::~CGxClient() = default;

void CGxClient::SetCredentials(const std::string& userName, const std::string& password, int loginKind) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_userName = userName;
    m_password = password;
    m_loginKind = loginKind;
}

void CGxClient::ClearCredentials() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loginKind = 0;
    m_userName.clear();
    m_password.clear();
    m_sequenceId.clear();
    m_token.clear();
}

void CGxClient::ForgetAccount() {
    // gloox's setUsername refuses an empty name and keeps the old one
    gloox::JID server;
    server.setServer(m_jid.server());
    server.setResource(m_jid.resource());
    m_jid = server;
    setPassword(std::string());
}

void CGxClient::SetServerAddress(const std::string& host, int port) {
    // setServer() would reset the connection's port
    if (gloox::ConnectionBase* connection = connectionImpl())
        connection->setServer(host, port);
    else
        setConnectionImpl(new CGxConnection(this, logInstance(), host, port));
}

std::string CGxClient::lastErrorCode() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastErrorCode;
}

std::string CGxClient::SessionText() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_token.empty() ? std::string() : m_password;
}

std::string CGxClient::LoginToken() const {
    std::lock_guard lock(m_mutex);
    return m_token;
}

bool CGxClient::hasToken() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_token.empty();
}

void CGxClient::handleConnect(const gloox::ConnectionBase* connection) {
    m_fault = LoginFault::None;
    m_received.Reset();
    m_split.Reset();
    m_parser = std::make_unique<gloox::Parser>(this);
    std::string user, token, seq;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        user = m_userName;
        token = m_token;
        seq = m_sequenceId;
        m_lastErrorCode.clear();
    }
    CGxConnection* gate = Gate();
    if (user.empty()) {
        // a plain stream: its requests are answered without a login
        if (gate)
            gate->Open();
        gloox::Client::handleConnect(connection);
        return;
    }
    if (gate)
        gate->Hold();
    if (!token.empty() && !seq.empty() && !m_jid.bare().empty())
        SendTAuth();
    else
        SendTokenGet();
}

CGxConnection* CGxClient::Gate() const { return dynamic_cast<CGxConnection*>(connectionImpl()); }

void CGxClient::SendHandshake(const std::string& xml) {
    CGxConnection* gate = Gate();
    if (!gate) {
        send(xml);
        return;
    }
    if (gate->state() != gloox::StateConnected)
        return;
    gate->SendNow(xml);
    logInstance().dbg(gloox::LogAreaXmlOutgoing, xml);  // as ClientBase::send logs what it sends
}

void CGxClient::ArmHandshakeTimer() {
    m_waiting = true;
    m_deadline = std::chrono::steady_clock::now() + m_handshakeTimeout;
}

void CGxClient::SendTokenGet() {
    EnsureKeyPair();
    int kind;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        kind = m_loginKind;
    }
    if (kind < 1 || kind > 5)
        kind = 1;
    gloox::Tag t("token-get");
    new gloox::Tag(&t, "c-pkey", OwnKeyBody());
    new gloox::Tag(&t, "t-type", std::to_string(kind));
    ArmHandshakeTimer();
    SendHandshake(t.xml());
}

void CGxClient::SendTokenResponse(const gloox::Tag* challenge) {
    std::string keyText, tType;
    std::vector<std::string> names;
    for (const gloox::Tag* c : challenge->children()) {
        if (c->name() == "s-pkey") {
            keyText = c->cdata();
        } else if (c->name() == "need-params") {
            const std::string list = c->cdata();
            size_t start = 0;
            while (!list.empty()) {
                size_t comma = list.find(',', start);
                names.push_back(list.substr(start, comma - start));
                if (comma == std::string::npos)
                    break;
                start = comma + 1;
            }
        } else if (c->name() == "t-type") {
            tType = c->cdata();
        }
    }
    const std::string pem = std::string(kBeginMarker) + "\n" + keyText + "\n" + kEndMarker;

    std::string pin;
    if (IConfigMgr* config = GetConfigMgr())
        config->ReadString("ServiceKeyPin", pin, "server");
    pin = NormalisedFingerprint(pin);
    if (!pin.empty() && KeyFingerprint(pem) != pin) {
        VT_LOG_ERROR("service key does not match the pinned key");
        LoginFailed(LoginFault::ServiceKeyMismatch);
        return;
    }

    std::string user, password;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        user = m_userName;
        password = m_password;
    }
    gloox::Tag ttype("t-type", tType);
    gloox::Tag params("params");
    for (const std::string& name : names) {
        if (name == "res")
            new gloox::Tag(&params, "res", "pc_win");
        else if (AccountParams().count(name))
            new gloox::Tag(&params, name, user);
        else if (SecretParams().count(name))
            new gloox::Tag(&params, name, password);
    }
    std::string plain = ttype.xml() + params.xml();
    std::string cipher = RSA_EncodeString(plain.c_str(), pem.c_str(), static_cast<unsigned>(pem.size()));
    std::fill(plain.begin(), plain.end(), '\0');
    if (cipher.empty()) {
        VT_LOG_ERROR("login parameters could not be enciphered");
        LoginFailed(LoginFault::EncipherFailed);
        return;
    }
    ArmHandshakeTimer();
    SendHandshake(gloox::Tag("token-response", cipher).xml());
}

void CGxClient::handleTokenResult(const gloox::Tag* result) {
    if (result->findAttribute("type") != "result") {
        handleLoginError(result);
        return;
    }
    std::string password;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        password = m_password;
    }
    setPassword(password);
    std::string text = result->cdata();
    text.erase(std::remove_if(text.begin(), text.end(), [](char ch) { return ch == '\n' || ch == '\r'; }),
               text.end());
    std::string plain;
    {
        std::lock_guard<std::mutex> lock(g_keyMutex);
        plain = RSA_DecodeString(text.c_str());
        const int block = g_RsaKey ? EVP_PKEY_get_size(g_RsaKey) : 0;
        const int length = calcDecodeLength(text.c_str(), static_cast<unsigned>(text.size()));
        if (block > 0 && length > block && length % block != 0)
            VT_LOG_DEBUG("token result: " << length % block << " bytes after the last whole block ignored");
    }
    if (plain.empty())
        VT_LOG_WARN("RSA_Decode Fail Encoded=%s \n PrivateKey=%s;PublicKey=%s");
    gloox::JID jid(Between(plain, "<jid>", "</jid>"));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_token = Between(plain, "<token>", "</token>");
        m_sequenceId = Between(plain, "<sequence-id>", "</sequence-id>");
    }
    std::fill(plain.begin(), plain.end(), '\0');
    m_jid.setUsername(jid.username());
    m_jid.setServer(jid.server());
    m_jid.setResource(jid.resource());
    SendTAuth();
}

void CGxClient::SendTAuth() {
    std::string token, seq;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        token = m_token;
        seq = m_sequenceId;
    }
    gloox::Tag seqTag("sequence-id", seq);
    gloox::Tag device("device-token", std::string(GetCpuID()) + GetMacAddr());
    gloox::Tag jid("jid", m_jid.full());
    gloox::Tag version("version-info");
    new gloox::Tag(&version, "version", GetCurrentFileVersion());
    new gloox::Tag(&version, "channel-id", "guanwang");
    MD5 md5(device.xml() + jid.xml() + seqTag.xml() + version.xml() + "<token>" + token + "</token>");
    gloox::Tag auth("t-auth");
    auth.addChild(seqTag.clone());
    auth.addChild(device.clone());
    auth.addChild(jid.clone());
    auth.addChild(version.clone());
    new gloox::Tag(&auth, "sign", md5.toString());
    ArmHandshakeTimer();
    SendHandshake(auth.xml());
}

void CGxClient::handleTAuthResult(const gloox::Tag* result) {
    if (result->findAttribute("type") != "result") {
        handleLoginError(result);
        return;
    }
    m_waiting = false;
    const gloox::Tag* seq = result->findChild("sequence-id");
    if (!seq)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sequenceId = seq->cdata();
    }
    m_authed = true;
    // what was asked for during the login goes first, in order
    if (CGxConnection* gate = Gate())
        gate->Open();
    setPresence();
    notifyOnConnect();
}

// An unknown code leaves the login unanswered: the handshake timer stays armed.
void CGxClient::handleLoginError(const gloox::Tag* result) {
    const gloox::Tag* error = result->findChild("error");
    if (!error) {
        VT_LOG_WARN("login invalid error");
        return;
    }
    const std::string code = error->findAttribute("code");
    VT_LOG_WARN("login error " << code);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lastErrorCode = code;
    }
    if (code == "0210101" || code == "0210104") {
        ClearCredentials();
        ForgetAccount();
        disconnect(gloox::ConnAuthenticationFailed);
    } else if (code == "0210201" || code == "0210202" || code == "0210203" || code == "0210204" ||
               code == "0210205") {
        SendTokenGet();
    }
}

void CGxClient::LoginFailed(LoginFault fault) {
    m_fault = fault;
    disconnect(fault == LoginFault::HandshakeTimeout ? gloox::ConnIoError : gloox::ConnAuthenticationFailed);
}

gloox::ConnectionError CGxClient::recv(int timeout) {
    if (m_waiting && std::chrono::steady_clock::now() > m_deadline) {
        VT_LOG_WARN("login handshake timed out");
        m_waiting = false;
        m_fault = LoginFault::HandshakeTimeout;
        m_authed = false;
        // ended the way a broken connection ends, so that the listeners hear of it
        if (gloox::ConnectionBase* connection = connectionImpl()) {
            connection->cleanup();
            handleDisconnect(connection, gloox::ConnIoError);
        }
        return gloox::ConnIoError;
    }
    return gloox::Client::recv(timeout);
}

// Each received chunk is cleaned once, at the step that hands plain text to the parser.
void CGxClient::handleReceivedData(const gloox::ConnectionBase* connection, const std::string& data) {
    if (m_encryptionActive || m_compressionActive)
        gloox::Client::handleReceivedData(connection, data);
    else
        ParseReceived(data);
}

void CGxClient::handleDecryptedData(const gloox::TLSBase* base, const std::string& data) {
    if (m_compressionActive)
        gloox::Client::handleDecryptedData(base, data);
    else
        ParseReceived(data);
}

void CGxClient::handleDecompressedData(const std::string& data) { ParseReceived(data); }

void CGxClient::ParseReceived(const std::string& data) {
    struct ToClient : CStanzaSplitter::Sink {
        explicit ToClient(CGxClient& c) : client(c) {}
        bool Parse(const std::string& text) override { return client.ParseXml(text); }
        size_t Completed() const override { return client.m_tagsIn; }
        void Stanza(gloox::Tag* tag) override { client.handleTag(tag); }
        CGxClient& client;
    } sink(*this);
    m_split.Feed(m_received.Feed(data), sink);
}

// What gloox's own last step does with the text, on the connection's parser.
bool CGxClient::ParseXml(const std::string& text) {
    if (!m_parser)
        m_parser = std::make_unique<gloox::Parser>(this);
    std::string copy = text;
    const int at = m_parser->feed(copy);
    if (at >= 0) {
        VT_LOG_ERROR("parse error at " << at);
        gloox::Tag* error = new gloox::Tag("stream:error");
        new gloox::Tag(error, "restricted-xml", "xmlns", gloox::XMLNS_XMPP_STREAM);
        send(error);
        disconnect(gloox::ConnParseError);
    }
    return state() != gloox::StateDisconnected;
}

void CGxClient::disconnect(gloox::ConnectionError reason) {
    m_waiting = false;
    m_authed = false;
    gloox::ClientBase::disconnect(reason);
}

void CGxClient::handleTag(gloox::Tag* tag) {
    ++m_tagsIn;
    if (!tag) {
        VT_LOG_DEBUG("tag is invalid");
        return;
    }
    const std::string& name = tag->name();
    if (name == "token-challenge") {
        m_waiting = false;
        SendTokenResponse(tag);
        return;
    }
    if (name == "token-result") {
        handleTokenResult(tag);
        return;
    }
    if (name == "t-auth-result") {
        handleTAuthResult(tag);
        return;
    }
    const std::string from = tag->findAttribute("from");
    if (tag->findChild("meeting") || from.find("meeting.z") != std::string::npos) {
        if (IGxClientHost* host = m_host.load())
            host->PassToMeetingCore(tag->xml());
        return;
    }
    if (tag->findChild("system") || from.find("system.z") != std::string::npos) {
        if (IGxClientHost* host = m_host.load())
            host->PassToMeetingCore(tag->xml());
    }
    gloox::Client::handleTag(tag);
}

void CGxClient::SendChatMessage(const CChatMessage& msg) { send(msg.ToXml()); }

int CGxClient::sendXml(const std::string& xml) {
    if (state() != gloox::StateConnected)
        return 1;
    send(xml);
    return 0;
}

void CGxClient::log(int level, const std::string& text) {
    // 0 debug, 1 info, 2 warn, 3 and 4 error; any other level debug
    static const int levels[] = {vtlog::LOG_LEVEL_DEBUG, vtlog::LOG_LEVEL_INFO, vtlog::LOG_LEVEL_WARN,
                                 vtlog::LOG_LEVEL_ERROR, vtlog::LOG_LEVEL_ERROR};
    const int severity = level >= 0 && level <= 4 ? levels[level] : vtlog::LOG_LEVEL_DEBUG;
    VT_LOG_AT(severity, "CGxClient::log", text);
}

void CGxClient::netState(int state) {
    if (IGxClientHost* host = m_host.load())
        host->OnMeetingNetState(state);
}

void CGxClient::systemDropped() {
    if (IGxClientHost* host = m_host.load())
        host->OnMeetingSystemDropped();
}

std::string CGxClient::getMobileByJid(const std::string& jid) {
    IGxClientHost* host = m_host.load();
    return host ? host->GetMobileByJid(jid) : std::string();
}

std::string CGxClient::KeyFingerprint(const std::string& pem) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                  &BIO_free);
    if (!bio)
        return std::string();
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
    if (!key)
        return std::string();
    unsigned char* der = nullptr;
    int len = i2d_PUBKEY(key.get(), &der);
    if (len <= 0)
        return std::string();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned n = 0;
    bool ok = EVP_Digest(der, static_cast<size_t>(len), digest, &n, EVP_sha256(), nullptr) == 1;
    OPENSSL_free(der);
    if (!ok)
        return std::string();
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < n; ++i)
        out += {hex[digest[i] >> 4], hex[digest[i] & 15]};
    return out;
}
