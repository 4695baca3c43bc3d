/*
 * Sends group chat room requests to the conference service as IQ stanzas and applies the answers
 * and server pushes to the local store, the room cache and the UI. A request is built by NewQuery
 * and sent by Send, which remembers the window, room and text under the stanza id; handleIqID
 * takes that record back and picks the handler by the context number. Room and member lists are
 * served from the store first and refreshed when the answer comes. Pushes from the server enter
 * through handleIq instead.
 */
#include "Logic/MUCRoomMgr.h"

#include <cstdlib>
#include <initializer_list>

#include <gloox/clientbase.h>
#include <gloox/iq.h>
#include <gloox/tag.h>

#include "Common/Constants.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "Logic/CoreContext.h"
#include "Logic/OrgCache.h"
#include "Logic/SysConfigMgr.h"
#include "Logic/xmpp/ExtensionRouter.h"
#include "Logic/xmpp/TagStanza.h"

namespace {

// Travels with a request through gloox and comes back in handleIqID, where it selects how the
// answer is applied. Requests sent as kOther need nothing done on success.
enum Context { kRooms = 1, kMembers, kAtCount, kConfig, kTransferOwner, kCreate, kOther };

// Put into avatar and subject when the server did not send the attribute, so that an absent value
// stays distinct from an empty one.
const char kNotChanged[] = "info_not_change";

std::string RoomService() { return std::string("conference.") + SERVICE_DOMAIN; }

// Without a slash, find gives npos and substr returns the whole string, so "a@b/pc" and "a@b" both
// yield "a@b".
std::string BareOf(const std::string& jid) { return jid.substr(0, jid.find('/')); }

// A child element "item" with the attributes.
void AddItem(gloox::Tag* parent, std::initializer_list<std::pair<const char*, std::string>> attributes) {
    // The parent passed to the constructor owns the new tag, so nothing is deleted here.
    auto* item = new gloox::Tag(parent, "item");
    for (const auto& [name, value] : attributes)
        item->addAttribute(name, value);
}

// The fallback stands in only for a missing or empty attribute. Text that is not a number goes
// through atoi and gives 0, even when the fallback is -1.
int IntAttr(const gloox::Tag* tag, const std::string& name, int fallback) {
    const std::string text = tag->findAttribute(name);
    return text.empty() ? fallback : std::atoi(text.c_str());
}

// Posts to hwnd, or to the main window when hwnd is no window.
template <UINT Msg>
void Reply(const std::shared_ptr<CNotifyUI>& notify, HWND hwnd,
           std::unique_ptr<MessagePayloadType<Msg>> payload, LPARAM lParam = 0) {
    // Without a notifier the payload is freed on return and no window hears of the answer.
    if (!notify)
        return;
    if (hwnd && IsWindow(hwnd))
        notify->PostTo<Msg>(hwnd, std::move(payload), lParam);
    else
        notify->PostToMainWnd<Msg>(std::move(payload), lParam);
}

}  // namespace

// Attributes the element lacks keep a marker: kNotChanged for the texts, -1 for the numbers. A
// null config returns early, with the text markers set and the numeric fields as the struct
// initialises them.
stMUCRoomConfig ReadRoomConfig(const std::string& roomJid, const gloox::Tag* config) {
    stMUCRoomConfig out;
    out.roomJid = roomJid;
    out.avatar = out.subject = kNotChanged;
    if (!config)
        return out;
    if (config->hasAttribute("avatar"))
        out.avatar = config->findAttribute("avatar");
    if (config->hasAttribute("subject"))
        out.subject = config->findAttribute("subject");
    out.invite = IntAttr(config, "invite", -1);
    out.privacy = IntAttr(config, "privacy", -1);
    out.needaudit = IntAttr(config, "needaudit", -1);
    return out;
}

CMUCRoomMgr::CMUCRoomMgr(gloox::ClientBase* client, ICoreContext* core) : m_client(client), m_core(core) {
    // The prototype lets the client parse incoming conference queries into the extension type
    // under which the handler is registered on the next line.
    RegisterStanzaExtension(*m_client, CTagStanza::Prototype(kExtMucRoom, "query", XMLNS_CONFERENCE));
    m_client->registerIqHandler(this, kExtMucRoom);
}

