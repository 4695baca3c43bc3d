// The rooms as the chat pages work with them: a room's member list and its mention count. The
// answers are posted to the window given. UI thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Records/RoomRecords.h"
#include "win/WinDef.h"

class IRoomService {
public:
    virtual ~IRoomService() = default;
    // Asks for the room's member list (full: the whole list); the answer is posted as 0x9009.
    // Returns the stored list, null when none is stored.
    virtual std::unique_ptr<stMUCRoomMembers> QueryRoomMembers(const std::string& roomJid, HWND hwnd,
                                                               bool full) = 0;
    // Asks for the used mention-everybody count of the room (its user part).
    virtual void QueryAtCount(const std::string& roomId, HWND hwnd) = 0;
    // The room's message reminder: mode 1 with a sound, 0 without.
    virtual void SetRoomNoticeFlag(const std::string& roomJid, int mode) = 0;
    // The administrators of the room's stored member list.
    virtual int RoomAdminCount(const std::string& roomJid) = 0;
    // Asks for the account's rooms (0x9008 to hwnd, to the main window when null); returns the
    // stored rooms, null when none.
    virtual std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>> QueryRooms(HWND /*hwnd*/) {
        return nullptr;
    }
};
