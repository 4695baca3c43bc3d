#include "RawClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <gloox/parser.h>
#include <gloox/tag.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

namespace rawclient {
namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

}  // namespace

std::string B64(const std::string& data) {
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> UnB64(std::string text) {
    std::string clean;
    for (char c : text)
        if (c != '\n')
            clean += c;
    if (clean.size() % 4)
        return std::nullopt;
    std::string out(clean.size() / 4 * 3 + 1, '\0');
    int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (n < 0)
        return std::nullopt;
    size_t pad = clean.size() >= 2 && clean.substr(clean.size() - 2) == "=="
                     ? 2
                     : (!clean.empty() && clean.back() == '=');
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

namespace {

// End of the first complete top-level element of s, or npos.
size_t ElementEnd(const std::string& s) {
    int depth = 0;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        if (s.compare(i, 9, "<![CDATA[") == 0) {
            size_t e = s.find("]]>", i);
            if (e == std::string::npos)
                return std::string::npos;
            i = e + 3;
            continue;
        }
        bool closing = i + 1 < s.size() && s[i + 1] == '/';
        char quote = 0;
        size_t j = i + 1;
        for (; j < s.size(); ++j) {
            if (quote) {
                if (s[j] == quote)
                    quote = 0;
            } else if (s[j] == '\'' || s[j] == '"') {
                quote = s[j];
            } else if (s[j] == '>') {
                break;
            }
        }
        if (j >= s.size())
            return std::string::npos;
        bool empty = s[j - 1] == '/';
        if (closing)
            --depth;
        else if (!empty)
            ++depth;
        i = j + 1;
        if (depth == 0)
            return i;
    }
    return std::string::npos;
}

}  // namespace

std::string Md5(const std::string& s) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(s.data(), s.size(), d, &n, EVP_md5(), nullptr);
    char hex[3];
    std::string out;
    for (unsigned i = 0; i < n; ++i) {
        std::snprintf(hex, sizeof hex, "%02x", d[i]);
        out += hex;
    }
    return out;
}

std::optional<std::string> UdpAsk(int port, const std::string& datagram, Millis timeout, int* fromPort) {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to = Loopback(port);
    ::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    pollfd p{fd, POLLIN, 0};
    std::optional<std::string> out;
    if (::poll(&p, 1, static_cast<int>(timeout.count())) == 1) {
        char buf[65536];
        sockaddr_in from{};
        socklen_t len = sizeof from;
        ssize_t n = ::recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n >= 0) {
            out = std::string(buf, static_cast<size_t>(n));
            if (fromPort)
                *fromPort = ntohs(from.sin_port);
        }
    }
    ::close(fd);
    return out;
}

Key::Key() : key_(EVP_RSA_gen(1024)) {}
Key::~Key() { EVP_PKEY_free(key_); }

std::string Key::PemBody() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key_);
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<size_t>(n));
    BIO_free(bio);
    const std::string begin = "-----BEGIN PUBLIC KEY-----";
    size_t start = pem.find(begin) + begin.size();
    return pem.substr(start, pem.find('-', start) - start);
}

std::optional<std::string> Key::Decrypt(const std::string& base64) const {
    auto cipher = UnB64(base64);
    if (!cipher || cipher->empty() || cipher->size() % 128)
        return std::nullopt;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key_, nullptr);
    EVP_PKEY_decrypt_init(ctx);
    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
    std::string out;
    bool ok = true;
    for (size_t pos = 0; ok && pos < cipher->size(); pos += 128) {
        unsigned char buf[128];
        size_t len = sizeof buf;
        ok = EVP_PKEY_decrypt(ctx, buf, &len, reinterpret_cast<const unsigned char*>(cipher->data()) + pos,
                              128) == 1;
        out.append(reinterpret_cast<char*>(buf), len);
    }
    EVP_PKEY_CTX_free(ctx);
    return ok ? std::optional(out) : std::nullopt;
}

std::string Key::Encrypt(const std::string& publicPem, const std::string& plain) {
    BIO* bio = BIO_new_mem_buf(publicPem.data(), static_cast<int>(publicPem.size()));
    EVP_PKEY* pub = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!pub)
        return {};
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(pub, nullptr);
    EVP_PKEY_encrypt_init(ctx);
    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
    std::string cipher;
    bool ok = true;
    for (size_t pos = 0; ok && pos < plain.size(); pos += 116) {
        std::string piece = plain.substr(pos, 116);
        unsigned char buf[512];
        size_t len = sizeof buf;
        ok = EVP_PKEY_encrypt(ctx, buf, &len, reinterpret_cast<const unsigned char*>(piece.data()),
                              piece.size()) == 1;
        cipher.append(reinterpret_cast<char*>(buf), len);
    }
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(pub);
    return ok ? B64(cipher) : std::string();
}

