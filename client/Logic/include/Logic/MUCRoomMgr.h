// The client of the room service ("query" in "conference.solvar", extension 57): the user's rooms
// and their member lists with their change tags, room creation, configuration, membership and
// administrators, invitations, the used @all count, and the service's room pushes.
//
// Operations may be called from any thread; they send IQs and read the local store. Answers and
// pushes arrive on the receive thread "Veltis_IM", are stored, and reach windows as posted
// messages whose payloads the receiving window owns (MsgPayloads.h).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gloox/gloox.h>
#include <gloox/iqhandler.h>

#include "Logic/IqRequests.h"
#include "Records/RoomRecords.h"
#include "win/WinDef.h"

namespace gloox {
class ClientBase;
class Tag;
}  // namespace gloox

constexpr int kExtMucRoom = gloox::ExtUser + 8;
static_assert(kExtMucRoom == 57, "rooms are extension 57");

class ICoreContext;

class CMUCRoomMgr : public gloox::IqHandler {
public:
    // Registers the room extension and itself as its IQ handler. core: its store and notifier.
    CMUCRoomMgr(gloox::ClientBase* client, ICoreContext* core);
    ~CMUCRoomMgr() override;
    CMUCRoomMgr(const CMUCRoomMgr&) = delete;
    CMUCRoomMgr& operator=(const CMUCRoomMgr&) = delete;

    // Sends "querymucs" with the stored change tag; the answer reaches hwnd (the main window when
    // hwnd is no window) as MSG_ROOM_MEMBER_RESULT. Returns the stored rooms (null when none).
    std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>> QueryRooms(HWND hwnd);
    // Sends "querymems" with the room's stored change tag; the answer reaches hwnd as
    // MSG_ROOM_PAGE_REFRESH. full: ask for the whole list. Returns the stored list (null when none).
    std::unique_ptr<stMUCRoomMembers> QueryRoomMembers(const std::string& roomJid, HWND hwnd, bool full);
    // The administrators of the room's stored member list.
    int StoredAdminCount(const std::string& roomJid);
    // The used @all count of the room: MSG_ROOM_MENTION_ALL_COUNT to hwnd (room id, lParam the count).
    void QueryAtCount(const std::string& roomId, HWND hwnd);
    // The room's configuration: MSG_ROOM_MEMBER_LIST_CHANGED (a stMUCRoomConfig) to hwnd.
    void QueryRoomConfig(const std::string& roomJid, HWND hwnd);

    void AcceptInvite(const std::string& threadId, const std::string& roomJid, const std::string& invitedJid,
                      const std::string& roomManager, const std::string& invitingJid);
    void RejectInvite(const std::string& threadId, const std::string& roomJid, const std::string& invitedJid,
                      const std::string& roomManager, const std::string& invitingJid);
    // Creates a room with the members (bare JIDs, value 2); the new room is stored and the room
    // list posted as after a "querymucs" answer.
    void CreateRoom(const std::vector<std::string>& memberJids, const std::string& name, int createType,
                    bool needAudit);
    void ManageMembers(const std::vector<std::string>& memberJids, const std::string& roomJid);
    // As ManageMembers; a JID without user part is taken as the user part of one in the domain.
    void ManageMembersOp2(const std::vector<std::string>& memberJids, const std::string& roomJid);
    void RemoveMember(const std::string& roomJid, const std::string& memberJid);
    void SetAdmin(const std::string& roomJid, const std::vector<std::pair<std::string, bool>>& members);
    // On success MSG_ROOM_OWNER_TRANSFERRED (new owner, room JID) reaches hwnd.
    void TransferOwner(HWND hwnd, const std::string& roomJid, const std::string& newOwnerJid, int flag);
    // One configuration field ("avatar", "subject", "invite", "privacy", "needaudit").
    void SetRoomConfigField(const std::string& roomJid, const std::string& field, const std::string& value);
    void SetRoomSubject(const std::string& roomJid, const std::string& name);
    // The own notification setting of the room ("notice" "1" or "0").
    void SetRoomNoticeFlag(const std::string& roomJid, bool on);
    // Leaves the room by its stored member list: the only member destroys it; an owner first
    // hands the room to the first other member. False when no stored list holds the user.
    bool QuitRoom(const std::string& roomJid);
    void DestroyRoom(const std::string& roomJid);

    // gloox, on the receive thread.
    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ& iq, int context) override;

private:
    struct Request {
        HWND hwnd = nullptr;
        std::string roomJid;
        std::string text;
    };
    gloox::Tag* NewQuery(const std::string& action, const std::string& roomJid);
    void Send(gloox::Tag* query, bool set, int context, Request request);
    void SendMembers(const std::string& roomJid, const std::vector<std::string>& memberJids, int affiliation);
    void SendInvite(const std::string& status, const std::string& threadId, const std::string& roomJid,
                    const std::string& invitedJid, const std::string& roomManager,
                    const std::string& invitingJid);
    void ApplyRooms(const gloox::Tag* query, HWND hwnd);
    void ApplyMembers(const gloox::Tag* query, HWND hwnd);
    void ApplyAtCount(const gloox::Tag* query, const Request& request);
    void RoomGone(const std::string& roomJid);
    std::string OwnBareJid() const;

    gloox::ClientBase* m_client;
    ICoreContext* m_core;
    CIqRequests<Request> m_requests;
};

// A room's configuration as the service writes it (absent fields as "not changed").
stMUCRoomConfig ReadRoomConfig(const std::string& roomJid, const gloox::Tag* config);
