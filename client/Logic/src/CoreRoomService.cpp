/*
 * Serves room calls by forwarding them to the CMUCRoomMgr that the core's managers hold at that
 * moment. The shared_ptr taken for a call keeps the manager alive until the call ends. Without a
 * manager, actions do nothing and queries give null, 0 or false. The member search is the
 * exception: it reads the store and needs no manager.
 */
#include "Logic/CoreServices.h"

#include "Data/DataMgr.h"
#include "Logic/MUCRoomMgr.h"
#include "Logic/NimbrelPCClient.h"

std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>> CCoreRoomService::QueryRooms(HWND hwnd) {
    std::shared_ptr<CMUCRoomMgr> rooms = m_core.Managers().GetMUCRoomMgr();
    // Null is a possible answer, so a caller tests it before reading the list.
    return rooms ? rooms->QueryRooms(hwnd) : nullptr;
}

std::unique_ptr<stMUCRoomMembers> CCoreRoomService::QueryRoomMembers(const std::string& roomJid, HWND hwnd,
                                                                     bool full) {
    std::shared_ptr<CMUCRoomMgr> rooms = m_core.Managers().GetMUCRoomMgr();
    return rooms ? rooms->QueryRoomMembers(roomJid, hwnd, full) : nullptr;
}

void CCoreRoomService::QueryAtCount(const std::string& roomId, HWND hwnd) {
    if (std::shared_ptr<CMUCRoomMgr> rooms = m_core.Managers().GetMUCRoomMgr())
        rooms->QueryAtCount(roomId, hwnd);
}

void CCoreRoomService::SetRoomNoticeFlag(const std::string& roomJid, int mode) {
    // Any mode but 0 switches the flag on: 1 and 2 both become true.
    if (std::shared_ptr<CMUCRoomMgr> rooms = m_core.Managers().GetMUCRoomMgr())
        rooms->SetRoomNoticeFlag(roomJid, mode != 0);
}

int CCoreRoomService::RoomAdminCount(const std::string& roomJid) {
    std::shared_ptr<CMUCRoomMgr> rooms = m_core.Managers().GetMUCRoomMgr();
    // 0 can also mean that there is no manager, so it does not prove that the room has no admins.
    return rooms ? rooms->StoredAdminCount(roomJid) : 0;
}

namespace {

// Runs call at once on the manager, or not at all. The lambdas below capture their parameters by
// reference, which works only because call is never kept for later.
template <typename Call>
void WithRooms(CNimbrelPCClient& core, Call call) {
    if (std::shared_ptr<CMUCRoomMgr> rooms = core.Managers().GetMUCRoomMgr())
        call(*rooms);
}

}  // namespace

void CCoreRoomService::QueryRoomConfig(const std::string& roomJid, HWND hwnd) {
    WithRooms(m_core, [&](CMUCRoomMgr& r) { r.QueryRoomConfig(roomJid, hwnd); });
}

void CCoreRoomService::SetRoomConfigField(const std::string& roomJid, const std::string& field,
                                          const std::string& value) {
    WithRooms(m_core, [&](CMUCRoomMgr& r) { r.SetRoomConfigField(roomJid, field, value); });
}

void CCoreRoomService::SetRoomSubject(const std::string& roomJid, const std::string& name) {
    WithRooms(m_core, [&](CMUCRoomMgr& r) { r.SetRoomSubject(roomJid, name); });
}

void CCoreRoomService::CreateRoom(const std::vector<std::string>& memberJids, const std::string& name,
                                  int createType, bool needAudit) {
    WithRooms(m_core, [&](CMUCRoomMgr& r) { r.CreateRoom(memberJids, name, createType, needAudit); });
}

void CCoreRoomService::AddMembers(const std::vector<std::string>& memberJids, const std::string& roomJid) {
    WithRooms(m_core, [&](CMUCRoomMgr& r) { r.ManageMembers(memberJids, roomJid); });
}

void CCoreRoomService::JoinRoom(const std::string& ownBareJid, const std::string& roomJid) {
    // The user's own JID goes as a list of one member, through a different manager method than the
    // one AddMembers uses.
    WithRooms(m_core, [&](CMUCRoomMgr& r) { r.ManageMembersOp2({ownBareJid}, roomJid); });
}

void CCoreRoomService::RemoveMember(const std::string& roomJid, const std::string& memberJid) {
    WithRooms(m_core, [&](CMUCRoomMgr& r) { r.RemoveMember(roomJid, memberJid); });
}

void CCoreRoomService::SetAdmins(const std::string& roomJid,
                                 const std::vector<std::pair<std::string, bool>>& changes) {
    WithRooms(m_core, [&](CMUCRoomMgr& r) { r.SetAdmin(roomJid, changes); });
}

void CCoreRoomService::TransferOwner(HWND hwnd, const std::string& roomJid, const std::string& newOwnerJid) {
    WithRooms(m_core, [&](CMUCRoomMgr& r) { r.TransferOwner(hwnd, roomJid, newOwnerJid, 0); });
}

bool CCoreRoomService::QuitRoom(const std::string& roomJid) {
    std::shared_ptr<CMUCRoomMgr> rooms = m_core.Managers().GetMUCRoomMgr();
    // Unlike the other changes to a room, this one reports back; false covers a missing manager as
    // well.
    return rooms && rooms->QuitRoom(roomJid);
}

void CCoreRoomService::DestroyRoom(const std::string& roomJid) {
    WithRooms(m_core, [&](CMUCRoomMgr& r) { r.DestroyRoom(roomJid); });
}

std::vector<stRoomMemberMatch> CCoreRoomService::SearchRoomMembers(const std::string& roomJid,
                                                                   const std::string& text) {
    std::vector<stRoomMemberMatch> out;
    // A null result of the store ends as an empty list, so callers have no pointer to test. The
    // matches keep the order the store gave them.
    if (auto found = m_core.Store().Search().SearchMucRoomMembers(roomJid, text))
        for (const auto& [id, name, phonetic] : *found)
            out.push_back({id, name, phonetic});
    return out;
}
