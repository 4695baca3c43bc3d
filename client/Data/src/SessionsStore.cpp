/*
 * Keeps one row per conversation with its last message, unread count, weight and draft. Writers
 * look the row up by the peer's bare jid, fill a session from it, let the caller change it and
 * write it back through WriteOver, which refuses to go back to an older message. One table object
 * serves all methods, so each holds the lock for its whole run, and opening another row replaces
 * the one last read. Some methods call others while they hold the lock, which therefore has to
 * allow the same thread in again.
 */
#include "Data/SessionsStore.h"

#include <algorithm>
#include <string_view>

#include "LogFile/LogLine.h"
#include "Data/MessagesStore.h"
#include "Rows.h"

using namespace datarows;

namespace {

sql::Condition PeerIs(const std::string& peer) { return sql::Condition::equals("jid", peer); }

}  // namespace

// Adds the session or writes over the stored one. A session without a conversation gets one worked
// out from sender and recipient, and the caller's object is changed accordingly.
bool CSessionsStore::AddOrUpdateSession(CSessionStruct* session) {
    if (!session)
        return false;
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t)
        return false;
    std::string peer = session->conversation.bare();
    if (peer.empty()) {
        // The other party of the last message.
        bool fromSelf = session->sender.username() == m_user.Get();
        peer = fromSelf ? session->recipient.bare() : session->sender.bare();
        session->conversation = CJid(peer);
    }
    // A failed lookup must not be taken for a missing row, or a second row could be added for the
    // peer.
    if (!t->open(PeerIs(peer)))
        return false;
    return WriteOver(*t, t->getTopRecord(), *session);
}

// The caller must hold the lock. A null stored row means that none exists and a new one is added.
bool CSessionsStore::WriteOver(sql::Table& t, sql::Record* stored, const CSessionStruct& session) {
    if (stored) {
        // The check works only when both sequences are above 0. With 120 stored, 118 is refused
        // while 120 or 0 is written.
        int64_t storedLast = Int(stored, kSesLastMsgId);
        if (session.lastSequence > 0 && storedLast > 0 && storedLast > session.lastSequence)
            return false;  // an older message never replaces the newer last message
        WriteSession(session, *stored);
        return t.updateRecord(stored);
    }
    sql::Record fresh(t.fields());
    WriteSession(session, fresh);
    return t.addRecord(&fresh);
}

// Reads, changes and writes one session under a single lock, so no other thread can write in
// between. The callback runs with the lock held and gets a session with only the conversation set
// when no row is found. If it returns false, nothing is written.
bool CSessionsStore::ChangeSession(const std::string& peer, const CJid& conversation,
                                   const std::function<bool(CSessionStruct&)>& change) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    sql::Record* stored = t && t->open(PeerIs(peer)) ? t->getTopRecord() : nullptr;
    CSessionStruct session;
    if (stored)
        ReadSession(stored, session);
    else
        session.conversation = conversation;
    if (!change(session))
        return false;
    // no store, or a row found by other means (an empty peer is the other party's)
    if (!t || peer.empty() || session.conversation.bare() != peer)
        return AddOrUpdateSession(&session);
    return WriteOver(*t, stored, session);
}

