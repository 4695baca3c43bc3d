/*
 * Keeps the page's rooms by JID and, in a map of its own, their invite values, so replacing the
 * room list does not lose them.
 */
#include "RoomsLogic/RoomPage.h"

void CRoomTable::Replace(const std::vector<std::shared_ptr<stMUCRoomInfo>>& rooms) {
    m_rooms.clear();
    for (const auto& room : rooms)
        if (room)
            m_rooms[room->jid] = std::make_shared<stMUCRoomInfo>(*room);
}

std::shared_ptr<stMUCRoomInfo> CRoomTable::Find(const std::string& roomJid) const {
    auto it = m_rooms.find(roomJid);
    return it == m_rooms.end() ? nullptr : it->second;
}

std::vector<std::string> CRoomTable::Jids() const {
    std::vector<std::string> out;
    for (const auto& [jid, room] : m_rooms)
        out.push_back(jid);
    return out;
}

int CRoomTable::Invite(const std::string& roomJid) const {
    auto it = m_invites.find(roomJid);
    return it == m_invites.end() ? -1 : it->second;
}

void CRoomTable::SetInvite(const std::string& roomJid, int invite) {
    // A negative value means not known and must not overwrite an earlier answer.
    if (invite >= 0)
        m_invites[roomJid] = invite;
}
