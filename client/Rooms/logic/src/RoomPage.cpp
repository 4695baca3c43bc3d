/*
 * Derives what the room page shows from the room's type, its member count and the account's role.
 * OwnRole finds the role in the member list, and MayManage and MayRemove turn it into permissions
 * that the controls, member marks and settings record build on. The functions keep no state, so
 * they have to be asked again after a role or type changes.
 */
#include "RoomsLogic/RoomPage.h"

namespace {

constexpr char kNotChanged[] = "info_not_change";

// Without a slash find returns npos and substr keeps the whole text, so a JID that is already bare
// passes unchanged.
std::string BareOf(const std::string& jid) { return jid.substr(0, jid.find('/')); }

}  // namespace

std::string RoomQrText(const std::string& roomJid) { return "VTGroup" + roomJid; }

stRoomQr RoomQrOf(int roomType, unsigned memberCount) {
    stRoomQr qr;
    if (roomType == RoomType::Organisation)
        return qr;
    qr.shown = true;
    qr.covered = roomType == RoomType::Discussion && memberCount >= kQrCoverMembers;
    qr.tipPage = roomType == RoomType::SelfBuilt ? 1 : 0;
    return qr;
}

int OwnRole(const stMUCRoomMembers& members, const std::string& ownBareJid) {
    const std::string own = BareOf(ownBareJid);
    // Both sides are compared without their resource; null entries are skipped and the first match
    // decides.
    for (const auto& m : members.members)
        if (m && BareOf(m->jid) == own)
            return m->affiliation;
    return RoomRole::None;
}

bool MayManage(int roomType, int ownRole) {
    return roomType != RoomType::Organisation && (ownRole == RoomRole::Owner || ownRole == RoomRole::Admin);
}

bool MayRemove(int memberRole, int ownRole) {
    return memberRole == RoomRole::Member || (memberRole == RoomRole::Admin && ownRole == RoomRole::Owner);
}

stRoomControls RoomControlsOf(int roomType, int ownRole, int barPage) {
    stRoomControls c;
    c.mayManage = MayManage(roomType, ownRole);
    const bool owner = ownRole == RoomRole::Owner;
    if (roomType == RoomType::Discussion)
        c.actionPage = 1;
    else if (roomType == RoomType::SelfBuilt)
        c.actionPage = owner ? 2 : 3;
    // Only the owner of a self-built group gets 3; an administrator there gets 4, like everybody
    // in the other room types.
    c.completeTag = roomType == RoomType::SelfBuilt && owner ? 3 : 4;
    if (roomType == RoomType::SelfBuilt) {
        c.buttonsShown = true;
        // While the bar shows page 1, buttonsPage stays -1, so a refresh in the middle of remove
        // mode does not switch the page away.
        if (barPage != 1)
            c.buttonsPage = owner ? 3 : ownRole == RoomRole::Admin ? 4 : 5;
        c.auditSettings = c.managerSettings = c.mayManage;
        c.shareShown = true;
    } else {
        c.buttonsShown = c.mayManage;
        c.discussionSettings = c.managerSettings = c.mayManage;
    }
    return c;
}

int MemberMarkPage(int roomType, int memberRole, int ownRole, bool removing) {
    int page = 0;
    if (roomType == RoomType::SelfBuilt && memberRole == RoomRole::Owner)
        page = 4;
    else if (roomType == RoomType::SelfBuilt && memberRole == RoomRole::Admin)
        page = 5;
    // Runs after the role marks because it overrides them: an administrator's row goes from 5 to 1
    // for the owner, but stays 5 for another administrator.
    if (removing && MayManage(roomType, ownRole) && MayRemove(memberRole, ownRole))
        page = 1;
    return page;
}

stMUCAttr SettingsAttrOf(const stMUCRoomInfo& room, const std::string& avatar, int inviteConfig,
                         int ownRole) {
    stMUCAttr attr;
    attr.roomJid = room.jid;
    attr.avatar = avatar;
    attr.subject = room.subject;
    // The record counts the other way round from the configuration: 1 becomes 0, 0 becomes 1, and
    // negative stays -1 for not known.
    attr.invite = inviteConfig < 0 ? -1 : inviteConfig == 0 ? 1 : 0;
    attr.name = room.name.empty() ? room.subject : room.name;
    attr.notice = room.noticemode != 0 ? 1 : 0;
    attr.roomType = room.type;
    attr.mayManage = MayManage(room.type, ownRole);
    return attr;
}

stRoomConfigChange RoomConfigChangeOf(const stMUCRoomConfig& config) {
    stRoomConfigChange c;
    c.subject = config.subject != kNotChanged;
    c.avatar = config.avatar != kNotChanged;
    c.invite = config.invite != -1;
    c.privacy = config.privacy != -1;
    return c;
}