// Does the work of ChangeSession for many peers, reading their rows in batches instead of one by
// one. The callback gets the place in peers and is called once for each entry, in the given order,
// duplicates included. The result of each write is not reported.
void CSessionsStore::ChangeSessions(const std::vector<std::pair<std::string, CJid>>& peers,
                                    const std::function<bool(size_t, CSessionStruct&)>& change) {
    // Limits the bound values per statement: 600 peers are read in runs of 256, 256 and 88.
    constexpr size_t kRun = 256;
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    // each peer's first row as ChangeSession finds it, by the peer's place among the sorted asked
    // ones; a peer not asked, or whose row was taken, is looked up on its own
    std::vector<std::string_view> asked;
    asked.reserve(peers.size());
    for (const auto& peer : peers)
        if (!peer.first.empty())
            asked.push_back(peer.first);
    // Sorting serves both unique, which removes only neighbours, and the binary search in placeOf.
    std::sort(asked.begin(), asked.end());
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    std::vector<std::unique_ptr<sql::Record>> rows(asked.size());
    // Tells a peer that was looked up and has no row (1 with a null row) from one that must be
    // read again (0).
    std::vector<char> known(asked.size(), 0);
    bool anyKnown = true;
    auto placeOf = [&](std::string_view peer) -> size_t {
        auto it = std::lower_bound(asked.begin(), asked.end(), peer);
        // The size of asked stands for "not found", as no valid place can have that value.
        return it != asked.end() && *it == peer ? static_cast<size_t>(it - asked.begin()) : asked.size();
    };
    for (size_t from = 0; t && from < asked.size(); from += kRun) {
        const size_t n = std::min(kRun, asked.size() - from);
        sql::Params params;
        params.reserve(n);
        std::string marks;
        for (size_t i = 0; i < n; ++i) {
            params.emplace_back(std::string(asked[from + i]));
            marks += i ? ",?" : "?";
        }
        if (!t->query(
                "select * from " + sql::quoteName(t->name()) + " where jid in (" + marks + ") order by rowid",
                params)) {
            // After a failed batch all peers take the single lookup below, even those already
            // read.
            anyKnown = false;
            break;
        }
        std::fill(known.begin() + static_cast<std::ptrdiff_t>(from),
                  known.begin() + static_cast<std::ptrdiff_t>(from + n), 1);
        for (int i = 0; i < t->recordCount(); ++i) {
            sql::Record* row = t->getRecord(i);
            const size_t place = placeOf(Text(row, kSesPeer));
            // Rows come by rowid and the first one for a peer is kept. The record is copied
            // because the next query replaces the table's rows.
            if (place < asked.size() && !rows[place])
                rows[place] = std::make_unique<sql::Record>(*row);
        }
    }
    for (size_t i = 0; i < peers.size(); ++i) {
        const std::string& peer = peers[i].first;
        const size_t place = anyKnown && !peer.empty() ? placeOf(peer) : asked.size();
        if (!t || place == asked.size() || !known[place]) {
            // The callback is wrapped so that it still receives the entry's own index.
            ChangeSession(peer, peers[i].second, [&](CSessionStruct& session) { return change(i, session); });
            anyKnown = false;  // it may have written another peer's row
            continue;
        }
        sql::Record* stored = rows[place].get();
        CSessionStruct session;
        if (stored)
            ReadSession(stored, session);
        else
            session.conversation = peers[i].second;
        // Nothing was written, so the row read in advance stays valid if this peer comes again.
        if (!change(i, session))
            continue;
        // The callback moved the session to another conversation. That conversation's row may be
        // among those read in advance, so none of them is used any more.
        if (session.conversation.bare() != peer) {
            AddOrUpdateSession(&session);
            anyKnown = false;
            continue;
        }
        WriteOver(*t, stored, session);
        known[place] = 0;  // read again when the peer comes again
    }
}

// Changes an existing row only and never adds one. The sequences are not compared, so an older
// message can be written here.
bool CSessionsStore::UpdateSession(CSessionStruct* session) {
    if (!session)
        return false;
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t || !t->open(PeerIs(session->conversation.bare())))
        return false;
    sql::Record* stored = t->getTopRecord();
    if (!stored)
        return false;
    WriteSession(*session, *stored);
    return t->updateRecord(stored);
}

bool CSessionsStore::DeleteSession(const std::string& peer) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    return t && t->deleteRecords(PeerIs(peer));
}

// Gives a page of sessions, highest weight first and then latest time. A failed query and an empty
// page both give null.
std::unique_ptr<std::vector<std::shared_ptr<CSessionStruct>>> CSessionsStore::GetSessions(int offset,
                                                                                          int count) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t)
        return nullptr;
    std::string sql =
        "select * from " + sql::quoteName(t->name()) + " order by weight desc,time desc limit ?,?";
    VT_LOG_DEBUG("strSql = " << sql);
    // In SQLite "limit ?,?" takes the offset first: 20 and 10 give rows 21 to 30.
    if (!t->query(sql, {offset, count}) || t->recordCount() == 0)
        return nullptr;
    auto list = std::make_unique<std::vector<std::shared_ptr<CSessionStruct>>>();
    for (int i = 0; i < t->recordCount(); ++i) {
        auto s = std::make_shared<CSessionStruct>();
        ReadSession(t->getRecord(i), *s);
        list->push_back(s);
    }
    // Error messages show the stored message's current state and text (held: session, then message).
    for (auto& s : *list) {
        // Sessions of another kind, or without a sequence, are shown as stored.
        if (s->msgType != ConversationKind::Error || s->lastSequence <= 0)
            continue;
        std::unique_ptr<CMessageStruct> msg(
            m_messages.GetMessageByStanzaId(s->stanzaId, s->conversation.bare()));
        // If the message is gone, the session keeps its stored fields. The values copied below go
        // into the result only, not back to the table.
        if (!msg)
            continue;
        s->stanzaId = msg->stanzaId;
        s->sender = msg->sender;
        s->recipient = msg->recipient;
        s->state = msg->state;
        s->msgType = msg->msgType;
        s->contentType = msg->contentType;
        s->content = msg->content;
        s->time = msg->datetime;
    }
    return list;
}

