// Extension point of the scripted service: a handler for stanzas whose child element has a given
// name and namespace ("query" in "history.solvar", ...). Each service namespace is one handler file
// in src/ext/, listed in src/ext/Extensions.cpp.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gloox {
class Tag;
}

namespace vt::svc {

struct Account;
class SyncData;
struct DirectoryData;
class StreamProxy;

// What tests scripted for the service namespaces beyond routing.
struct ScriptValues {
    std::string upgradeItem;     // inner XML of the upgrade answer's "item"; empty: no newer client
    bool upgradeSilent = false;  // upgrade queries get no answer
    // Pending commands per bare JID: the "item" elements the command service lists on "query".
    std::map<std::string, std::vector<std::string>> commands;
    std::string callError;               // the next call-back request is refused with this code
    std::string fileProxyHosts;          // the children of the file proxies' answer, as sent
    StreamProxy* streamProxy = nullptr;  // what "proxy.<domain>" activates; null: no stream proxy
    // The account services' payload for every request of a namespace and action: "<xmlns> <action>",
    // or "<xmlns> <action> <opt, para or type>" for one of them; instead of an empty one. "{to}"
    // stands for the asker's bare JID.
    std::map<std::string, std::string> shopAnswers;
};

// What a handler may do while it runs. Valid only during the call.
class ServiceContext {
public:
    virtual ~ServiceContext() = default;
    virtual const std::string& domain() const = 0;     // "z"
    virtual const std::string& senderJid() const = 0;  // full JID of the sending client
    virtual void Reply(const std::string& xml) = 0;    // to the sending connection
    virtual bool SendTo(const std::string& jid, const std::string& xml) = 0;  // online sessions of jid
    virtual std::string NewId() = 0;                                          // 32 upper-case hex digits
    virtual void Violation(const std::string& what) = 0;                      // the client broke the protocol
    virtual const Account* FindAccount(const std::string& loginOrNode) const = 0;
    // An account that signs in from now on, replacing one of the same login (a registration, a new
    // password); the service's account observer sees it.
    virtual void SetAccount(const Account& account) = 0;
    // The numbered messages of a conversation (a user's bare JID or a room) as the user got them:
    // sequence -> stanza.
    virtual const std::map<int64_t, std::string>& StoredMessages(const std::string& userBare,
                                                                 const std::string& conversation) = 0;
    // Replaces a kept message of the user's conversation (the message observer sees the new stanza).
    virtual void ReplaceStoredMessage(const std::string& userBare, const std::string& conversation,
                                      int64_t sequence, const std::string& xml) = 0;
    // The bare JIDs of a room's members; empty for anything that is no room.
    virtual std::vector<std::string> RoomMembers(const std::string& roomBare) const = 0;
    // Sessions, contacts, reliable notices and the assistant of the synchronised namespaces.
    virtual SyncData& Sync() = 0;
    // Carbons (XEP-0280) of the sending connection.
    virtual void SetCarbons(bool enabled) = 0;
    // The sending connection shows the conversation (its user reads what comes) or no longer does;
    // showing it counts its messages read.
    virtual void ShowConversation(const std::string& jid, bool shown) = 0;
    virtual ScriptValues& Scripted() = 0;
    // The user's pending commands in Scripted() changed: the command observer sees them.
    virtual void CommandsChanged(const std::string& userBare) = 0;
    // Around writes that belong together, as the service's own write batch.
    virtual void WriteBatch(bool begin) = 0;
    // The rooms, service accounts, presences and configuration the directory namespaces serve.
    virtual DirectoryData& directory() = 0;
};

class StanzaHandler {
public:
    virtual ~StanzaHandler() = default;
    // Called on the service thread with the service lock held, for a stanza of a logged-in client
    // whose "from" the service has already set. True when the handler took the stanza.
    virtual bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& child) = 0;
    // True for a handler that also takes IQs of a plain stream before login (then senderJid() is "").
    virtual bool AcceptsBeforeLogin() const { return false; }
};

}  // namespace vt::svc
