#include "service/SyncData.h"

#include <cstdlib>

#include "XmlText.h"

namespace vt::svc {
namespace {

const char kAnchorPrefix[] = "A";

// The version an anchor names; -1 for one this service never gave.
int64_t VersionOf(const std::string& anchor) {
    if (anchor.rfind(kAnchorPrefix, 0) != 0 || anchor.size() < 2)
        return -1;
    char* end = nullptr;
    long long v = std::strtoll(anchor.c_str() + 1, &end, 10);
    return *end == '\0' && v >= 0 ? v : -1;
}

}  // namespace

void SyncData::Table::Set(const std::string& key, Columns columns) {
    Row& row = rows[key];
    row.version = ++version;
    row.deleted = false;
    row.columns = std::move(columns);
}

void SyncData::Table::Remove(const std::string& key) {
    auto it = rows.find(key);
    if (it == rows.end())
        return;
    it->second.version = ++version;
    it->second.deleted = true;
    it->second.columns["flag"] = "2";
}

SyncAnswer SyncData::Table::Since(const std::string& anchor) const {
    SyncAnswer answer;
    answer.anchor = kAnchorPrefix + std::to_string(version);
    const int64_t from = VersionOf(anchor);
    answer.full = from < 0 || from > version;
    for (const auto& [key, row] : rows) {
        if (answer.full ? row.deleted : row.version <= from)
            continue;
        answer.rows.push_back(row.columns);
    }
    return answer;
}

// --- sessions

void SyncData::SetSession(const std::string& user, const std::string& jid, int64_t maxSequence, int status) {
    std::lock_guard lock(m_mu);
    m_sessions[user].Set(jid, {{"jid", jid},
                               {"flag", "0"},
                               {"maxsequence", std::to_string(maxSequence)},
                               {"status", std::to_string(status)}});
}

void SyncData::DeleteSession(const std::string& user, const std::string& jid) {
    std::lock_guard lock(m_mu);
    m_sessions[user].Remove(jid);
}

SyncAnswer SyncData::Sessions(const std::string& user, const std::string& anchor) {
    std::lock_guard lock(m_mu);
    return m_sessions[user].Since(anchor);
}

std::vector<std::string> SyncData::SessionEvents(const std::string& user) {
    std::lock_guard lock(m_mu);
    return m_sessionEvents[user];
}

void SyncData::AddSessionEvent(const std::string& user, const std::string& param) {
    std::lock_guard lock(m_mu);
    m_sessionEvents[user].push_back(param);
}

void SyncData::SetSessionRowsPerItem(size_t n) {
    std::lock_guard lock(m_mu);
    m_rowsPerItem = n ? n : 1;
}

size_t SyncData::SessionRowsPerItem() {
    std::lock_guard lock(m_mu);
    return m_rowsPerItem;
}

// --- contacts

void SyncData::SetPhoneContact(const std::string& user, const std::string& luid, const std::string& name,
                               const std::string& pyName, const std::string& pyjcName,
                               const std::vector<std::string>& mobiles) {
    std::string joined;
    for (const std::string& m : mobiles)
        joined += (joined.empty() ? "" : ",") + m;
    std::lock_guard lock(m_mu);
    m_contacts[{user, "0002"}].Set(luid, {{"luid", luid},
                                          {"name", name},
                                          {"py-name", pyName},
                                          {"pyjc-name", pyjcName},
                                          {"mobiles", joined},
                                          {"flag", "0"}});
}

void SyncData::SetFriend(const std::string& user, const std::string& jid, Columns columns) {
    std::lock_guard lock(m_mu);
    columns["jid"] = jid;
    columns.emplace("flag", "0");
    m_contacts[{user, "0003"}].Set(jid, std::move(columns));
}

void SyncData::RemoveContact(const std::string& user, const std::string& dataset, const std::string& key) {
    std::lock_guard lock(m_mu);
    m_contacts[{user, dataset}].Remove(key);
}

SyncAnswer SyncData::Contacts(const std::string& user, const std::string& dataset,
                              const std::string& anchor) {
    std::lock_guard lock(m_mu);
    return m_contacts[{user, dataset}].Since(anchor);
}

std::vector<ContactOp> SyncData::ContactOps() {
    std::lock_guard lock(m_mu);
    return m_contactOps;
}

void SyncData::AddContactOp(ContactOp op) {
    std::lock_guard lock(m_mu);
    if (op.action == "add" && !op.jid.empty()) {
        const std::string node = op.jid.substr(0, op.jid.find('@'));
        m_contacts[{op.user, "0003"}].Set(op.jid, {{"jid", op.jid}, {"profileid", node}, {"flag", "0"}});
    } else if (op.action == "delete" && !op.jid.empty()) {
        m_contacts[{op.user, "0003"}].Remove(op.jid);
    }
    m_contactOps.push_back(std::move(op));
}

void SyncData::SetFriendHeader(std::vector<std::string> header) {
    std::lock_guard lock(m_mu);
    m_friendHeader = std::move(header);
}

std::vector<std::string> SyncData::FriendHeader() {
    std::lock_guard lock(m_mu);
    return m_friendHeader;
}

// --- reliable notices

Notice SyncData::AddNotice(const std::string& sender, const std::string& orgid,
                           const std::vector<std::pair<std::string, std::string>>& users,
                           const std::string& subject, const std::string& details, const std::string& date) {
    std::lock_guard lock(m_mu);
    Notice n;
    n.id = "N" + std::to_string(m_notices.size() + 1);
    n.sender = sender;
    n.orgid = orgid;
    n.subject = subject;
    n.details = details;
    n.date = date;
    n.senderSequence = m_nextNoticeSequence[{sender, true}]++;
    m_lists[{sender, true}][n.senderSequence] = n.id;
    auto receive = [&](const std::string& key) {
        if (n.receivers.count(key))
            return;
        n.receivers[key] = false;
        const int64_t s = m_nextNoticeSequence[{key, false}]++;
        n.receiverSequence[key] = s;
        m_lists[{key, false}][s] = n.id;
    };
    for (const auto& [kind, key] : users) {
        auto dept = kind == "did" ? m_noticeDepts.find(key) : m_noticeDepts.end();
        if (dept != m_noticeDepts.end()) {
            for (const std::string& member : dept->second)
                receive(member);
        } else if (kind == "user") {
            receive(key);
        } else {
            n.otherReceivers.emplace_back(kind, key);
        }
    }
    m_notices[n.id] = n;
    return n;
}

bool SyncData::FindNotice(const std::string& id, Notice* out) {
    std::lock_guard lock(m_mu);
    auto it = m_notices.find(id);
    if (it == m_notices.end())
        return false;
    *out = it->second;
    return true;
}

bool SyncData::MarkNoticeRead(const std::string& id, const std::string& reader) {
    std::lock_guard lock(m_mu);
    auto it = m_notices.find(id);
    if (it == m_notices.end())
        return false;
    auto r = it->second.receivers.find(reader);
    if (r == it->second.receivers.end())
        return false;
    r->second = true;
    return true;
}

std::vector<std::pair<std::string, std::string>> SyncData::MarkNoticesRead(const std::string& reader) {
    std::lock_guard lock(m_mu);
    std::vector<std::pair<std::string, std::string>> read;
    for (auto& [id, notice] : m_notices) {
        auto r = notice.receivers.find(reader);
        if (r != notice.receivers.end() && !r->second) {
            r->second = true;
            read.emplace_back(id, notice.sender);
        }
    }
    return read;
}

void SyncData::SetNoticeDepartment(const std::string& deptId, std::vector<std::string> members) {
    std::lock_guard lock(m_mu);
    m_noticeDepts[deptId] = std::move(members);
}

void SyncData::WithholdNoticeConfirmations(bool withhold) {
    std::lock_guard<std::mutex> lock(m_mu);
    m_withholdConfirmations = withhold;
}

bool SyncData::NoticeConfirmationsWithheld() {
    std::lock_guard<std::mutex> lock(m_mu);
    return m_withholdConfirmations;
}

int SyncData::UnreadNotices(const std::string& user) {
    std::lock_guard lock(m_mu);
    int n = 0;
    for (const auto& [id, notice] : m_notices) {
        auto r = notice.receivers.find(user);
        n += r != notice.receivers.end() && !r->second;
    }
    return n;
}

std::string SyncData::NoticeXml(const Notice& n, int64_t sequence, bool withSender) {
    std::vector<std::pair<std::string, std::string>> attrs{
        {"id", n.id}, {"sequence", std::to_string(sequence)}, {"date", n.date}};
    if (withSender)
        attrs.push_back({"from", n.sender.substr(0, n.sender.find('@'))});
    return Element("notice", attrs, TextElement("subject", n.subject) + TextElement("details", n.details));
}

std::vector<std::string> SyncData::NoticeHistory(const std::string& user, bool sender,
                                                 const std::vector<std::pair<int64_t, int64_t>>& ranges) {
    std::lock_guard lock(m_mu);
    const auto& list = m_lists[{user, sender}];
    std::vector<std::string> out;
    auto add = [&](int64_t sequence, const std::string& id) {
        auto n = m_notices.find(id);
        if (n != m_notices.end())
            out.push_back(NoticeXml(n->second, sequence, !sender));
    };
    if (ranges.empty()) {
        int taken = 0;
        for (auto it = list.rbegin(); it != list.rend() && taken < 20; ++it, ++taken)
            add(it->first, it->second);
        return out;
    }
    for (auto [first, last] : ranges)
        for (auto it = list.lower_bound(first); it != list.end() && it->first <= last; ++it)
            add(it->first, it->second);
    return out;
}

void SyncData::SetNextNoticeSequence(const std::string& user, bool sender, int64_t next) {
    std::lock_guard lock(m_mu);
    m_nextNoticeSequence[{user, sender}] = next;
}

// --- assistant

void SyncData::SetAssistantConfig(std::string header, std::string row) {
    std::lock_guard lock(m_mu);
    m_assistantHeader = std::move(header);
    m_assistantRow = std::move(row);
}

std::pair<std::string, std::string> SyncData::AssistantConfig() {
    std::lock_guard lock(m_mu);
    return {m_assistantHeader, m_assistantRow};
}

}  // namespace vt::svc
