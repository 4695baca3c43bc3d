/*
 * Keeps the member_profile table, which holds members, their detailed profiles and the profiles of
 * friends. Public methods take the table's lock and keep it from look-up to write, so that no
 * other writer can add the same profile in between. Writers fill in a missing phoneticize text
 * from the name, in the caller's object too.
 */
#include "Data/MembersStore.h"

#include <algorithm>

#include "LogFile/LogLine.h"
#include "Rows.h"

using namespace datarows;

std::shared_ptr<sql::Table> CMembersStore::Table() {
    CAutoLock lock(m_table.Lock());
    return m_table.Shared();
}

bool CMembersStore::AddMemberInfo(stMemberInfo& info) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t) {
        VT_LOG_ERROR("m_tbMembers == nullptr");
        return false;
    }
    sql::Record fresh(t->fields());
    // Passing true for stored makes the private overload look the profile up first, as nothing is
    // known about it here.
    return AddMemberInfo(*t, info, true, fresh);
}

bool CMembersStore::AddMemberInfos(const std::vector<std::shared_ptr<stMemberInfo>>& members,
                                   const std::function<bool()>& stopping) {
    // One row serves the whole list. It lives outside the callback so that its storage is reused
    // from one member to the next.
    CListRow row;
    return WriteListInRuns(
        m_table, "profileid", members, [](const stMemberInfo& info) { return info.profileid; },
        [](const stMemberInfo&) { return false; }, stopping,
        [this, &row](sql::Table& t, stMemberInfo& info, bool known) {
            // The known flag goes through as stored: a profile known to be absent is added without
            // a query of its own.
            return AddMemberInfo(t, info, known, row.Fresh(t));
        });
}

// stored false: the caller knows the table has no row of the profile (under this lock).
bool CMembersStore::AddMemberInfo(sql::Table& t, stMemberInfo& info, bool stored, sql::Record& fresh) {
    // A failed look-up must not pass for an absent row, or a second row could be added for the
    // same profile.
    if (stored && !t.openBy(kProfileId, sql::Value(info.profileid)))
        return false;
    // A true stored only means that a row is possible; the look-up decides. For profile 42 a found
    // row is updated, while no row leads to an add, just as stored false does.
    sql::Record* row = stored ? t.getTopRecord() : nullptr;
    const bool exists = row != nullptr;
    if (!exists) {
        row = &fresh;
        // Only a new row needs its key set; an existing one was found by it.
        row->setInteger(kProfileId, info.profileid);
    }
    if (info.phoneticize.empty())
        Phoneticize(m_pinyin, info.name, info.phoneticize);
    WriteMemberInfo(info, *row);
    return exists ? t.updateRecord(row) : t.addRecord(row);
}

// Builds the row anew from info and does not edit the stored one, so a value that must survive has
// to be carried over by hand.
bool CMembersStore::AddOrUpdateMemberProfile(stMemberDetailInfo& info) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t || !t->openBy(kProfileId, sql::Value(info.profileid)))
        return false;
    std::string keptEduId;
    const sql::Record* stored = t->getTopRecord();
    if (stored)
        keptEduId = Text(stored, kEduId);
    if (info.phoneticize.empty())
        Phoneticize(m_pinyin, info.name, info.phoneticize);
    sql::Record r(t->fields());
    WriteMemberProfile(info, r);
    // Done after WriteMemberProfile so that the stored value wins: with 17 in the table, 17 stays
    // whatever info brings. An empty stored value leaves the row as written.
    if (!keptEduId.empty())
        r.setInteger(kEduId, sql::Value(keptEduId).asInteger());  // a profile keeps its eduId
    // The look-up already told there is no row to update (only this store writes the table, under
    // its lock).
    if (!stored)
        return t->addRecord(&r);
    return t->updateoraddRecord(&r, kProfileId) != 0;
}

std::unique_ptr<stMemberInfo> CMembersStore::GetMemberProfileByJid(const std::string& jid) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t || !t->open(sql::Condition::equals("jid", jid)))
        return nullptr;
    const sql::Record* r = t->getTopRecord();
    if (!r)
        return nullptr;
    // Copies the member into an object that the caller alone owns.
    return std::make_unique<stMemberInfo>(*MemberByJidFromRow(r));
}

// The caller supplies the condition, for example a profile id or a mobile number from
// CDataMgr::GetMemberInfo. Only the first matching row is used.
std::shared_ptr<stMemberDetailInfo> CMembersStore::GetMemberDetail(const sql::Condition& where) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t || !t->open(where))
        return nullptr;
    const sql::Record* r = t->getTopRecord();
    return r ? MemberDetailFromRow(r) : nullptr;
}

// An empty table gives an empty list here; null means that the table could not be read.
std::unique_ptr<std::vector<std::shared_ptr<stMemberInfo>>> CMembersStore::GetAllMemberProfiles() {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t || !t->open())
        return nullptr;
    auto list = std::make_unique<std::vector<std::shared_ptr<stMemberInfo>>>();
    list->reserve(static_cast<size_t>(t->recordCount()));
    for (int i = 0; i < t->recordCount(); ++i)
        list->push_back(MemberFromRow(t->getRecord(i)));
    return list;
}

void CMembersStore::ReadMembers(const std::vector<int64_t>& profileIds,
                                std::map<int64_t, std::shared_ptr<stMemberInfo>>& members) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t || !t->open(InIds("profileid", profileIds)))
        return;
    for (int i = 0; i < t->recordCount(); ++i) {
        auto m = MemberFromRow(t->getRecord(i));
        // Ids without a row get no entry, so callers must not expect one for every id they pass.
        // An entry already under the same id is replaced.
        members[m->profileid] = m;
    }
}

void CMembersStore::CollectProfileIds(std::vector<int64_t> among, std::set<int64_t>& stored) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (t)
        t->idsAmong(kProfileId, std::move(among), stored);
}

// Looks up by profile id, not by jid, so a friend who is already stored as a member shares that
// member's row.
bool CMembersStore::WriteFriendProfile(stFriendInfo& info) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t || !t->openBy(kProfileId, sql::Value(info.profileid)))
        return false;
    if (info.phoneticize.empty())
        Phoneticize(m_pinyin, info.name, info.phoneticize);
    sql::Record fresh(t->fields());
    sql::Record* row = t->getTopRecord();
    const bool exists = row != nullptr;
    if (!exists)
        row = &fresh;
    // The namespace is required because this method has the same name and hides the free function.
    // The second argument tells it that the row is new.
    datarows::WriteFriendProfile(info, !exists, *row);
    return exists ? t->updateRecord(row) : t->addRecord(row);
}

void CMembersStore::ReadFriendProfile(stFriendInfo& info) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    // The column list and datarows::ReadFriendProfile must be changed together, as that function
    // reads the rows of this select and not whole table rows.
    if (!t || !t->query("select profileid,avatar,name,gender,mobile,phoneticize,type from " +
                            sql::quoteName(t->name()) + " where jid=?",
                        {info.jid}))
        return;
    // Without a match info stays as it came, so CFriendsStore::GetFriends still lists a friend who
    // has only a jid.
    for (int k = 0; k < t->recordCount(); ++k)
        datarows::ReadFriendProfile(t->getRecord(k), info);
}