CMUCRoomMgr::~CMUCRoomMgr() = default;

// Starts the element that callers extend and hand to Send. An empty roomJid leaves the attribute
// out, as when listing or creating rooms.
gloox::Tag* CMUCRoomMgr::NewQuery(const std::string& action, const std::string& roomJid) {
    auto* query = new gloox::Tag("query");
    query->setXmlns(XMLNS_CONFERENCE);
    query->addAttribute("action", action);
    if (!roomJid.empty())
        query->addAttribute("roomjid", roomJid);
    return query;
}

void CMUCRoomMgr::Send(gloox::Tag* query, bool set, int context, Request request) {
    const std::string id = m_client->getID();
    gloox::IQ iq(set ? gloox::IQ::Set : gloox::IQ::Get, gloox::JID(RoomService()), id);
    iq.addExtension(new CTagStanza(kExtMucRoom, std::string(), query));
    // Recorded before the stanza leaves, so that even a very quick answer finds its request in
    // handleIqID.
    m_requests.Add(id, std::move(request));
    m_client->send(iq, this, context);
}

std::string CMUCRoomMgr::OwnBareJid() const { return m_client->jid().bare(); }

// Returns the stored rooms for immediate display, or null when there are none. The refreshed list
// follows later as a message from ApplyRooms, to hwnd or, if that is no window, to the main
// window.
std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>> CMUCRoomMgr::QueryRooms(HWND hwnd) {
    CDataMgr* store = &m_core->Store();
    // read before the answer can change it
    std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>> rooms(store->Rooms().GetMucRooms());
    if (rooms && rooms->empty())
        rooms.reset();
    // an answer applied only in part must not keep the old tag: the next query then asks for all
    const std::string etag = store->KeyValues().GetETagByParts(kExtMucRoom, 0, 0, std::string());
    // The 0 here and the 1 in QueryRoomMembers keep the tag of the room list apart from the tags
    // of member lists, which are also keyed by the room's JID.
    store->KeyValues().SetETagByParts(kExtMucRoom, 0, 0, std::string(), std::string());
    gloox::Tag* query = NewQuery("querymucs", std::string());
    query->addAttribute("etag", etag);
    Send(query, false, kRooms, Request{hwnd, {}, {}});
    return rooms;
}

// Works like QueryRooms for a single room: stored members now, or null if none, and the refreshed
// list later through ApplyMembers.
std::unique_ptr<stMUCRoomMembers> CMUCRoomMgr::QueryRoomMembers(const std::string& roomJid, HWND hwnd,
                                                                bool full) {
    CDataMgr* store = &m_core->Store();
    std::unique_ptr<stMUCRoomMembers> members(store->Rooms().GetMucRoomMembers(roomJid));
    if (members && members->members.empty())
        members.reset();
    // With full set an empty tag is sent, so the server has no earlier state to compare with.
    const std::string etag =
        full ? std::string() : store->KeyValues().GetETagByParts(kExtMucRoom, 1, 0, roomJid);
    // Cleared until ApplyMembers has stored the answer. If the answer is refused, lost or cannot
    // be written, the next query carries no tag.
    store->KeyValues().SetETagByParts(kExtMucRoom, 1, 0, roomJid, std::string());
    gloox::Tag* query = NewQuery("querymems", roomJid);
    query->addAttribute("etag", etag);
    Send(query, false, kMembers, Request{hwnd, roomJid, {}});
    return members;
}

// The answer matters even without a window: ApplyAtCount updates the cache first and posts to hwnd
// only if it still exists.
void CMUCRoomMgr::QueryAtCount(const std::string& roomId, HWND hwnd) {
    Send(NewQuery("atcount", roomId), false, kAtCount, Request{hwnd, roomId, {}});
}

// The configuration is not stored. It goes straight to hwnd, and is dropped if that window is gone
// when the answer arrives.
void CMUCRoomMgr::QueryRoomConfig(const std::string& roomJid, HWND hwnd) {
    Send(NewQuery("queryconfig", roomJid), false, kConfig, Request{hwnd, roomJid, {}});
}

