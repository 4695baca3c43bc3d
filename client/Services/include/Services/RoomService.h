// The rooms as the chat pages and the room windows work with them: the account's rooms, a room's
// member list, configuration and mention count, membership, roles and the room's life. The answers
// are posted to the window given; requests without one are not answered (the next room or member
// list shows their effect). UI thread.
#pragma once

#include <memory>
#include <string>
#include <utility>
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
    // Asks for the room's configuration: 0xA047 (stMUCRoomConfig) to hwnd.
    virtual void QueryRoomConfig(const std::string& /*roomJid*/, HWND /*hwnd*/) {}
    // One configuration field ("avatar", "subject", "invite", "privacy", "needaudit") and the
    // room's subject.
    virtual void SetRoomConfigField(const std::string& /*roomJid*/, const std::string& /*field*/,
                                    const std::string& /*value*/) {}
    virtual void SetRoomSubject(const std::string& /*roomJid*/, const std::string& /*name*/) {}
    // A new room with the members (bare JIDs); createType a RoomType (SelfBuilt: a self-built group).
    virtual void CreateRoom(const std::vector<std::string>& /*memberJids*/, const std::string& /*name*/,
                            int /*createType*/, bool /*needAudit*/) {}
    // Adds the members (bare JIDs) to the room.
    virtual void AddMembers(const std::vector<std::string>& /*memberJids*/, const std::string& /*roomJid*/) {}
    // The signed-in account asks to join the room (its bare JID).
    virtual void JoinRoom(const std::string& /*ownBareJid*/, const std::string& /*roomJid*/) {}
    virtual void RemoveMember(const std::string& /*roomJid*/, const std::string& /*memberJid*/) {}
    // Administrators given (true) or taken (false).
    virtual void SetAdmins(const std::string& /*roomJid*/,
                           const std::vector<std::pair<std::string, bool>>& /*changes*/) {}
    // On success 0xA133 (new owner, room) reaches hwnd.
    virtual void TransferOwner(HWND /*hwnd*/, const std::string& /*roomJid*/,
                               const std::string& /*newOwnerJid*/) {}
    // Leaves the room; false when the stored member list does not hold the account.
    virtual bool QuitRoom(const std::string& /*roomJid*/) { return false; }
    virtual void DestroyRoom(const std::string& /*roomJid*/) {}
    // The room's stored members whose name or phonetic name holds the text, by phonetic name.
    virtual std::vector<stRoomMemberMatch> SearchRoomMembers(const std::string& /*roomJid*/,
                                                             const std::string& /*text*/) {
        return {};
    }
};

// The room windows another window opens; the program's window factory makes them. UI thread.
class IRoomOpeners {
public:
    virtual ~IRoomOpeners() = default;
    // The card of a group room, one per room.
    virtual void ShowSelfGroupDetailWnd(const std::string& roomJid) = 0;
    // The settings window of the record's room (one per room: an open one comes to the front), and
    // the room's open one (null when none).
    virtual void ShowMUCSettingWnd(std::unique_ptr<stMUCAttr> attr) = 0;
    virtual HWND FindMUCSettingWnd(const std::string& roomJid) = 0;
    // The create-group window ("创建群"), modal over parent.
    virtual void ShowCreateGroupWnd(HWND parent) = 0;
    // The rename dialog of a room, modal over owner with the caption: false when not confirmed,
    // else name holds the new name.
    virtual bool AskRoomName(HWND owner, const std::string& caption, std::string& name) = 0;
    // The mention chooser of the owner's group chat under the caret (screen point) with the members
    // of the room matching text, and hidden again; its choice is posted to owner (0xA078).
    virtual void FillMentionChooser(HWND owner, int x, int y, const std::string& roomJid,
                                    const std::string& text) = 0;
    virtual void HideMentionChooser() = 0;
};
