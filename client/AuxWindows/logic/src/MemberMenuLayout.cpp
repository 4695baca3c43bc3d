#include "AuxWindowsLogic/MemberMenuLayout.h"

#include "Records/RoomRecords.h"

stMemberMenuLayout LayoutMemberMenu(int roomKind, int ownRole, int memberRole, bool isMe, bool mayRemove,
                                    int adminCount) {
    stMemberMenuLayout l;
    l.removeMemEnabled = mayRemove && !isMe;
    l.sendMsgVisible = !isMe;
    if (roomKind == RoomType::Discussion || roomKind == RoomType::Organisation) {
        l.setAdminVisible = l.cancelAdminVisible = l.removeFromGroupVisible = false;
        l.height = 72;
        if (roomKind == RoomType::Organisation) {
            l.removeMemVisible = false;
            l.height -= kMenuRowHeight;
        }
    } else if (roomKind == RoomType::SelfBuilt) {
        l.removeMemVisible = false;
        if (ownRole == kRoleOwner && memberRole == kRoleAdmin) {
            l.setAdminVisible = false;
            l.height = 96;
        } else if (ownRole == kRoleOwner && memberRole == kRoleMember) {
            l.cancelAdminVisible = false;
            l.height = 96;
            if (adminCount == kMaxRoomAdmins)
                l.setAdminEnabled = false;
        } else if (ownRole == kRoleAdmin && memberRole == kRoleMember) {
            l.setAdminVisible = l.cancelAdminVisible = false;
            l.height = 72;
        } else {
            l.setAdminVisible = l.cancelAdminVisible = l.removeFromGroupVisible = false;
            l.height = 48;
        }
    } else {
        return l;
    }
    if (isMe)
        l.height -= kMenuRowHeight;
    return l;
}
