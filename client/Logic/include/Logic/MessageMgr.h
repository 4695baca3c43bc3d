// The client's receiver of chat messages: offers each message to its listeners, hands notices to
// the notice manager, stores the rest with their sessions before the main window hears of them
// (0x9004), and owns the publish exchange (which conversation is open) and the history queries.
//
// Every gloox callback runs on the receive thread "Veltis_IM". QueryHistoryMessage and
// PublishActiveConversation may be called from any thread; they only build and send IQs. The
// manager takes no lock: the store serialises itself, results reach windows by posted messages.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gloox/chatstatehandler.h>
#include <gloox/iqhandler.h>
#include <gloox/messageeventhandler.h>
#include <gloox/messagehandler.h>
#include <gloox/messagesessionhandler.h>
#include <gloox/stanzaextension.h>

#include "Logic/HistoryMessage.h"

namespace gloox {
class ClientBase;
class MessageSession;
}  // namespace gloox

class ICoreContext;
class CQueryHistory;

constexpr int kExtSessionReg = gloox::ExtUser + 5;
static_assert(kExtSessionReg == 54, "publish is extension 54");

class CMessageMgr : public gloox::MessageHandler,
                    public gloox::MessageEventHandler,
                    public gloox::ChatStateHandler,
                    public gloox::MessageSessionHandler,
                    public gloox::IqHandler {
public:
    // A listener offered every message first (on the receive thread); true: consumed.
    class MessageHandler {
    public:
        virtual bool OnMessage(const gloox::Message& msg, gloox::MessageSession* session) = 0;

    protected:
        ~MessageHandler() = default;
    };

    // "publish" in "publish.solvar": conversation JID -> 1 shown, 0 no longer shown.
    class CSessionReg : public gloox::StanzaExtension {
    public:
        explicit CSessionReg(std::map<std::string, int32_t> items = {});
        explicit CSessionReg(const gloox::Tag* tag);
        const std::string& filterString() const override;
        gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override {
            return new CSessionReg(tag);
        }
        gloox::Tag* tag() const override;
        gloox::StanzaExtension* clone() const override { return new CSessionReg(*this); }
        const std::map<std::string, int32_t>& items() const { return m_items; }

    private:
        std::map<std::string, int32_t> m_items;
    };

    // History request kinds and the IQ contexts they are sent with.
    enum Kind { kAround = 0, kFirstPageGap = 1, kWindowGap = 2, kReplace = 3, kSessionSync = 4, kRecall = 5 };
    static int ContextOfKind(int kind);

    // Registers its stanza extensions with the client (null: none, for tests of the readers).
    CMessageMgr(gloox::ClientBase* client, ICoreContext* core);
    ~CMessageMgr() override;

    void AddMessageHandler(MessageHandler* handler);
    void RemoveMessageHandler(MessageHandler* handler);

    // answered: called on "Veltis_IM" once a result answer has been handled (its messages stored);
    // never for an error answer or one the connection lost.
    void QueryHistoryMessage(const std::string& jid, int64_t maxSequence, int32_t count, int kind,
                             std::function<void()> answered = nullptr);
    // etag (key, value), for the session sync: stored after the session rows of the fetched
    // messages, in their batch, when every message and row was written; never on an error reply.
    void SendHistoryQuery(const std::vector<std::shared_ptr<CHistoryMessage>>& list, int kind,
                          std::pair<std::string, std::string> etag = {},
                          std::function<void()> answered = nullptr);
    void PublishActiveConversation(const std::map<std::string, int32_t>& items);

    // gloox
    void handleMessage(const gloox::Message& msg, gloox::MessageSession* session = nullptr) override;
    void handleMessageEvent(const gloox::JID&, gloox::MessageEventType) override {}
    void handleChatState(const gloox::JID&, gloox::ChatStateType) override {}
    void handleMessageSession(gloox::MessageSession* session) override;
    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ& iq, int context) override;

private:
    void HandleHistoryReply(const CQueryHistory* history, int context);
    void HandleRecallReply(const CQueryHistory* history);
    void HandleSessionSync(const CQueryHistory* history, const std::pair<std::string, std::string>& etag);
    std::pair<std::string, std::string> TakePendingEtag(const std::string& iqId);

    gloox::ClientBase* m_client;
    ICoreContext* m_core;
    gloox::MessageSession* m_session = nullptr;  // owned by the client
    std::vector<MessageHandler*> m_listeners;
    std::mutex m_etagMutex;  // senders on any thread, replies on "Veltis_IM"; both maps
    std::map<std::string, std::pair<std::string, std::string>> m_pendingEtags;  // IQ id ->
    std::map<std::string, std::function<void()>> m_pendingAnswered;             // IQ id ->
};
