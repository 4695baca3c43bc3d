/*
 * Stores chat rooms and their member lists in two tables, each with its own lock. Room records are
 * written whole, while a member list arrives either as a full replacement or as a set of changes,
 * told apart by the flag of its first entry. Members are stored under the bare jid, so lookups and
 * writes must both strip the resource.
 */
#include "Data/DataMgr.h"
#include "Rows.h"

using namespace datarows;

namespace {

// Cuts off the resource: "user/phone" becomes "user". Without a slash, find() returns npos and the
// whole string is kept.
std::string BareJid(const std::string& jid)
{
    return jid.substr(0, jid.find('/'));
}

}  // namespace

// Column 6 holds the spelling that AddOrUpdateMucRoom derives, and is not read back.
void CDataMgr::ReadMucRoomRecord(const sql::Record* row, stMUCRoomInfo& room)
{
    room.jid = Text(row, 1);
    room.name = Text(row, 2);
    room.type = static_cast<int>(Int(row, 3));
    room.subject = Text(row, 4);
    room.noticemode = static_cast<int>(Int(row, 5));
    room.membercount = static_cast<uint32_t>(Int(row, 7));
    room.avatar = Text(row, 8);
    room.orgid = Text(row, 9);
}

bool CDataMgr::AddOrUpdateMucRoom(const stMUCRoomInfo& room)
{
    // Taken from the name, or from the subject for a nameless room, and left empty if both are
    // empty. It is worked out before locking so the table is not held meanwhile.
    std::string spelling;
    if (!room.name.empty())
        getChsPhoneticize(room.name, spelling);
    else if (!room.subject.empty())
        getChsPhoneticize(room.subject, spelling);
    CAutoLock lock(m_lockMucRoom);
    if (!m_tbMucRoom)
        return false;
    sql::Record r(m_tbMucRoom->fields());
    r.setString(1, room.jid);
    r.setString(2, room.name);
    r.setInteger(3, room.type);
    r.setString(4, room.subject);
    r.setInteger(5, room.noticemode);
    r.setString(6, spelling);
    r.setInteger(7, room.membercount);
    r.setString(8, room.avatar);
    r.setString(9, room.orgid);
    return m_tbMucRoom->updateoraddRecord(&r, 1) != 0;
}

bool CDataMgr::DeleteMucRoom(const std::string& roomJid)
{
    CAutoLock lock(m_lockMucRoom);
    return m_tbMucRoom && m_tbMucRoom->deleteRecords(1, sql::Value(roomJid));
}

std::vector<std::shared_ptr<stMUCRoomInfo>>* CDataMgr::GetMucRooms()
{
    CAutoLock lock(m_lockMucRoom);
    if (!m_tbMucRoom || !m_tbMucRoom->open())
        return nullptr;
    auto* list = new std::vector<std::shared_ptr<stMUCRoomInfo>>;
    for (int i = 0; i < m_tbMucRoom->recordCount(); ++i) {
        auto room = std::make_shared<stMUCRoomInfo>();
        ReadMucRoomRecord(m_tbMucRoom->getRecord(i), *room);
        list->push_back(room);
    }
    return list;
}

// Changes a stored room only; for an unknown jid nothing is added and the caller is not told.
void CDataMgr::SetMucRoomNoticeMode(const std::string& roomJid, int mode)
{
    CAutoLock lock(m_lockMucRoom);
    if (!m_tbMucRoom || !m_tbMucRoom->open(sql::Condition::equals("jid", roomJid)))
        return;
    if (sql::Record* row = m_tbMucRoom->getTopRecord()) {
        row->setInteger(5, mode);
        m_tbMucRoom->updateRecord(row);
    }
}

bool CDataMgr::DeleteMucRoomMembers(const std::string& roomJid)
{
    CAutoLock lock(m_lockMucRoomMember);
    return m_tbMucRoomMember && m_tbMucRoomMember->deleteRecords(1, sql::Value(roomJid));
}

// A first flag of 0 marks a full list, so the old members are deleted before the new ones are
// added. Otherwise each entry is a change: flags 1 and 3 add or update, 2 deletes, and unknown
// flags are skipped. An empty list returns true and clears nothing.
bool CDataMgr::SetMucRoomMembers(const stMUCRoomMembers& list)
{
    {
        CAutoLock lock(m_lockMucRoomMember);
        if (!m_tbMucRoomMember)
            return false;
    }
    if (list.members.empty())
        return true;
    // Groups the deletion and the member writes that follow into one transaction.
    CTransaction transaction(*this);
    bool ok = true;
    if (list.members.front()->flag == 0)
        ok = DeleteMucRoomMembers(list.roomJid);
    // A member that fails does not stop the others; the result tells the caller to keep its change
    // tag, so the list is fetched again.
    for (const auto& member : list.members) {
        sql::Condition where =
            sql::Condition::equals("mucroomjid", list.roomJid).andEquals("memberjid", BareJid(member->jid));
        CAutoLock lock(m_lockMucRoomMember);
        if (!m_tbMucRoomMember)
            return false;
        switch (member->flag) {
        case 0:
        case 1:
        case 3: {
            if (!m_tbMucRoomMember->open(where)) {
                ok = false;
                break;
            }
            if (sql::Record* row = m_tbMucRoomMember->getTopRecord()) {
                row->setInteger(4, member->affiliation);
                // The update stands left of "&& ok" so that it still runs after an earlier member
                // has failed.
                ok = m_tbMucRoomMember->updateRecord(row) && ok;
            } else {
                sql::Record fresh(m_tbMucRoomMember->fields());
                fresh.setString(1, list.roomJid);
                fresh.setString(2, BareJid(member->jid));
                fresh.setInteger(4, member->affiliation);
                ok = m_tbMucRoomMember->addRecord(&fresh) && ok;
            }
            break;
        }
        case 2:
            ok = m_tbMucRoomMember->deleteRecords(where) && ok;
            break;
        default:
            break;
        }
    }
    // Commit comes first for the same reason: the members that succeeded are kept even when the
    // result is false.
    return transaction.Commit() && ok;
}

// Gives null for a room without stored members. The entries carry only the bare jid and the
// affiliation.
stMUCRoomMembers* CDataMgr::GetMucRoomMembers(const std::string& roomJid)
{
    CAutoLock lock(m_lockMucRoomMember);
    if (!m_tbMucRoomMember || !m_tbMucRoomMember->open(sql::Condition::equals("mucroomjid", roomJid)) ||
        !m_tbMucRoomMember->getTopRecord())
        return nullptr;
    auto* list = new stMUCRoomMembers;
    list->roomJid = roomJid;
    for (int i = 0; i < m_tbMucRoomMember->recordCount(); ++i) {
        const sql::Record* row = m_tbMucRoomMember->getRecord(i);
        auto m = std::make_shared<stMUCRoomMember>();
        m->jid = Text(row, 2);
        m->affiliation = static_cast<int>(Int(row, 4));
        list->members.push_back(m);
    }
    return list;
}
