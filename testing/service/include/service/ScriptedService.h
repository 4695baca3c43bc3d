// The scripted service: plays the messaging service for tests on 127.0.0.1 (free ports). It runs
// the UDP load balancer(s) and the XMPP side with the token handshake on a thread of its own; tests
// script it and read what clients sent through this class. Every method is thread-safe.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service/Directory.h"
#include "service/StanzaHandler.h"
#include "service/SyncData.h"

namespace gloox {
class Tag;
}

namespace vt::test {
class ScriptedMeetingService;
}

namespace vt::svc {

using Millis = std::chrono::milliseconds;

struct ServerAddr {
    std::string host;
    int port = 0;
};

// One answer of a load balancer; queued answers are used in order, then the normal answer.
struct LookupReply {
    enum class Kind {
        Normal,         // the server list, its checksum, a line feed
        Silent,         // no answer
        BadChecksum,    // a checksum that does not match
        UpperChecksum,  // the right checksum in upper case
        Oversize,       // a verified answer padded to `size` bytes
        Json,           // `text` as the JSON object, with its right checksum
        Raw,            // `text` exactly as the datagram
    };
    Kind kind = Kind::Normal;
    Millis delay{0};                // answer late
    bool fromOtherAddress = false;  // answer from the second socket (another port)
    bool lineFeed = true;
    std::string text;
    size_t size = 1024;
};

// One datagram a balancer received.
struct LookupRequest {
    int balancer = 0;
    int fromPort = 0;
    std::string raw;
    std::string json;
    std::string checksum;
    bool checksumOk = false;  // 32 lower-case hex digits of the JSON text's MD5, then "\n"
    bool formOk = false;      // the compact object with its members in order
    std::string sessionid;
    long long areanum = 0;
    std::string version;
    std::string app;
};

struct Account {
    std::string login;     // the name typed at login ("tel"/"jid" parameter)
    std::string password;  // password or verification code ("pwd"/"ver"/"code")
    std::string node;      // user part of the JID; the login when empty
    std::string resource = "pc_win";
};

// A granted token and its sequence id (the service's side of a login).
struct Grant {
    std::string login;
    std::string token;
    std::string sequenceId;
    std::string fullJid;
};

enum class Step { TokenGet, TokenResponse, TAuth };

// Bytes the service puts after the whole blocks of a token-result's cipher (default none).
struct TokenResultTail {
    bool badBlock = false;  // one more block, enciphered without valid PKCS#1 v1.5 padding
    size_t remainder = 0;   // then this many random bytes, less than a block
};

// What the service does with the next handshake element of a step (queued per step, used once).
struct StepAction {
    enum class Kind {
        Error,   // answer with `code` ("token-result" for token-get and token-response, else "t-auth-result")
        Silent,  // no answer
        Drop,    // close the connection
        Reset,   // close with SO_LINGER 0 (RST)
        Raw,     // send `raw` instead of the answer
        Late,    // take the element only after `delay` (what the client sends meanwhile comes first)
    };
    Kind kind = Kind::Error;
    std::string code;
    std::string raw;
    Millis delay{0};
};

// One item a client sent: an element, the stream header or its end, an XML declaration.
struct Received {
    int conn = 0;
    uint64_t index = 0;  // order across all connections
    std::string name;    // element name; "stream:stream" for the header, "/stream:stream" for its end, "xml"
                         // for the declaration
    std::string raw;     // the exact bytes
    std::shared_ptr<const gloox::Tag> tag;  // null for declarations, stream ends and unparsable items
};

struct ConnectionInfo {
    int id = 0;
    int peerPort = 0;
    bool open = false;
    bool online = false;
    std::string fullJid;
};

class ScriptedService {
public:
    struct Options {
        int balancers = 1;
        std::string domain = "z";
        // Ports asked for (0: a free one); Start fails when one is taken.
        int xmppPort = 0;
        int lookupPort = 0;  // of the first balancer
        // A user's presence without an addressee goes to the other users' sessions, and an
        // unavailable one when a signed-in session ends (the demo's clients see each other).
        bool relayPresence = false;
    };
    // A numbered message as one member of its conversation got it (the arguments of StoreMessage).
    using MessageObserver = std::function<void(const std::string& userBare, const std::string& conversation,
                                               int64_t sequence, const std::string& xml)>;
    // Around the writes of one routed message (begin true, then false): its numbered copies and the
    // unread counts they change, all seen before any of it is sent. A keeper of the history makes
    // them one transaction, so a service killed in between keeps the whole message or none of it.
    using WriteBatch = std::function<void(bool begin)>;
    // A user's count of unread messages of a conversation (another user's bare JID or a room) changed.
    using UnreadObserver =
        std::function<void(const std::string& userBare, const std::string& conversation, int64_t count)>;
    // An account the service's handlers made or changed, as it signs in from now on.
    using AccountObserver = std::function<void(const Account& account)>;
    // A user's pending commands changed: all of them now, the "item" elements as listed.
    using CommandObserver =
        std::function<void(const std::string& userBare, const std::vector<std::string>& items)>;

