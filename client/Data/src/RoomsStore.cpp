#include "Data/RoomsStore.h"

#include "Rows.h"

using namespace datarows;

namespace {

std::string BareJid(const std::string& jid) { return jid.substr(0, jid.find('/')); }

}  // namespace

void CRoomsStore::Open(sql::Database& account) {
    m_room.Open(account);
    m_member.Open(account);
}

void CRoomsStore::Release() {
    m_room.Release();
    m_member.Release();
}

bool CRoomsStore::AddOrUpdateMucRoom(const stMUCRoomInfo& room) {
    std::string spelling;
    if (!room.name.empty())
        Phoneticize(m_pinyin, room.name, spelling);
    else if (!room.subject.empty())
        Phoneticize(m_pinyin, room.subject, spelling);
    CAutoLock lock(m_room.Lock());
    sql::Table* t = m_room.Get();
    if (!t)
        return false;
    sql::Record r(t->fields());
    WriteRoom(room, spelling, r);
    return t->updateoraddRecord(&r, 1) != 0;
}

bool CRoomsStore::DeleteMucRoom(const std::string& roomJid) {
    CAutoLock lock(m_room.Lock());
    sql::Table* t = m_room.Get();
    return t && t->deleteRecords(1, sql::Value(roomJid));
}

std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>> CRoomsStore::GetMucRooms() {
    CAutoLock lock(m_room.Lock());
    sql::Table* t = m_room.Get();
    if (!t || !t->open())
        return nullptr;
    auto list = std::make_unique<std::vector<std::shared_ptr<stMUCRoomInfo>>>();
    for (int i = 0; i < t->recordCount(); ++i) {
        auto room = std::make_shared<stMUCRoomInfo>();
        ReadRoom(t->getRecord(i), *room);
        list->push_back(room);
    }
    return list;
}

void CRoomsStore::SetMucRoomNoticeMode(const std::string& roomJid, int mode) {
    CAutoLock lock(m_room.Lock());
    sql::Table* t = m_room.Get();
    if (!t || !t->open(sql::Condition::equals("jid", roomJid)))
        return;
    if (sql::Record* row = t->getTopRecord()) {
        row->setInteger(kRoomNoticeMode, mode);
        t->updateRecord(row);
    }
}

bool CRoomsStore::HasMemberTable() {
    CAutoLock lock(m_member.Lock());
    return m_member.Get() != nullptr;
}

bool CRoomsStore::DeleteMucRoomMembers(const std::string& roomJid) {
    CAutoLock lock(m_member.Lock());
    sql::Table* t = m_member.Get();
    return t && t->deleteRecords(1, sql::Value(roomJid));
}

bool CRoomsStore::WriteMucRoomMembers(const stMUCRoomMembers& list) {
    bool ok = true;
    if (list.members.front()->flag == SyncFlag::Plain)
        ok = DeleteMucRoomMembers(list.roomJid);
    // A member that fails does not stop the others; the result tells the caller to keep its change
    // tag, so the list is fetched again.
    for (const auto& member : list.members) {
        sql::Condition where =
            sql::Condition::equals("mucroomjid", list.roomJid).andEquals("memberjid", BareJid(member->jid));
        CAutoLock lock(m_member.Lock());
        sql::Table* t = m_member.Get();
        if (!t)
            return false;
        switch (member->flag) {
        case SyncFlag::Plain:
        case SyncFlag::Added:
        case SyncFlag::Modified: {
            if (!t->open(where)) {
                ok = false;
                break;
            }
            if (sql::Record* row = t->getTopRecord()) {
                row->setInteger(kRoomMemberAffiliation, member->affiliation);
                ok = t->updateRecord(row) && ok;
            } else {
                sql::Record fresh(t->fields());
                WriteRoomMember(list.roomJid, BareJid(member->jid), member->affiliation, fresh);
                ok = t->addRecord(&fresh) && ok;
            }
            break;
        }
        case SyncFlag::Removed: ok = t->deleteRecords(where) && ok; break;
        default: break;
        }
    }
    return ok;
}

std::unique_ptr<stMUCRoomMembers> CRoomsStore::GetMucRoomMembers(const std::string& roomJid) {
    CAutoLock lock(m_member.Lock());
    sql::Table* t = m_member.Get();
    if (!t || !t->open(sql::Condition::equals("mucroomjid", roomJid)) || !t->getTopRecord())
        return nullptr;
    auto list = std::make_unique<stMUCRoomMembers>();
    list->roomJid = roomJid;
    for (int i = 0; i < t->recordCount(); ++i)
        list->members.push_back(RoomMemberFromRow(t->getRecord(i)));
    return list;
}
