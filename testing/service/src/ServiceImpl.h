// Inside of the scripted service: one thread polls every socket; everything below is guarded by mu_.
#pragma once

#include <condition_variable>
#include <deque>
#include <set>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "Crypto.h"
#include "XmlFramer.h"
#include "service/ScriptedService.h"
#include "service/StreamProxy.h"

namespace vt::svc {

// A non-blocking socket on 127.0.0.1 at the port asked for, or a free one for 0 (the bound port
// comes back in port); -1 on failure.
int BindLoopback(int type, int& port);

struct Conn {
    enum class State { Fresh, Challenged, Granted, Online };
    int id = 0;
    int fd = -1;
    int peerPort = 0;
    XmlFramer framer;
    std::string out;
    State state = State::Fresh;
    PkeyPtr clientKey;
    std::string tTypeSent;
    std::vector<std::string> needParams;
    std::string login;
    std::string fullJid;
    bool plainStream = false;  // opened with a plain stream header (requests before login)
    std::string presence;      // the last presence without an addressee it sent, as relayed
};

struct GrantState {
    Grant grant;
    bool expired = false;
    std::vector<std::string> oldSequenceIds;
};

class ScriptedService::Impl {
public:
    using MessageObserver = ScriptedService::MessageObserver;
    explicit Impl(Options options);
    ~Impl();

    bool Start(std::string* error);
    void Stop();

    // Called with mu_ held.
    void Changed();
    void Wake();
    void After(Millis delay, std::function<void()> fn);
    void Send(Conn& c, const std::string& data);
    void SendLater(int connId, const std::string& data, Millis delay);
    void Close(Conn& c, bool reset);
    void Violation(const std::string& what);
    Conn* FindConn(int id);
    std::vector<Conn*> OnlineSessions(const std::string& jid);
    // The presence stanza (from the session c) to the sessions of the other users.
    void RelayPresence(Conn& c, const std::string& stanza);
    const Account* FindAccount(const std::string& loginOrNode) const;
    // Adds the account, replacing one of the same login.
    void PutAccount(Account account);
    std::string Bare(const std::string& jid) const;

    Options options;
    vt::test::ScriptedMeetingService* meetings = nullptr;  // the meeting core's services, or none
    mutable std::mutex mu;
    std::condition_variable cv;
    uint64_t generation = 0;
    bool stopped = false;

    int xmppPort = 0;
    std::vector<int> lookupPorts;
    int otherLookupPort = 0;
    PkeyPtr key;
    std::string pem;
    std::string keyBody;

    // load balancer
    std::optional<std::vector<ServerAddr>> loginServers;
    std::optional<std::optional<ServerAddr>> fileServer;
    std::vector<std::deque<LookupReply>> lookupQueues;
    std::vector<LookupRequest> lookupRequests;

    // handshake
    std::vector<Account> accounts;
    ScriptedService::AccountObserver accountObserver;
    std::string needParams = "tel,pwd,res";
    std::optional<std::string> challengeTType;
    bool omitTType = false;
    bool tokenLineBreaks = false;
    TokenResultTail tokenTail;
    std::map<Step, std::deque<StepAction>> stepActions;
    std::vector<GrantState> grants;

