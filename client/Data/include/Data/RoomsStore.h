// Group rooms (mucroom) and their members (mucroommember).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Data/TableDefinitions.h"
#include "Records/RoomRecords.h"
#include "Data/StoreTable.h"

class CRoomsStore {
public:
    explicit CRoomsStore(CPinyinLookup& pinyin) : m_pinyin(pinyin) {}

    void Open(sql::Database& account);
    void Release();

    bool AddOrUpdateMucRoom(const stMUCRoomInfo& room);
    bool DeleteMucRoom(const std::string& roomJid);
    std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>> GetMucRooms();
    void SetMucRoomNoticeMode(const std::string& roomJid, int mode);
    // True while the member table is there to write.
    bool HasMemberTable();
    // A full list (first flag 0) replaces the room's members; a change list adds, modifies and
    // deletes. A member the file refuses does not stop the others; true only when every member was
    // written. The caller holds the batch.
    bool WriteMucRoomMembers(const stMUCRoomMembers& list);
    std::unique_ptr<stMUCRoomMembers> GetMucRoomMembers(const std::string& roomJid);
    bool DeleteMucRoomMembers(const std::string& roomJid);

private:
    CPinyinLookup& m_pinyin;
    CStoreTable m_room{kRankRooms, "mucroom", definition_mucroom};
    CStoreTable m_member{kRankRoomMembers, "mucroommember", definition_mucroommember};
};