// Accepting and rejecting differ only in the status text. The outcome is not reported to the UI; a
// refusal shows up in the log alone.
void CMUCRoomMgr::SendInvite(const std::string& status, const std::string& threadId,
                             const std::string& roomJid, const std::string& invitedJid,
                             const std::string& roomManager, const std::string& invitingJid) {
    gloox::Tag* query = NewQuery("invite", roomJid);
    query->addAttribute("status", status);
    query->addAttribute("thread", threadId);
    query->addAttribute("invited", invitedJid);
    query->addAttribute("manager", roomManager);
    query->addAttribute("inviter", invitingJid);
    Send(query, true, kOther, Request());
}

void CMUCRoomMgr::AcceptInvite(const std::string& threadId, const std::string& roomJid,
                               const std::string& invitedJid, const std::string& roomManager,
                               const std::string& invitingJid) {
    SendInvite("accept", threadId, roomJid, invitedJid, roomManager, invitingJid);
}

void CMUCRoomMgr::RejectInvite(const std::string& threadId, const std::string& roomJid,
                               const std::string& invitedJid, const std::string& roomManager,
                               const std::string& invitingJid) {
    SendInvite("reject", threadId, roomJid, invitedJid, roomManager, invitingJid);
}

// The answer is applied like a room list, since kCreate shares the kRooms branch in handleIqID.
// The request names no window, so the resulting list goes to the main window.
void CMUCRoomMgr::CreateRoom(const std::vector<std::string>& memberJids, const std::string& name,
                             int createType, bool needAudit) {
    gloox::Tag* query = NewQuery("create", std::string());
    query->addAttribute("name", name);
    query->addAttribute("createtype", createType);
    query->addAttribute("needaudit", needAudit ? 1 : 0);
    for (const std::string& jid : memberJids)
        AddItem(query, {{"jid", BareOf(jid)}, {"affiliation", "2"}});
    Send(query, true, kCreate, Request());
}

// One action serves both directions: affiliation 2 is the level CreateRoom gives its members, and
// 0 is what RemoveMember sends to take a member out.
void CMUCRoomMgr::SendMembers(const std::string& roomJid, const std::vector<std::string>& memberJids,
                              int affiliation) {
    gloox::Tag* query = NewQuery("memmanage", roomJid);
    for (const std::string& jid : memberJids)
        AddItem(query, {{"jid", jid}, {"affiliation", std::to_string(affiliation)}});
    Send(query, true, kOther, Request());
}

void CMUCRoomMgr::ManageMembers(const std::vector<std::string>& memberJids, const std::string& roomJid) {
    SendMembers(roomJid, memberJids, 2);
}

void CMUCRoomMgr::ManageMembersOp2(const std::vector<std::string>& memberJids, const std::string& roomJid) {
    std::vector<std::string> jids;
    // Plain account names are completed with the domain, so "u1" becomes "u1@" followed by
    // SERVICE_DOMAIN. Entries that already contain an @ are passed on as they are.
    for (const std::string& jid : memberJids)
        jids.push_back(jid.find('@') == std::string::npos ? jid + "@" + SERVICE_DOMAIN : jid);
    SendMembers(roomJid, jids, 2);
}

void CMUCRoomMgr::RemoveMember(const std::string& roomJid, const std::string& memberJid) {
    SendMembers(roomJid, {memberJid}, 0);
}

void CMUCRoomMgr::SetAdmin(const std::string& roomJid,
                           const std::vector<std::pair<std::string, bool>>& members) {
    gloox::Tag* query = NewQuery("setadmin", roomJid);
    for (const auto& [jid, admin] : members)
        AddItem(query, {{"jid", jid}, {"admin", admin ? "1" : "0"}});
    Send(query, true, kOther, Request());
}

// The window and the new owner's JID are kept with the request because handleIqID builds its
// message from them, not from the answer. The last parameter is ignored.
void CMUCRoomMgr::TransferOwner(HWND hwnd, const std::string& roomJid, const std::string& newOwnerJid, int) {
    gloox::Tag* query = NewQuery("transferowner", roomJid);
    query->addAttribute("owner", newOwnerJid);
    Send(query, true, kTransferOwner, Request{hwnd, roomJid, newOwnerJid});
}

