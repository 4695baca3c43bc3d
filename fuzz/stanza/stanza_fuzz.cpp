// Received stanzas into records: the client's XMPP connection takes the bytes as they come from
// the socket (cleaner, gloox's parser, its own routing of handshake, meeting and system elements,
// gloox's message routing with the body, operator and data-form readers), and every message it
// delivers becomes a message record and a session record. A message element given as text (a
// history reply) goes the same way; where the plain reader takes it, it reads what gloox reads. Each stanza
// read gets from the client's extension router the extensions gloox's own matching of their filters gives it.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>
#include <gloox/message.h>
#include <gloox/messagehandler.h>
#include <gloox/parser.h>
#include <gloox/tag.h>

#include "FuzzSupport.h"
#include "Codec/MessageReading.h"
#include "Logic/xmpp/ExtensionRouter.h"
#include "Logic/xmpp/GxClient.h"
#include "Logic/xmpp/StanzaExtensions.h"

namespace {

constexpr char kOwn[] = "u1002@z";  // the account the stanzas are read for

struct Host : IGxClientHost, gloox::MessageHandler {
    void PassToMeetingCore(const std::string& xml) override { meetingBytes += xml.size(); }
    void OnMeetingNetState(int) override {}
    void OnMeetingSystemDropped() override {}
    std::string GetMobileByJid(const std::string&) override { return std::string(); }
    void handleMessage(const gloox::Message& msg, gloox::MessageSession*) override {
        CServerMessage record = ReadServerMessage(msg, kOwn);
        if (auto session = SessionOfMessage(record, kOwn))
            fuzz::Check(session->content == record.message->content,
                        "a session has another text than its message");
        if (const auto* error = msg.findExtension<CErrorStanza>(kExtErrorStanza))
            meetingBytes += error->code().size() + error->desp().size();
    }
    size_t meetingBytes = 0;
};

class Probe : public gloox::StanzaExtension {
public:
    Probe(int type, std::string filter) : gloox::StanzaExtension(type), m_filter(std::move(filter)) {}
    const std::string& filterString() const override { return m_filter; }
    gloox::StanzaExtension* newInstance(const gloox::Tag*) const override {
        return new Probe(extensionType(), m_filter);
    }
    gloox::Tag* tag() const override { return nullptr; }
    gloox::StanzaExtension* clone() const override { return new Probe(extensionType(), m_filter); }

private:
    std::string m_filter;
};

// The router with filters of the forms the client's extensions use, and the same filters as gloox
// matches them.
struct RouterCheck : gloox::TagHandler {
    RouterCheck() {
        const char* filters[] = {
            "/iq/operate[@xmlns='jabber:iq:group']|/iq/notify[@xmlns='jabber:iq:group']",
            "/iq/query[@xmlns='history.solvar']",
            "/iq/query[@xmlns='conference.solvar']",
            "/message/relnotice[@xmlns='relnotice.solvar']|/iq/relnotice[@xmlns='relnotice.solvar']",
            "/iq/error",
            "/message/body",
            "/message/error[@xmlns='error.solvar']",
            "/message/x[@xmlns='jabber:x:data']",
            "/iq/x[@xmlns='session.solvar']",
        };
        int type = 500;
        for (const char* f : filters) {
            fuzz::Check(router.Add(new Probe(type, f)), "a filter of the client's forms was refused");
            reference.push_back(std::make_unique<Probe>(type++, f));
        }
    }
    void handleTag(gloox::Tag* stanza) override {
        std::vector<std::pair<int, const gloox::Tag*>> byGloox, byRouter;
        for (const auto& p : reference)
            for (const gloox::Tag* child : stanza->findTagList(p->filterString()))
                byGloox.emplace_back(p->extensionType(), child);
        for (const gloox::Tag* child : stanza->findTagList(router.filterString()))
            if (std::unique_ptr<gloox::StanzaExtension> made{router.newInstance(child)})
                byRouter.emplace_back(made->extensionType(), child);
        std::sort(byGloox.begin(), byGloox.end());
        std::sort(byRouter.begin(), byRouter.end());
        fuzz::Check(byGloox == byRouter, "the router's extensions differ from gloox's");
    }
    CExtensionRouter router;
    std::vector<std::unique_ptr<Probe>> reference;
};

// A message text read by the plain reader reads as gloox's parser reads it.
bool SameReading(const CServerMessage& a, const CServerMessage& b) {
    if (!a.message || !b.message)
        return !a.message && !b.message;
    const CMessageStruct& x = *a.message;
    const CMessageStruct& y = *b.message;
    return x.conversation == y.conversation && x.sender == y.sender && x.recipient == y.recipient &&
           x.stanzaId == y.stanzaId && x.sequence == y.sequence && x.datetime == y.datetime &&
           x.state == y.state && x.msgType == y.msgType && x.contentType == y.contentType &&
           x.content == y.content && x.hasAt == y.hasAt && a.status == b.status && a.notify == b.notify;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const size_t cutAt = in.ConsumeIntegral<uint16_t>();
    const std::string stream = in.ConsumeRemainingBytesAsString();
    const size_t cut = cutAt % (stream.size() + 1);

    Host host;
    CGxClient client(gloox::JID(std::string(kOwn) + "/pc_win"), std::string());
    client.SetHost(&host);
    RegisterMessageExtensions(client);
    client.registerStanzaExtension(new CErrorStanza());
    client.registerMessageHandler(&host);
    client.handleReceivedData(nullptr, stream.substr(0, cut));
    client.handleReceivedData(nullptr, stream.substr(cut));

    static RouterCheck routerCheck;
    gloox::Parser stanzas(&routerCheck);
    std::string text = stream;
    stanzas.feed(text);

    CServerMessage history = ReadServerMessage(stream, kOwn);
    if (history.message)
        SessionOfMessage(history, kOwn);
    const CServerMessage plain = ReadServerMessage(stream, kOwn, MessageTextReader::kPlain);
    if (plain.message)
        fuzz::Check(SameReading(plain, ReadServerMessage(stream, kOwn, MessageTextReader::kGloox)),
                    "a plain message text read otherwise than by gloox");
    return 0;
}