Connection::Connection(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = Loopback(port);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

Connection::~Connection() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool Connection::Send(const std::string& text) {
    return fd_ >= 0 &&
           ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

std::optional<std::string> Connection::Next(Millis timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        size_t lead = buf_.find('<');
        if (lead != std::string::npos) {
            buf_.erase(0, lead);
            size_t end = ElementEnd(buf_);
            if (end != std::string::npos) {
                std::string el = buf_.substr(0, end);
                buf_.erase(0, end);
                return el;
            }
        }
        if (eof_ || fd_ < 0)
            return std::nullopt;
        auto left = std::chrono::duration_cast<Millis>(deadline - std::chrono::steady_clock::now()).count();
        // past the deadline what has already arrived is still read (a zero timeout looks once)
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(std::max<long long>(left, 0))) != 1)
            return std::nullopt;
        char buf[65536];
        ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) {
            eof_ = true;
            return std::nullopt;
        }
        buf_.append(buf, static_cast<size_t>(n));
    }
}

bool Connection::WaitClosed(Millis timeout, bool* reset) {
    pollfd p{fd_, POLLIN, 0};
    if (fd_ < 0 || ::poll(&p, 1, static_cast<int>(timeout.count())) != 1)
        return false;
    char buf[4096];
    ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (reset)
        *reset = n < 0 && errno == ECONNRESET;
    return n <= 0;
}

std::unique_ptr<gloox::Tag> Parse(const std::string& xml) {
    struct H : gloox::TagHandler {
        std::unique_ptr<gloox::Tag> t;
        void handleTag(gloox::Tag* tag) override {
            if (tag && !t)
                t.reset(tag->clone());
        }
    } h;
    gloox::Parser p(&h);
    std::string copy = xml;
    p.feed(copy);
    return std::move(h.t);
}

std::string TAuth(const std::string& seq, const std::string& jid, const std::string& token) {
    const std::string s = "<sequence-id>" + seq + "</sequence-id>";
    const std::string d = "<device-token>0123456789ABCDEF0123456789AB</device-token>";
    const std::string j = "<jid>" + jid + "</jid>";
    const std::string v =
        "<version-info><version>1.0.2.3</version><channel-id>guanwang</channel-id></version-info>";
    return "<t-auth>" + s + d + j + v + "<sign>" + Md5(d + j + s + v + "<token>" + token + "</token>") +
           "</sign></t-auth>";
}

std::unique_ptr<Connection> LoginWithToken(int port, const std::string& seq, const std::string& jid,
                                           const std::string& token) {
    auto c = std::make_unique<Connection>(port);
    if (!c->ok() || !c->Send(TAuth(seq, jid, token)))
        return nullptr;
    auto r = c->Next();
    if (!r || r->find("type='result'") == std::string::npos)
        return nullptr;
    return c;
}

std::string GrantFor(int port, const std::string& login, const std::string& password) {
    auto escaped = [](const std::string& text) {
        std::string out;
        for (char c : text)
            out += c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : std::string(1, c);
        return out;
    };
    Key key;
    Connection c(port);
    if (!c.ok() || !c.Send("<token-get><c-pkey>" + key.PemBody() + "</c-pkey><t-type>1</t-type></token-get>"))
        return "no connection";
    auto challenge = c.Next();
    auto challengeTag = challenge ? Parse(*challenge) : nullptr;
    const gloox::Tag* servicePem = challengeTag ? challengeTag->findChild("s-pkey") : nullptr;
    if (!servicePem)
        return "no challenge";
    const std::string plain = "<t-type>1</t-type><params><tel>" + escaped(login) + "</tel><pwd>" +
                              escaped(password) + "</pwd><res>pc_win</res></params>";
    const std::string pem =
        "-----BEGIN PUBLIC KEY-----\n" + servicePem->cdata() + "\n-----END PUBLIC KEY-----\n";
    if (!c.Send("<token-response>" + Key::Encrypt(pem, plain) + "</token-response>"))
        return "no connection";
    auto result = c.Next();
    auto tag = result ? Parse(*result) : nullptr;
    if (!tag || tag->name() != "token-result")
        return "no token result";
    if (tag->findAttribute("type") != "result") {
        const gloox::Tag* error = tag->findChild("error");
        return "error " + (error ? error->findAttribute("code") : std::string());
    }
    std::optional<std::string> text = key.Decrypt(tag->cdata());
    const size_t from = text ? text->find("<jid>") : std::string::npos;
    if (from == std::string::npos)
        return "no jid";
    return text->substr(from + 5, text->find("</jid>", from) - from - 5);
}

}  // namespace rawclient