// Sets one attribute on a config child, the same shape ReadRoomConfig reads. Nothing local changes
// here; store and cache follow when handleIq receives a configchange push.
void CMUCRoomMgr::SetRoomConfigField(const std::string& roomJid, const std::string& field,
                                     const std::string& value) {
    gloox::Tag* query = NewQuery("config", roomJid);
    new gloox::Tag(query, "config", field, value);
    Send(query, true, kOther, Request());
}

void CMUCRoomMgr::SetRoomSubject(const std::string& roomJid, const std::string& name) {
    SetRoomConfigField(roomJid, "subject", name);
}

void CMUCRoomMgr::SetRoomNoticeFlag(const std::string& roomJid, bool on) {
    gloox::Tag* query = NewQuery("memconfig", roomJid);
    new gloox::Tag(query, "config", "notice", on ? "1" : "0");
    Send(query, true, kOther, Request());
}

// Counts from the stored list without asking the server, so a room with no stored list gives 0.
int CMUCRoomMgr::StoredAdminCount(const std::string& roomJid) {
    constexpr int kRoleAdmin = 4;
    std::unique_ptr<stMUCRoomMembers> list(m_core->Store().Rooms().GetMucRoomMembers(roomJid));
    int admins = 0;
    if (list)
        for (const auto& member : list->members)
            admins += member && member->affiliation == kRoleAdmin;
    return admins;
}

// Decides from the stored member list alone. False means that there is no list or that the own
// account is not in it, and nothing was sent. True means the requests went out, not that the
// server has accepted them. The last remaining member destroys the room instead of leaving it.
bool CMUCRoomMgr::QuitRoom(const std::string& roomJid) {
    std::unique_ptr<stMUCRoomMembers> list(m_core->Store().Rooms().GetMucRoomMembers(roomJid));
    if (!list)
        return false;
    const std::string own = OwnBareJid();
    std::shared_ptr<stMUCRoomMember> self, other;
    for (const auto& member : list->members) {
        // Stored JIDs may carry a resource, so both sides are compared in bare form. The first
        // member that is not the own account becomes the heir in case an owner leaves.
        if (BareOf(member->jid) == own)
            self = member;
        else if (!other)
            other = member;
    }
    if (!self)
        return false;
    if (!other) {
        DestroyRoom(roomJid);
        return true;
    }
    // Sent before the removal, while the own account is still the owner and can pass the room on.
    // The null window means that no message reports the transfer.
    if (self->affiliation == RoomRole::Owner)
        TransferOwner(nullptr, roomJid, BareOf(other->jid), 0);
    RemoveMember(roomJid, own);
    return true;
}

void CMUCRoomMgr::DestroyRoom(const std::string& roomJid) {
    Send(NewQuery("destroy", roomJid), true, kOther, Request());
}

