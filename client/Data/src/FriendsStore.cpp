/*
 * Keeps the jids of the friends in its own table, while their names, avatars and other details
 * live in member_profile and go through the members store. Where both locks are held, the friends
 * lock is taken first.
 */
#include "Data/FriendsStore.h"

#include "Data/MembersStore.h"
#include "Rows.h"

using namespace datarows;

bool CFriendsStore::AddOrUpdateFriend(stFriendInfo* info) {
    if (!info)
        return false;
    bool friendWritten = false;
    {
        // The block ends this lock before the profile is written under the lock of the members
        // table.
        CAutoLock lock(m_table.Lock());
        sql::Table* t = m_table.Get();
        if (!t)
            return false;
        sql::Record r(t->fields());
        r.setString(kFriendJid, info->jid);
        friendWritten = t->updateoraddRecord(&r, kFriendJid) > 0;
    }
    // Tried even when the friend row was not written; success needs both.
    bool profileWritten = m_members.WriteFriendProfile(*info);
    return friendWritten && profileWritten;
}

bool CFriendsStore::DeleteFriend(const std::string& jid) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    return t && t->deleteRecords(kFriendJid, sql::Value(jid));
}

std::unique_ptr<std::vector<std::shared_ptr<stFriendInfo>>> CFriendsStore::GetFriends() {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    // Null stands for a failed read and for a list without friends alike.
    if (!t || !t->open() || !t->getTopRecord())
        return nullptr;
    auto list = std::make_unique<std::vector<std::shared_ptr<stFriendInfo>>>();
    for (int i = 0; i < t->recordCount(); ++i) {
        const sql::Record* row = t->getRecord(i);
        if (!row)
            continue;
        auto f = std::make_shared<stFriendInfo>();
        f->jid = Text(row, kFriendJid);
        m_members.ReadFriendProfile(*f);  // held: friends, then member_profile
        list->push_back(f);
    }
    return list;
}

bool CFriendsStore::ClearFriends() {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    return t && t->truncate();
}
