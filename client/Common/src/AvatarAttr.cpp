#include "Common/AvatarAttr.h"

#include "Common/IClientCore.h"
#include "Common/MsgDefine.h"

std::string GetAvatarImageAttr(const stAvatarMember* member, bool withPresence) {
    std::string attr = "file='defaultAvatar.png' ";
    if (!member)
        return attr + " source='600,0,720,120'";
    IClientCore* core = GetClientCore();
    std::string local = core ? core->GetUserAvatarPath(member->avatarUrl) : std::string();
    if (local.empty()) {
        if (member->type == "1")
            attr = "file='childAvatar.png' ";
        switch (member->gender) {
        case 1: attr += " source='0,0,120,120'"; break;
        case 0: attr += " source='120,0,240,120'"; break;
        default: attr += " source='600,0,720,120'"; break;
        }
        if (!member->avatarUrl.empty() && core) {
            stAvatarRequest request;
            request.ownerKey = member->jid == "sec.z" ? "sec.z" : std::to_string(member->profileId);
            request.avatarUrl = member->avatarUrl;
            request.msg = MSG_UPDATEAVATAR;
            core->DownloadAvatar(request);
        }
    } else {
        attr = "file='" + local + "'";
    }
    attr += " corner='2,2,2,2'";
    if (withPresence && member->type != "1") {
        bool available = false;
        if (!core || !core->GetPresence(std::to_string(member->profileId), &available) || !available)
            attr += " fade='102'";
    }
    return attr;
}

std::string GetMucRoomAvatarImageAttr(const stAvatarRoom* room) {
    std::string attr = "file='MUCRoomAvatar.png' ";
    if (!room)
        return attr + " source='90,0,180,90'";
    IClientCore* core = GetClientCore();
    std::string local = core ? core->GetUserAvatarPath(room->avatarUrl) : std::string();
    if (!local.empty()) {
        attr = "file='" + local + "'";
    } else {
        attr += room->type == 1 || room->type == 2 ? " source='0,0,90,90'" : " source='90,0,180,90'";
        if (!room->avatarUrl.empty() && core) {
            stAvatarRequest request;
            request.ownerKey = room->jid;
            request.avatarUrl = room->avatarUrl;
            request.msg = MSG_ROOM_AVATAR_LOADED;
            core->DownloadAvatar(request);
        }
    }
    return attr + " corner='2,2,2,2'";
}