// Merges the answer into the store and cache item by item. Items marked delete="1" are removed,
// others are added or updated, and rooms the answer does not mention stay as stored.
void CMUCRoomMgr::ApplyRooms(const gloox::Tag* query, HWND hwnd) {
    CDataMgr* store = &m_core->Store();
    const gloox::TagList items = query->findChildren("item");
    bool written = true;
    {
        // the transaction comes before any table lock (lock order of the store)
        std::unique_ptr<CDataMgr::CTransaction> batch;
        // More than 10 items are written as one transaction; with 10 or fewer, each write stands
        // alone.
        if (items.size() > 10)
            batch = std::make_unique<CDataMgr::CTransaction>(*store);
        for (const gloox::Tag* item : items) {
            const std::string jid = item->findAttribute("jid");
            if (jid.empty())
                continue;
            if (item->findAttribute("delete") == "1") {
                // The store call stands to the left of && so that it runs even after an earlier
                // failure. The other way round, one failed row would skip the writes of all later
                // ones.
                written = store->Rooms().DeleteMucRoom(jid) && written;
                m_core->OrgCache().RemoveRoom(jid);
                continue;
            }
            auto room = std::make_shared<stMUCRoomInfo>();
            room->jid = jid;
            room->name = item->findAttribute("name");
            room->subject = item->findAttribute("subject");
            room->avatar = item->findAttribute("avatar");
            room->orgid = item->findAttribute("orgid");
            room->type = IntAttr(item, "type", 0);
            room->membercount = static_cast<uint32_t>(IntAttr(item, "numbers", 0));
            // Only an explicit "0" switches notices off; a missing attribute counts as on.
            room->noticemode = item->findAttribute("notice") == "0" ? 0 : 1;
            written = store->Rooms().AddOrUpdateMucRoom(*room) && written;
            m_core->OrgCache().AddRoom(room);
        }
        // Must happen before the tag is saved below: a failed commit makes written false, and the
        // tag then does not claim rows that were not kept.
        if (batch)
            written = batch->Commit() && written;
    }
    // The attribute is tested first because findAttribute gives an empty string when it is absent,
    // and storing that would wipe a valid tag, for instance after a create answer.
    if (query->hasAttribute("etag") && written)
        store->KeyValues().SetETagByParts(kExtMucRoom, 0, 0, std::string(), query->findAttribute("etag"));
    std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>> rooms(store->Rooms().GetMucRooms());
    // The receiving window gets an empty list rather than a null payload.
    if (!rooms)
        rooms = std::make_unique<std::vector<std::shared_ptr<stMUCRoomInfo>>>();
    // the cache holds every listed room, also when the answer changed none (a new sign-in's cache
    // is empty)
    for (const auto& room : *rooms)
        if (room)
            m_core->OrgCache().AddRoom(std::make_shared<stMUCRoomInfo>(*room));
    // The list is moved into the message here, which is why the cache was given copies of the
    // rooms.
    Reply<MSG_ROOM_MEMBER_RESULT>(m_core->Notify(), hwnd, std::move(rooms));
}

// Stores the answered members and then posts the list as read back from the store, so the window
// shows what was kept rather than what was received.
void CMUCRoomMgr::ApplyMembers(const gloox::Tag* query, HWND hwnd) {
    CDataMgr* store = &m_core->Store();
    stMUCRoomMembers list;
    list.roomJid = query->findAttribute("roomjid");
    for (const gloox::Tag* item : query->findChildren("item")) {
        auto member = std::make_shared<stMUCRoomMember>();
        member->jid = item->findAttribute("jid");
        member->flag = IntAttr(item, "flag", 0);
        member->affiliation = IntAttr(item, "affiliation", 0);
        list.members.push_back(member);
    }
    // The new tag is saved only once the members are stored. After a failed write it stays empty,
    // as QueryRoomMembers left it.
    if (store->SetMucRoomMembers(list))
        store->KeyValues().SetETagByParts(kExtMucRoom, 1, 0, list.roomJid, query->findAttribute("etag"));
    std::unique_ptr<stMUCRoomMembers> stored(store->Rooms().GetMucRoomMembers(list.roomJid));
    // Even without a stored list the payload names the room, so the receiver can tell which one
    // the empty result belongs to.
    if (!stored) {
        stored = std::make_unique<stMUCRoomMembers>();
        stored->roomJid = list.roomJid;
    }
    Reply<MSG_ROOM_PAGE_REFRESH>(m_core->Notify(), hwnd, std::move(stored));
}

// The comparison is strict: with a maximum of 10, a count of 9 still allows mentioning everyone
// and a count of 10 does not. A missing count is read as 0.
void CMUCRoomMgr::ApplyAtCount(const gloox::Tag* query, const Request& request) {
    const int used = IntAttr(query, "count", 0);
    m_core->OrgCache().SetCanAtAllInRoom(request.roomJid, used < CSysConfigMgr::GetAtMaxCount());
    auto notify = m_core->Notify();
    if (notify && request.hwnd && IsWindow(request.hwnd))
        notify->PostTo<MSG_ROOM_MENTION_ALL_COUNT>(request.hwnd,
                                                   std::make_unique<std::string>(request.roomJid), used);
}

