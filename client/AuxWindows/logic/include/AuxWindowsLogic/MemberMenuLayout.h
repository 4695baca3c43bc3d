// What the group-member menu shows for a member of a room.
#pragma once

// Roles of a room member.
inline constexpr int kRoleMember = 2;
inline constexpr int kRoleOwner = 3;
inline constexpr int kRoleAdmin = 4;
inline constexpr int kMaxRoomAdmins = 5;
inline constexpr int kMemberMenuWidth = 100;
inline constexpr int kMenuRowHeight = 24;

struct stMemberMenuLayout {
    bool removeMemEnabled = false;
    bool sendMsgVisible = true;
    bool removeMemVisible = true;
    bool setAdminVisible = true;
    bool setAdminEnabled = true;  // false (with a grey label) when the room has its 5 administrators
    bool cancelAdminVisible = true;
    bool removeFromGroupVisible = true;
    int height = -1;  // -1: the window keeps the skin's size
};

// roomKind: a RoomType; other kinds keep the skin's layout.
stMemberMenuLayout LayoutMemberMenu(int roomKind, int ownRole, int memberRole, bool isMe, bool mayRemove,
                                    int adminCount);