    ScriptedService();
    explicit ScriptedService(Options options);
    ~ScriptedService();
    ScriptedService(const ScriptedService&) = delete;
    ScriptedService& operator=(const ScriptedService&) = delete;

    // Makes the key, binds the sockets and starts the service thread. False (with a reason) on failure.
    bool Start(std::string* error = nullptr);
    // Closes every socket and joins the thread. Also done by the destructor.
    void Stop();

    int xmppPort() const;
    int lookupPort(int balancer = 0) const;
    int otherLookupPort() const;  // the second socket that "other address" answers come from
    std::string publicKeyPem() const;

    // --- load balancer
    void SetLoginServers(std::vector<ServerAddr> servers);  // default: this service's XMPP port
    void SetFileServer(std::optional<ServerAddr> server);   // default: 127.0.0.1 and the XMPP port
    void QueueLookupReply(LookupReply reply, int balancer = 0);
    std::vector<LookupRequest> LookupRequests() const;

    // --- the meeting core's services
    // IQs to "meeting.<domain>" go to meetings (with the sender's full JID as their "from"), and so
    // do those to "command.<domain>" and "system.<domain>" that one of its rules matches (the rest
    // to this service's own command and configuration); its answers and pushes go to the sessions
    // they are addressed to. Null: none. The meeting service must not outlive this one.
    void SetMeetingService(vt::test::ScriptedMeetingService* meetings);

    // --- token handshake
    // An account that signs in, replacing one of the same login.
    void AddAccount(Account account);
    // Sees every account the service's handlers made or changed (a registration, a new password),
    // on the service thread with the service lock held (fn must not call the service); set before
    // Start.
    void SetAccountObserver(AccountObserver fn);
    void SetNeedParams(std::string commaList);  // default "tel,pwd,res"
    // The "t-type" of the challenge: the client's own when unset (default); omitted when `omit`.
    void SetChallengeTType(std::optional<std::string> tType, bool omit = false);
    void SetTokenResultLineBreaks(bool on);  // Base64 of the token result in lines of 64
    void SetTokenResultTail(TokenResultTail tail);
    void QueueStepAction(Step step, StepAction action);
    void SetGrant(Grant grant);  // a token known before the client connects
    std::optional<Grant> GrantFor(const std::string& login) const;
    void ExpireGrant(const std::string& login);  // the next t-auth of it is answered "0210205"

