// Group-room records of the room manager, as the store reads and writes them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Records/SyncFlag.h"

// What a room is.
namespace RoomType {
constexpr int Discussion = 0;
constexpr int Organisation = 1;
constexpr int SelfBuilt = 2;  // a self-built group
}  // namespace RoomType

struct stMUCRoomInfo {
    std::string jid;
    std::string name;
    std::string avatar;
    std::string subject;
    int noticemode = 1;
    int type = RoomType::Discussion;
    uint32_t membercount = 0;
    std::string orgid;
};

// A member's affiliation in a room.
namespace RoomRole {
constexpr int None = 0;
constexpr int Outcast = 1;
constexpr int Member = 2;
constexpr int Owner = 3;
constexpr int Admin = 4;
}  // namespace RoomRole

struct stMUCRoomMember {
    std::string jid;  // may carry a resource; stored bare
    int flag = SyncFlag::Plain;
    int affiliation = RoomRole::None;
};

struct stMUCRoomMembers {
    std::vector<std::shared_ptr<stMUCRoomMember>> members;
    std::string roomJid;
};

// A room's configuration as the room service reports it. A text field that did not change holds
// "info_not_change", an integer field -1.
struct stMUCRoomConfig {
    std::string roomJid;
    std::string avatar;
    std::string subject;
    int invite = -1;
    int privacy = -1;
    int needaudit = -1;
};

// What the settings window of a room opens with: the configuration's fields, then what the
// opener knows of the room. invite here: 1 only the owner and administrators may invite (the
// inverse of the configuration's invite, where 1 lets everybody invite), other values everybody,
// -1 unset.
struct stMUCAttr : stMUCRoomConfig {
    std::string name;  // the room's name, its subject when it has none
    int notice = 0;    // 1: the reminder of new messages is on
    int roomType = RoomType::Discussion;
    bool mayManage = false;
};

// A stored member of a room whose name or phonetic name matched a search.
struct stRoomMemberMatch {
    std::string profileId;
    std::string name;
    std::string phonetic;
};
