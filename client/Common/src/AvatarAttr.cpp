#include "Common/AvatarAttr.h"

#include "Common/IClientCore.h"
#include "Common/MsgDefine.h"

namespace {
// The room types (the records' RoomType) whose avatar is the group picture's first half.
constexpr int kOrganisationRoom = 1;
constexpr int kSelfBuiltRoom = 2;
}  // namespace

std::string GetAvatarImageAttr(IAvatarFiles* files, const stAvatarMember* member, bool withPresence) {
    std::string attr = "file='defaultAvatar.png' ";
    if (!member)
        return attr + " source='600,0,720,120'";
    std::string local = files ? files->GetUserAvatarPath(member->avatarUrl) : std::string();
    if (local.empty()) {
        if (member->type == "1")
            attr = "file='childAvatar.png' ";
        switch (member->gender) {
        case 1: attr += " source='0,0,120,120'"; break;
        case 0: attr += " source='120,0,240,120'"; break;
        default: attr += " source='600,0,720,120'"; break;
        }
        if (!member->avatarUrl.empty() && files) {
            stAvatarRequest request;
            request.ownerKey = member->jid == "sec.z" ? "sec.z" : std::to_string(member->profileId);
            request.avatarUrl = member->avatarUrl;
            request.msg = MSG_UPDATEAVATAR;
            files->DownloadAvatar(request);
        }
    } else {
        attr = "file='" + local + "'";
    }
    attr += " corner='2,2,2,2'";
    if (withPresence && member->type != "1") {
        bool available = false;
        if (!files || !files->GetPresence(std::to_string(member->profileId), &available) || !available)
            attr += " fade='102'";
    }
    return attr;
}

std::string GetMucRoomAvatarImageAttr(IAvatarFiles* files, const stAvatarRoom* room) {
    std::string attr = "file='MUCRoomAvatar.png' ";
    if (!room)
        return attr + " source='90,0,180,90'";
    std::string local = files ? files->GetUserAvatarPath(room->avatarUrl) : std::string();
    if (!local.empty()) {
        attr = "file='" + local + "'";
    } else {
        attr += room->type == kOrganisationRoom || room->type == kSelfBuiltRoom ? " source='0,0,90,90'"
                                                                                : " source='90,0,180,90'";
        if (!room->avatarUrl.empty() && files) {
            stAvatarRequest request;
            request.ownerKey = room->jid;
            request.avatarUrl = room->avatarUrl;
            request.msg = MSG_ROOM_AVATAR_LOADED;
            files->DownloadAvatar(request);
        }
    }
    return attr + " corner='2,2,2,2'";
}