std::shared_ptr<CSessionStruct> CSessionsStore::GetSession(const std::string& peer) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t || !t->open(PeerIs(peer)) || !t->getTopRecord())
        return nullptr;
    auto s = std::make_shared<CSessionStruct>();
    ReadSession(t->getTopRecord(), *s);
    return s;
}

// Finds a session by the stanza id in its row, not by any earlier message of the conversation.
std::unique_ptr<CSessionStruct> CSessionsStore::GetSessionByStanzaId(const std::string& stanzaId) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t || !t->open(sql::Condition::equals("stanzaid", stanzaId)) || !t->getTopRecord())
        return nullptr;
    auto s = std::make_unique<CSessionStruct>();
    ReadSession(t->getTopRecord(), *s);
    return s;
}

bool CSessionsStore::ClearSessionUnread(const std::string& peer) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t)
        return false;
    // Sets just these columns in one statement, so the draft, weight and last message stay. A peer
    // without a row gets none.
    return t->query("update " + sql::quoteName(t->name()) +
                        " set unreadcount='0', atfromjid='', natmsgseq='-1', msgstatus='1' where jid=?",
                    {peer});
}

// Gives 0 when no session has a positive weight, so the first pinned one gets 1.
int64_t CSessionsStore::GetMaxSessionWeight() {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t || !t->open("weight>0", "weight desc") || !t->getTopRecord())
        return 0;
    return Int(t->getTopRecord(), kSesWeight);
}

bool CSessionsStore::UpdateSessionColumns(const std::string& peer, bool pin) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t || !t->open(PeerIs(peer)) || !t->getTopRecord())
        return false;
    const sql::Value* w = t->getTopRecord()->getValue(kSesWeight);
    // The weight must be read before GetMaxSessionWeight runs, as that opens other rows in the
    // same table. Null becomes -1 and counts as not pinned.
    int64_t weight = w && !w->isNull() ? w->asInteger() : -1;
    const std::string update = "update " + sql::quoteName(t->name()) + " set weight=? where jid=?";
    // One above the highest puts the session on top of GetSessions: with weights 1 and 3 stored,
    // it gets 4.
    if (pin)
        return t->query(update, {GetMaxSessionWeight() + 1, peer});
    // Without a positive weight there is nothing to unpin, and that counts as success.
    if (weight > 0)
        return t->query(update, {0, peer});
    return true;
}

int64_t CSessionsStore::GetSessionTime(const std::string& peer) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t || !t->open(PeerIs(peer), "time") || !t->getTopRecord())
        return 0;
    return Int(t->getTopRecord(), kSesTime);
}

// Peers are saved one after the other, and one whose lookup fails is passed over.
void CSessionsStore::SaveDraft(const std::map<std::string, std::string>& drafts) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t)
        return;
    for (const auto& [peer, draft] : drafts) {
        if (!t->open(PeerIs(peer)))
            continue;
        if (sql::Record* row = t->getTopRecord()) {
            // Only the draft is set here, so an empty text clears it and the row stays.
            row->setString(kSesDraft, draft);
            t->updateRecord(row);
        } else if (!draft.empty()) {
            // A conversation without messages yet keeps its draft in a row of its own.
            CSessionStruct s;
            s.conversation = CJid(peer);
            s.unreadCount = 0;
            sql::Record fresh(t->fields());
            WriteSession(s, fresh);
            // Set after WriteSession, so this text is what the row ends up with.
            fresh.setString(kSesDraft, draft);
            t->addRecord(&fresh);
        }
    }
}
