// Group-room records of the room manager, as the store reads and writes them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stMUCRoomInfo {
    std::string jid;
    std::string name;
    std::string avatar;
    std::string subject;
    int noticemode = 1;
    int type = 0;
    uint32_t membercount = 0;
    std::string orgid;
};

struct stMUCRoomMember {
    std::string jid;      // may carry a resource; stored bare
    int flag = 0;         // 0 plain entry, 1 added, 2 deleted, 3 modified
    int affiliation = 0;  // 2 member, 3 owner, 4 admin, 0 otherwise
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
