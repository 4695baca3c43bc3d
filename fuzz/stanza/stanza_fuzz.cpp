// Received stanzas into records: the client's XMPP connection takes the bytes as they come from
// the socket (cleaner, gloox's parser, its own routing of handshake, meeting and system elements,
// gloox's message routing with the body, operator and data-form readers), and every message it
// delivers becomes a message record and a session record. A message element given as text (a
// history reply) goes the same way.
#include <fuzzer/FuzzedDataProvider.h>
#include <gloox/message.h>
#include <gloox/messagehandler.h>

#include "FuzzSupport.h"
#include "Bodies/ServerMessage.h"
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
        CServerMessage record(msg, kOwn);
        if (auto session = record.ToSession(kOwn))
            fuzz::Check(session->content == record.message->content,
                        "a session has another text than its message");
        if (const auto* error = msg.findExtension<CErrorStanza>(kExtErrorStanza))
            meetingBytes += error->code().size() + error->desp().size();
    }
    size_t meetingBytes = 0;
};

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

    CServerMessage history(stream, kOwn);
    if (history.message)
        history.ToSession(kOwn);
    return 0;
}
