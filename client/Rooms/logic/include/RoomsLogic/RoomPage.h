// What the room page of the main window shows of a room: the QR code, the controls the own role allows, the
// members' marks, the record the settings window opens with. Any thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/ClientText.h"  // RoomDepartmentId
#include "Records/RoomRecords.h"

// From this many members a discussion group's QR code is covered.
constexpr unsigned kQrCoverMembers = 50;

// The QR text of a room.
std::string RoomQrText(const std::string& roomJid);

// The QR code of a room: hidden for organisation groups; covered for a discussion group of 50
// members or more; tipPage the explanation's page ("QrCodeTipTab").
struct stRoomQr {
    bool shown = false;
    bool covered = false;
    int tipPage = 0;
};
stRoomQr RoomQrOf(int roomType, unsigned memberCount);

// The role of the account (its bare JID) in the list; None when not listed.
int OwnRole(const stMUCRoomMembers& members, const std::string& ownBareJid);
// Owner or administrator of a room that is not an organisation group.
bool MayManage(int roomType, int ownRole);
// A member the account may remove: a plain member, or an administrator while the account owns it.
bool MayRemove(int memberRole, int ownRole);

// The management controls of the room page and the settings window for the own role.
struct stRoomControls {
    bool mayManage = false;
    int actionPage = 0;               // "GroupActionTab"
    int completeTag = 4;              // the page the end of remove mode goes back to
    bool buttonsShown = false;        // the member-action bar
    int buttonsPage = -1;             // its page; -1 keeps the page it shows
    bool discussionSettings = false;  // "discussExclsv"
    bool auditSettings = false;       // "selfGroupAuditSetLayout"
    bool managerSettings = false;     // "MUCSetting_diffActonLayout"
    bool shareShown = false;          // "btnShareSelfGroup"
};
// barPage: the page the member-action bar shows now (1 remove mode, which stays).
stRoomControls RoomControlsOf(int roomType, int ownRole, int barPage);

// The mark page of a member row ("rightUpperIconTab"): 4 owner, 5 administrator (self-built
// groups), 1 the remove button while removing, else 0.
int MemberMarkPage(int roomType, int memberRole, int ownRole, bool removing);

// The settings window's record of a room: inviteConfig the configuration's invite value (1
// everybody, 0 administrators only, -1 not known), avatar the room's image attribute.
stMUCAttr SettingsAttrOf(const stMUCRoomInfo& room, const std::string& avatar, int inviteConfig, int ownRole);

// The room table of the page: rebuilt from each room list (a later record of a JID wins).
class CRoomTable {
public:
    void Replace(const std::vector<std::shared_ptr<stMUCRoomInfo>>& rooms);
    std::shared_ptr<stMUCRoomInfo> Find(const std::string& roomJid) const;
    size_t Size() const { return m_rooms.size(); }
    std::vector<std::string> Jids() const;
    void Remove(const std::string& roomJid) { m_rooms.erase(roomJid); }
    // The configuration's last invite value of the room (-1 when none came).
    int Invite(const std::string& roomJid) const;
    void SetInvite(const std::string& roomJid, int invite);

private:
    std::map<std::string, std::shared_ptr<stMUCRoomInfo>> m_rooms;
    std::map<std::string, int> m_invites;
};

// What a configuration change does on the page: fields "info_not_change" or -1 are unchanged.
struct stRoomConfigChange {
    bool subject = false;
    bool avatar = false;
    bool invite = false;
    bool privacy = false;
};
stRoomConfigChange RoomConfigChangeOf(const stMUCRoomConfig& config);
