// What the service's synchronised namespaces answer from: each user's session list
// ("session.solvar"), phone contacts and friends ("contact.solvar"), the reliable notices
// ("relnotice.solvar", also kept for the history service) and the assistant's profile
// ("sec.solvar"). Tests script it through ScriptedService::Sync(); the handlers read and change it
// on the service thread. Every method is thread-safe (a lock of its own, taken after the service's).
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vt::svc {

using Columns = std::map<std::string, std::string>;

// The rows a negotiate answers with: those changed after the client's anchor, deleted ones with
// column "flag" = "2"; every live row ("fullScale") when the anchor is empty or unknown.
struct SyncAnswer {
    std::string anchor;  // the anchor of the newest change
    bool full = false;
    std::vector<Columns> rows;
};

// One contact operation a client sent ("contact" in "contact.solvar").
struct ContactOp {
    std::string user;  // the sender's bare JID
    std::string action;
    std::string thread;
    std::string mobile;
    std::string jid;
};

// One reliable notice as the service keeps it.
struct Notice {
    std::string id;
    std::string sender;  // bare JID
    int64_t senderSequence = 0;
    std::string orgid;
    std::string subject;
    std::string details;
    std::string date;                       // "%d-%d-%d %d:%d:%d"
    std::map<std::string, bool> receivers;  // bare JID -> read
    std::map<std::string, int64_t> receiverSequence;
    std::vector<std::pair<std::string, std::string>> otherReceivers;  // (kind element, key) not delivered
};

class SyncData {
public:
    // --- sessions: one row per conversation of a user (columns jid, flag, maxsequence, status)
    void SetSession(const std::string& user, const std::string& jid, int64_t maxSequence, int status);
    void DeleteSession(const std::string& user, const std::string& jid);
    SyncAnswer Sessions(const std::string& user, const std::string& anchor);
    // The session events ("001") a user sent, their "param" texts in order.
    std::vector<std::string> SessionEvents(const std::string& user);
    void AddSessionEvent(const std::string& user, const std::string& param);
    // Rows per "item" of a session answer (default 100).
    void SetSessionRowsPerItem(size_t n);
    size_t SessionRowsPerItem();

    // --- contacts: data set "0002" (phone contacts, key luid) and "0003" (friends, key jid)
    // mobiles: the card's phone entries ("mobile" fields, in order)
    void SetPhoneContact(const std::string& user, const std::string& luid, const std::string& name,
                         const std::string& pyName = {}, const std::string& pyjcName = {},
                         const std::vector<std::string>& mobiles = {});
    void SetFriend(const std::string& user, const std::string& jid, Columns columns);
    void RemoveContact(const std::string& user, const std::string& dataset, const std::string& key);
    SyncAnswer Contacts(const std::string& user, const std::string& dataset, const std::string& anchor);
    std::vector<ContactOp> ContactOps();
    void AddContactOp(ContactOp op);  // "add" makes the friend, "delete" removes it
    // Header of the friends' rows (default "jid,mobile,profileid,avatar,name,sex,py-name,pyjc-name,flag").
    void SetFriendHeader(std::vector<std::string> header);
    std::vector<std::string> FriendHeader();

    // --- reliable notices
    // A sent notice: numbered in the sender's list and in each user receiver's list (from 0).
    Notice AddNotice(const std::string& sender, const std::string& orgid,
                     const std::vector<std::pair<std::string, std::string>>& users,
                     const std::string& subject, const std::string& details, const std::string& date);
    bool FindNotice(const std::string& id, Notice* out);
    // A receiver read the notice; false when it is not one of its receivers.
    bool MarkNoticeRead(const std::string& id, const std::string& reader);
    int UnreadNotices(const std::string& user);
    // Every notice the reader had not read becomes read: (notice id, sender) of each.
    std::vector<std::pair<std::string, std::string>> MarkNoticesRead(const std::string& reader);
    // The members (bare JIDs) a notice to the department ("did") reaches.
    void SetNoticeDepartment(const std::string& deptId, std::vector<std::string> members);
    // "notice" elements of the user's own (sender) or received list in the (first, last) ranges;
    // the newest 20 when there is no range. Own notices name no sender.
    std::vector<std::string> NoticeHistory(const std::string& user, bool sender,
                                           const std::vector<std::pair<int64_t, int64_t>>& ranges);
    void SetNextNoticeSequence(const std::string& user, bool sender, int64_t next);
    // While withheld, a sent notice is numbered and delivered but never confirmed to its sender.
    void WithholdNoticeConfirmations(bool withhold);
    bool NoticeConfirmationsWithheld();

    // --- assistant ("getconfig"): the h and r texts of its answer
    void SetAssistantConfig(std::string header, std::string row);
    std::pair<std::string, std::string> AssistantConfig();

private:
    struct Row {
        int64_t version = 0;
        bool deleted = false;
        Columns columns;
    };
    struct Table {
        int64_t version = 0;
        std::map<std::string, Row> rows;
        void Set(const std::string& key, Columns columns);
        void Remove(const std::string& key);
        SyncAnswer Since(const std::string& anchor) const;
    };
    static std::string NoticeXml(const Notice& n, int64_t sequence, bool withSender);

    std::mutex m_mu;
    std::map<std::string, Table> m_sessions;                          // user ->
    std::map<std::pair<std::string, std::string>, Table> m_contacts;  // (user, data set) ->
    std::map<std::string, std::vector<std::string>> m_sessionEvents;
    size_t m_rowsPerItem = 100;
    std::vector<ContactOp> m_contactOps;
    std::vector<std::string> m_friendHeader{"jid", "mobile",  "profileid", "avatar", "name",
                                            "sex", "py-name", "pyjc-name", "flag"};
    std::map<std::string, Notice> m_notices;
    std::map<std::string, std::vector<std::string>> m_noticeDepts;
    std::map<std::pair<std::string, bool>, int64_t> m_nextNoticeSequence;            // (user, sender) ->
    std::map<std::pair<std::string, bool>, std::map<int64_t, std::string>> m_lists;  // -> sequence -> id
    bool m_withholdConfirmations = false;
    std::string m_assistantHeader = "avator,name,sex,birthday,hometown,address,area,school";
    std::string m_assistantRow = "file='sec.png',Veltis Aide,1,2016-01-01,Hangzhou,Main Street 1,West,Veltis";
};

}  // namespace vt::svc