    // --- routing
    void SetRoom(const std::string& roomJid, std::vector<std::string> memberBareJids);
    void SetMessageTime(std::optional<std::time_t> fixed);  // "date" of numbered messages; now when unset
    // The next sequence of a conversation: ConversationKey(a, b) of two users, or a room's bare JID.
    void SetNextSequence(const std::string& conversationKey, int64_t next);
    static std::string ConversationKey(const std::string& bareA, const std::string& bareB);
    // A message the history service keeps for a user's conversation (a room's bare JID, another
    // user's or a service's such as "relnotice.<domain>"), beside those the routing keeps.
    void StoreMessage(const std::string& userBare, const std::string& conversation, int64_t sequence,
                      std::string xml);
    // Sees every numbered message as each member got it, on the service thread with the service lock
    // held (fn must not call the service); set before Start.
    void SetMessageObserver(MessageObserver fn);
    // A user's unread messages of a conversation, as the numbered messages report them ("status"):
    // each message a user gets counts, unless a connection of the user shows the conversation
    // (published with action 1); showing it counts all read. Set starts a count (before Start).
    void SetUnread(const std::string& userBare, const std::string& conversation, int64_t count);
    int64_t Unread(const std::string& userBare, const std::string& conversation);
    // Sees every change of an unread count, on the service thread with the service lock held (fn
    // must not call the service); set before Start.
    void SetUnreadObserver(UnreadObserver fn);
    // On the service thread with the service lock held, as the observers; set before Start.
    void SetWriteBatch(WriteBatch fn);
    // The next chat message from this bare JID is answered with an error stanza instead.
    void QueueMessageError(const std::string& fromBare, std::string code, std::string desp = {});
    // A one-shot answer to the next stanza with a child (name, xmlns). In `xml`, "{id}", "{from}"
    // and "{to}" stand for the stanza's id, the sender's full JID and the stanza's "to".
    void QueueAnswer(const std::string& childName, const std::string& xmlns, std::string xml,
                     Millis delay = Millis(0));
    void AddHandler(const std::string& childName, const std::string& xmlns,
                    std::shared_ptr<StanzaHandler> handler);
    // Sessions, contacts, reliable notices and the assistant the service answers from.
    SyncData& Sync();
    // The upgrade service's offer: the children of its "item" (empty: no newer client), or no
    // answer at all. It also answers before a login, on a connection without handshake.
    void SetUpgradeOffer(std::string itemXml, bool silent = false);
    // What the account services ("ecommerce" to "ecommerce.<domain>") answer to every request of
    // that namespace and action that they keep no state for (lists, counts, balances, records): the
    // "ecommerce" element as sent; "{to}" stands for the asker's bare JID. An action followed by a
    // blank and an "opt" ("qryorderlist qry") a "para" ("qryordercount 1") or a "type"
    // ("query-bill-terminal sms") answers only requests with that one; one followed by the product
    // or invoice asked for ("queryProduct P1", "qryinvoicelist qry V1") or the order whose detail
    // is asked and which the shop did not make ("qryorderdetail D1") only that one; call records
    // ("query-record-terminal") by the tag a page follows ("query-record-terminal T7"), the pair
    // of numbers asked ("query-record-terminal 13800000001,13800000002") or, for a first page, the
    // asker's number ("query-record-terminal 13800000001").
    void SetShopAnswer(const std::string& xmlns, const std::string& action, std::string payloadXml);
    // A command the command service lists for a user until the user acknowledges its id; the
    // "item" element as sent.
    void AddCommand(const std::string& userBare, std::string itemXml);
    // Sees every change of a user's pending commands (a recall's, an acknowledgement), inside the
    // write batch of the recall; as the other observers, set before Start.
    void SetCommandObserver(CommandObserver fn);
    std::vector<std::string> PendingCommands(const std::string& userBare) const;
    // The next call-back request is refused with this service code.
    void QueueCallError(std::string code);
    // The stream hosts the file proxies' answer lists: the children of its "query", as sent.
    void SetFileProxyHosts(std::string childrenXml);
    // Starts the service's SOCKS5 stream proxy on 127.0.0.1 and names it (its only stream host) in
    // the file proxies' answer, as "proxy.<domain>"; its activations come through the service.
    bool StartStreamProxy(std::string* error = nullptr);
    StreamProxy* streamProxy();  // null until started
    // Runs fn with the service lock held (for state shared with handlers); fn must not call the service.
    void Locked(const std::function<void()>& fn);
    // What the directory namespaces serve; use it inside Locked.
    DirectoryData& Directory();

    // --- connections
    std::vector<ConnectionInfo> Connections() const;
    std::vector<Received> ReceivedFrom(int conn) const;
    std::vector<Received> AllReceived() const;
    bool Push(const std::string& jid, const std::string& xml);  // to the online sessions of a JID
    bool PushTo(int conn, const std::string& xml);
    bool Drop(int conn);   // close (FIN)
    bool Reset(int conn);  // close with SO_LINGER 0 (RST)
    // Protocol faults the service saw in what clients sent (empty for a well-behaved client).
    std::vector<std::string> Violations() const;

    // --- waiting (all bounded)
    // Re-evaluates pred (called without the service lock) whenever the service changes state.
    bool WaitFor(const std::function<bool()>& pred, Millis timeout);
    std::optional<Received> WaitForReceived(const std::function<bool(const Received&)>& match,
                                            Millis timeout);
    std::optional<Received> WaitForElement(int conn, const std::string& name, Millis timeout);
    bool WaitForOnline(const std::string& bareJid, Millis timeout);
    std::optional<int> WaitForConnection(size_t count, Millis timeout);  // id of the count-th connection

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace vt::svc