// Store and cache are cleared before the main window is told, so that whatever it looks up in
// response no longer includes the room.
void CMUCRoomMgr::RoomGone(const std::string& roomJid) {
    CDataMgr* store = &m_core->Store();
    store->Rooms().DeleteMucRoomMembers(roomJid);
    store->Rooms().DeleteMucRoom(roomJid);
    m_core->OrgCache().RemoveRoom(roomJid);
    if (auto notify = m_core->Notify())
        notify->PostToMainWnd<MSG_ROOM_CHANGE>(std::make_unique<std::string>(roomJid));
}

// Handles requests the server sends unasked. Returning false leaves the stanza unhandled; a push
// with the room extension is confirmed with a result carrying the same id, even when its action is
// not one of those known here.
bool CMUCRoomMgr::handleIq(const gloox::IQ& iq) {
    const gloox::Tag* query = FindTagStanza(iq, kExtMucRoom);
    if (!query || iq.subtype() != gloox::IQ::Set)
        return false;
    const std::string action = query->findAttribute("action");
    const std::string roomJid = query->findAttribute("roomjid");
    VT_LOG_INFO("room push " << action << " " << roomJid);
    if (action == "configchange") {
        auto config = std::make_unique<stMUCRoomConfig>(ReadRoomConfig(roomJid, query->findChild("config")));
        if (std::shared_ptr<stMUCRoomInfo> cached = m_core->OrgCache().FindRoom(roomJid)) {
            // The cached object is shared, so a copy is changed and put in its place instead of
            // altering a room that others may be reading.
            auto room = std::make_shared<stMUCRoomInfo>(*cached);
            // A subject equal to the marker was not in the push and must not overwrite the known
            // one; the same holds for the avatar below.
            if (config->subject != kNotChanged)
                room->subject = config->subject;
            if (config->avatar != kNotChanged)
                room->avatar = config->avatar;
            m_core->Store().Rooms().AddOrUpdateMucRoom(*room);
            m_core->OrgCache().AddRoom(room);
        }
        if (auto notify = m_core->Notify())
            notify->PostToMainWnd<MSG_ROOM_CONFIG_CHANGED>(std::move(config));
    } else if (action == "destroy" || action == "removed") {
        RoomGone(roomJid);
    }
    m_client->send(gloox::IQ(gloox::IQ::Result, iq.from(), iq.id()));
    return true;
}

void CMUCRoomMgr::handleIqID(const gloox::IQ& iq, int context) {
    // Taken before the subtype is examined, so that a refused request gives up its record too.
    Request request = m_requests.Take(iq.id());
    const gloox::Tag* query = FindTagStanza(iq, kExtMucRoom);
    // A refusal ends here with a log entry. No window is told, and the stored tag stays cleared
    // after a refused list query.
    if (iq.subtype() != gloox::IQ::Result) {
        VT_LOG_WARN("room request " << context << " refused");
        return;
    }
    switch (context) {
    case kRooms:
    case kCreate:
        if (query)
            ApplyRooms(query, request.hwnd);
        break;
    case kMembers:
        if (query)
            ApplyMembers(query, request.hwnd);
        break;
    case kAtCount:
        if (query)
            ApplyAtCount(query, request);
        break;
    // A result without a query element is still passed on, since ReadRoomConfig accepts null. The
    // room JID comes from the request for that reason.
    case kConfig:
        if (request.hwnd && IsWindow(request.hwnd))
            if (auto notify = m_core->Notify())
                notify->PostTo<MSG_ROOM_MEMBER_LIST_CHANGED>(
                    request.hwnd, std::make_unique<stMUCRoomConfig>(ReadRoomConfig(
                                      request.roomJid, query ? query->findChild("config") : nullptr)));
        break;
    // The result itself is the confirmation, so no query element is needed.
    case kTransferOwner:
        if (request.hwnd && IsWindow(request.hwnd))
            if (auto notify = m_core->Notify())
                notify->PostTo<MSG_ROOM_OWNER_TRANSFERRED>(
                    request.hwnd, std::make_unique<RoomOwnerChange>(request.text, request.roomJid));
        break;
    default: break;
    }
}