    // routing
    std::map<std::string, std::vector<std::string>> rooms;
    DirectoryData directory;
    std::optional<std::time_t> fixedTime;
    std::map<std::string, int64_t> nextSequence;
    // (user, conversation as the user names it: the other user or the room) -> unread count
    std::map<std::pair<std::string, std::string>, int64_t> unread;
    ScriptedService::UnreadObserver unreadObserver;
    std::map<int, std::set<std::string>> shown;  // connection -> the conversations it shows
    void SetUnread(const std::string& userBare, const std::string& conversation, int64_t count);
    // Whether one of the user's connections shows the conversation.
    bool Shows(const std::string& userBare, const std::string& conversation);
    std::map<std::string, std::deque<std::pair<std::string, std::string>>> messageErrors;
    // Every numbered message as each member of its conversation got it: (user, conversation) ->
    // sequence -> stanza. The history service answers from it.
    std::map<std::pair<std::string, std::string>, std::map<int64_t, std::string>> stored;
    // (user, message id) -> (conversation key, sequence) of every kept message: a message its sender
    // sends again (a resend after a lost echo) is answered with its numbered copy, never numbered twice.
    std::map<std::pair<std::string, std::string>, std::pair<std::string, int64_t>> numbered;
    // Keeps a numbered stanza as the user got it, under the conversation's key (KeyOf).
    void Keep(const std::string& userBare, const std::string& key, int64_t sequence, std::string xml);
    std::string KeyOf(const std::string& userBare, const std::string& conversation) const {
        return RoomMembers(conversation) ? conversation
                                         : ScriptedService::ConversationKey(userBare, conversation);
    }
    // The members (bare JIDs) messages to a room reach: those SetRoom named, else those the room
    // service holds for it (a room a client created or changed); none when it is no room.
    std::optional<std::vector<std::string>> RoomMembers(const std::string& roomBare) const;
    std::map<int64_t, std::string>& StoredFor(const std::string& userBare, const std::string& conversation) {
        return stored[{userBare, KeyOf(userBare, conversation)}];
    }
    MessageObserver messageObserver;
    ScriptedService::WriteBatch writeBatch;
    ScriptedService::CommandObserver commandObserver;
    // Messages for users who were offline, delivered at their next login.
    std::map<std::string, std::vector<std::string>> offline;
    std::set<int> carbonsEnabled;  // connections that enabled carbons
    struct Answer {
        std::string name, xmlns, xml;
        Millis delay;
    };
    std::deque<Answer> answers;
    ScriptValues scripted;
    std::unique_ptr<StreamProxy> streamProxy;
    std::map<std::pair<std::string, std::string>, std::vector<std::shared_ptr<StanzaHandler>>> handlers;
    SyncData sync;  // its own lock, taken after mu

    // connections
    std::map<int, std::unique_ptr<Conn>> conns;
    std::vector<ConnectionInfo> closedConns;
    int nextConnId = 1;
    std::vector<Received> received;
    uint64_t nextIndex = 0;
    std::vector<std::string> violations;

private:
    struct Timer {
        std::chrono::steady_clock::time_point at;
        uint64_t order;
        std::function<void()> fn;
    };

    void Loop();
    void OnAccept();
    void OnDatagram(int balancer);
    void OnReadable(Conn& c);
    void Flush(Conn& c);
    void OnItem(Conn& c, XmlItem item);
    void RunTimers();

    // handshake (Handshake steps, ServiceImpl.cpp)
    bool TakeStepAction(Conn& c, Step step, const std::string& errorElement);
    static Step StepOf(const std::string& handshakeElement);
    void OnHandshake(Conn& c, const gloox::Tag& tag, const std::string& raw);
    // True when a late answer was queued for this step: the element is taken after its delay.
    bool DeferStep(Conn& c, const std::shared_ptr<const gloox::Tag>& tag, const std::string& raw);
    void OnTokenGet(Conn& c, const gloox::Tag& tag);
    void OnTokenResponse(Conn& c, const gloox::Tag& tag);
    void OnTAuth(Conn& c, const gloox::Tag& tag, const std::string& raw);

    // routing (Routing.cpp)
    void OnStanza(Conn& c, const gloox::Tag& tag, const std::string& raw);
    // An IQ a service answers before a login (the upgrade check); false when none takes it.
    bool OnPreLoginIq(Conn& c, const gloox::Tag& tag);
    // An IQ of a plain stream before login: only handlers that accept it see it.
    bool OnStanzaBeforeLogin(Conn& c, const gloox::Tag& tag);
    bool TakeAnswer(Conn& c, const gloox::Tag& tag);
    void CheckChatForm(const gloox::Tag& tag);
    void RouteChat(Conn& c, const gloox::Tag& tag, const std::string& raw, const std::string& to);
    void DeliverOffline(Conn& c);
    void SendMessageError(Conn& c, const gloox::Tag& tag, const std::string& raw, const std::string& code,
                          const std::string& desp);

    std::thread thread_;
    int wakeFd_ = -1;
    int listenFd_ = -1;
    std::vector<int> udpFds_;
    int otherUdpFd_ = -1;
    std::vector<Timer> timers_;
    uint64_t timerOrder_ = 0;
};

// "<name attrs-without-from from='from'>inner</name>" for a stanza; inner as given.
std::string RewriteStanza(const gloox::Tag& tag, const std::string& from, const std::string& inner,
                          const std::string& toOverride = {});

}  // namespace vt::svc
