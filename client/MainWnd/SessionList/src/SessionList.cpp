/*
 * Shows the client's sessions as rows of a DuiLib list and keeps the rows, an index by session id
 * and the conversation model in step. Records enter through UpdateSessionItem, which finds or
 * builds the row, writes its preview, time and badge, and stores in the model what a later redraw
 * needs. Pinned rows form one block at the top whose size is m_pinnedCount, so code that moves or
 * removes rows has to keep that count right. Names not yet known show a loading text and are noted
 * in pending tables, which ApplyMemberSummary settles once the person is known.
 */
#include "SessionList/SessionList.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "Bodies/Body.h"
#include "Bodies/NormalBody.h"
#include "Common/AvatarAttr.h"
#include "Common/MsgDefine.h"
#include "LogFile/LogLine.h"
#include "Records/Jid.h"
#include "Services/BodyService.h"
#include "Services/AccountService.h"
#include "Services/FileService.h"
#include "Services/LiveClassService.h"
#include "Services/OrgService.h"
#include "Services/PresenceService.h"
#include "Services/PresenceStatus.h"
#include "Services/RoomService.h"
#include "Services/ServiceAccountService.h"
#include "Services/SessionService.h"
#include "SessionListLogic/SessionListRules.h"
#include "utilix/TextMeasure.h"
#include "utilix/TimeUtil.h"

using namespace DuiLib;

namespace {

constexpr int kDoubleClickEvent = 16;
constexpr char kAssistant[] = "sec.z";
constexpr int kAtLabelMaxWidth = 85;
constexpr UINT kEndEllipsis = 0x8000;

std::string UserPart(const std::string& jid) { return CJid(jid).username(); }

// An id without '@' is returned whole: "3003@z" gives "z", while "sec.z" gives "sec.z".
std::string ServerPart(const std::string& jid) {
    const std::string bare = CJid(jid).bare();
    const size_t at = bare.find('@');
    return at == std::string::npos ? bare : bare.substr(at + 1);
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

constexpr char kSchoolServer[] = "schnotice.z";

// The error_code overload makes a failed lookup answer false instead of throwing.
bool IsFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

stAvatarMember AvatarOf(const stMemberSummary& m) {
    stAvatarMember a;
    a.profileId = m.profileid;
    a.jid = m.jid;
    a.avatarUrl = m.avatar;
    a.gender = m.gender;
    a.type = m.type;
    return a;
}

}  // namespace

// The list is subscribed from the start to the model it is created with. SetOwner may swap that
// model, and the destructor leaves whichever one is held by then.
CSessionList::CSessionList() { m_model->Subscribe(this); }

CSessionList::~CSessionList() { m_model->Unsubscribe(this); }

const char* CSessionList::GetClass() const { return "SessionListUI"; }

// Double clicks end here and do not reach the base list. A right click becomes a menu notification
// sent in the name of the row.
void CSessionList::DoEvent(TEventUI& event) {
    if (event.Type == kDoubleClickEvent)
        return;
    if (event.Type == UIEVENT_CONTEXTMENU) {
        // the right button over a session asks for its menu
        for (CControlUI* c = event.pSender; c && c != this; c = c->GetParent())
            if (const int index = GetItemIndex(c); index >= 0 && GetItemAt(index) == c) {
                if (m_pManager)
                    m_pManager->SendNotify(c, DUI_MSGTYPE_MENU, event.wParam, event.lParam);
                return;
            }
        // A right click outside any row is dropped too, so it neither opens a menu nor reaches the
        // base list.
        return;
    }
    CListUI::DoEvent(event);
}

// Sets the window that receives the services' answers, the services themselves and, if given, a
// model shared with others. Rows already in the list are not entered into the new model.
void CSessionList::SetOwner(HWND owner, const ClientServices& services,
                            std::shared_ptr<CConversationModel> model) {
    m_owner = owner;
    m_services = services;
    // A null or identical model leaves the present subscription as it is.
    if (!model || model == m_model)
        return;
    // The old model is left before the pointer is replaced; afterwards this list could no longer
    // reach it to unsubscribe.
    m_model->Unsubscribe(this);
    m_model = std::move(model);
    m_model->Subscribe(this);
}

// Brings changes made in the model, also by its other users, to the row. The values are read back
// from the model, and changes of other kinds are ignored here.
void CSessionList::OnConversationChanged(const std::string& id, ConversationChange change) {
    CControlUI* element = FindSessionItem(id);
    if (change == ConversationChange::Unread) {
        ShowUnreadBadge(element);
    } else if (change == ConversationChange::Mention) {
        if (CControlUI* at = Sub(element, "atLab"))
            at->SetVisible(m_model->Find(id) && m_model->Find(id)->mentionLabel >= 0);
    }
}

// Empty without an account service, so callers must not take an empty result for an id.
std::string CSessionList::OwnBareJid() const {
    return m_services.account ? CJid(m_services.account->OwnJid()).bare() : std::string();
}

// The fallback "z" is used only when there is no account service.
std::string CSessionList::OwnServer() const {
    return m_services.account ? ServerPart(m_services.account->OwnJid()) : std::string("z");
}

std::string CSessionList::OrgDisplayName(const std::string& profileId) const {
    return m_services.org ? m_services.org->OrgDisplayName(profileId) : std::string();
}

std::shared_ptr<stMemberSummary> CSessionList::FindMember(const std::string& key) const {
    return m_services.org ? m_services.org->FindMember(key) : nullptr;
}

// With an organisation service the attribute comes from there; without one it is built from the
// member's own fields by the common helper.
std::string CSessionList::MemberAvatarAttr(const stMemberSummary& member) const {
    if (m_services.org)
        return m_services.org->MemberAvatarAttr(member, false);
    const stAvatarMember a = AvatarOf(member);
    return GetAvatarImageAttr(nullptr, &a, false);
}

std::string CSessionList::RoomAvatarAttr(const stMUCRoomInfo& room) const {
    if (m_services.org)
        return m_services.org->RoomAvatarAttr(room);
    const stAvatarRoom a{room.jid, room.avatar, room.type};
    return GetMucRoomAvatarImageAttr(nullptr, &a);
}

std::shared_ptr<stMUCRoomInfo> CSessionList::FindRoom(const std::string& roomJid) const {
    return m_services.org ? m_services.org->FindRoom(roomJid) : nullptr;
}

CControlUI* CSessionList::Sub(CControlUI* element, const char* name) const {
    return SubControlOf(element, name);
}

// Without a session service no session counts as active, so badges and mention labels are then set
// for all of them.
bool CSessionList::IsActive(const std::string& sessionId) const {
    return m_services.sessions && m_services.sessions->GetActiveConversation() == sessionId;
}

// Returns the session's row, building it if needed, or null for one's own id, a kind the list does
// not show or a failed skin. The name and picture may be placeholders at first; the queries sent
// from here and the pending tables let later calls replace them.
CControlUI* CSessionList::AddSession(const std::string& sessionId, ConversationKind kind) {
    if (m_services.account && OwnBareJid() == sessionId)
        return nullptr;  // no session with oneself
    // Checked before the kind, so an existing row is returned for any kind and keeps the kind it
    // has.
    if (CControlUI* found = FindSessionItem(sessionId)) {
        VT_LOG_INFO("NULL != pElement szJID = " << sessionId);
        return found;
    }
    // Profiles are asked for persons only. The assistant, service accounts, school notices and the
    // notice centre also come as chats and are ruled out by id.
    if (kind == ConversationKind::Chat && sessionId != kAssistant && sessionId != "relnotice.z" &&
        !Contains(sessionId, "schnotice") && !Contains(sessionId, "service.")) {
        if (m_services.org)
            m_services.org->QueryProfile(UserPart(sessionId), m_owner);
    }
    if (kind != ConversationKind::Chat && kind != ConversationKind::Sms &&
        kind != ConversationKind::GroupChat)
        return nullptr;
    // The builder parses the skin file once and makes later rows from the parsed copy. The flag is
    // set only after a success, so a failed first load is tried again from the file.
    CControlUI* element = m_itemSkinLoaded
                              ? m_itemBuilder.Create(nullptr, m_pManager)
                              : m_itemBuilder.Create("skin\\session_item.xml", nullptr, nullptr, m_pManager);
    m_itemSkinLoaded = m_itemSkinLoaded || element;
    if (!element)
        return nullptr;
    // The user data is the key by which AddAt indexes the row, so it has to be set before the row
    // is added.
    element->SetUserData(sessionId);
    element->SetName(sessionId);
    CControlUI* name = Sub(element, "userName");
    CControlUI* avatar = Sub(element, "userAvatar");
    auto* presence = static_cast<CTabLayoutUI*>(Sub(element, "MsgItemPresTab"));
    std::string nameText, avatarAttr;
    if (kind == ConversationKind::GroupChat) {
        auto room = FindRoom(sessionId);
        // The subject wins, then the room's name; the loading text stands in when the room is not
        // known at all.
        nameText = room && !room->subject.empty() ? room->subject : (room ? room->name : kLoadingName);
        // a room the user was added to since the room list came: the new list names it
        if (!room && m_services.rooms && m_askedRooms.insert(sessionId).second)
            m_services.rooms->QueryRooms(m_owner);
        // An unknown room still gets an avatar from its id alone, with the other fields at their
        // defaults.
        stMUCRoomInfo r;
        r.jid = sessionId;
        if (room) {
            r.avatar = room->avatar;
            r.type = room->type;
        }
        avatarAttr = RoomAvatarAttr(r);
        if (room && presence)
            presence->SelectItem(room->noticemode != 0 ? 0 : 5, false);
    } else if (sessionId == kAssistant) {
        nameText = "Veltis小助手";
        avatarAttr = "file='icon_sec.png'";
        // The built-in picture stays unless the assistant's own avatar is already stored; if it is
        // not, a download is started and the row keeps the built-in one for now.
        if (auto member = FindMember(kAssistant); member && m_services.files && !member->avatar.empty()) {
            const std::string path = m_services.files->GetAvatarPath(member->avatar);
            if (!path.empty())
                avatarAttr = path;
            else
                m_services.files->DownloadAvatar(kAssistant, member->avatar, MSG_UPDATEAVATAR);
        }
    } else if (Contains(sessionId, "service.")) {
        // An unknown account leaves the placeholders in place. RefreshServiceSessions fills them
        // in once the accounts are known.
        if (!ServiceNameAndAvatar(sessionId, nameText, avatarAttr))
            if (m_services.serviceAccounts)
                m_services.serviceAccounts->QueryAllServices(m_owner);
    } else if (Contains(sessionId, "schnotice")) {
        avatarAttr = "file='tavloicon.png'";
        nameText = "Veltis";
        if (name)
            name->SetAttribute("textpostfix", "通知");
    } else if (Contains(sessionId, "relnotice.")) {
        // Only the control's name changes; the user data stays the session id, so lookups by id
        // still find the row.
        element->SetName("NoticeCenter");
        nameText = "通知中心";
        avatarAttr = "file='noticecenter.png'";
    } else {
        const std::string user = UserPart(sessionId);
        nameText =
            m_services.org ? m_services.org->MemberNameAndAvatar(user, &avatarAttr, false) : std::string();
        if (nameText.empty())
            nameText = kLoadingName;
        // The organisation's display name overrides the member's own name and also the loading
        // text.
        if (std::string shown = OrgDisplayName(user); !shown.empty())
            nameText = shown;
        // Tested after both sources were tried, so only sessions still without a name are noted
        // for ResolvePendingNames.
        if (nameText == kLoadingName)
            m_loadingNames.insert(sessionId);
        PresenceMap known;
        const bool found = m_services.presence && m_services.presence->GetPresence(user, known);
        VT_LOG_DEBUG("bFound = " << found);
        if (found && presence)
            presence->SelectItem(GetPresenceStatusOfResources(known), false);
    }
    if (name)
        name->SetText(nameText);
    if (avatar && !avatarAttr.empty())
        avatar->SetBkImage(avatarAttr);
    // A single new session goes directly below the pinned block. During UpdateSessionItems it goes
    // to the end, and the order applied afterwards places it.
    AddAt(element, m_appendNew ? GetCount() : m_pinnedCount);
    // AddAt enters a row whose kind it does not know as Unknown, so the real kind is set after it.
    m_model->SetRow(sessionId, kind);
    return element;
}

// Fills both results in either case. False means that the account is unknown and the name is just
// the loading text; true may still come with the default icon.
bool CSessionList::ServiceNameAndAvatar(const std::string& sessionId, std::string& name,
                                        std::string& avatarAttr) {
    avatarAttr = "file='icon_service.png'";
    // The account is looked up by the whole id first and then by the part before '@'.
    auto service = m_services.org ? m_services.org->FindService(sessionId) : nullptr;
    if (!service && m_services.org)
        service = m_services.org->FindService(UserPart(sessionId));
    if (!service) {
        name = kLoadingName;
        return false;
    }
    name = service->serviceName;
    std::string icon = service->localIconPath;
    if (icon.empty() && m_services.files)
        icon = m_services.files->GetServiceIconPath(service->iconUrl);
    // An icon not on disk is downloaded, and the default one stands until a later call finds the
    // file.
    if (IsFile(icon)) {
        avatarAttr = "file='" + icon + "'";
    } else if (m_services.files && !service->iconUrl.empty()) {
        m_services.files->DownloadAvatar(std::string(), service->iconUrl, MSG_SERVICE_ACCOUNT_FOUND);
    }
    return true;
}

void CSessionList::RefreshServiceSessions() {
    for (int i = 0; i < GetCount(); ++i) {
        CControlUI* element = GetItemAt(i);
        const std::string id = element->GetUserData();
        std::string name, avatarAttr;
        // an account still unknown was asked for when its element was made
        if (!Contains(id, "service.") || !ServiceNameAndAvatar(id, name, avatarAttr))
            continue;
        if (CControlUI* label = Sub(element, "userName"))
            label->SetText(name);
        if (CControlUI* avatar = Sub(element, "userAvatar"))
            avatar->SetBkImage(avatarAttr);
    }
}

// Brings one record into the list: finds or creates the row, notes names that are still missing,
// then writes preview, draft, time, mention label and badge. It may return early for rooms, so a
// step meant for every session has to come before the room branch.
void CSessionList::UpdateSessionItem(const CSessionStruct& session) {
    if (session.msgType == ConversationKind::Error)
        return;
    const std::string sessionId = session.conversation.bare();
    // Set before the row is looked up, so the id is passed on even for a session that ends up
    // without a row.
    m_model->SetLastStanzaId(sessionId, session.stanzaId);
    CControlUI* element = FindSessionItem(sessionId);
    if (!element)
        element = AddSession(sessionId, session.msgType);
    if (!element)
        return;
    auto* message = static_cast<CLabelUI*>(Sub(element, "message"));
    const bool sms = session.contentType == ContentType::Sms;
    // SMS previews carry a coloured marker and need markup; other previews are shown literally, so
    // typed tags stay text.
    if (message)
        message->SetShowHtml(sms);
    const bool noticeCenter = Contains(sessionId, "relnotice.");
    const std::string sender = session.sender.bare();
    // Only a person counts as sender; a record that comes from a room's own address is left out.
    if ((noticeCenter || session.msgType == ConversationKind::GroupChat) && !sender.empty() &&
        !Contains(ServerPart(sender), "conference.")) {
        // Remembers whose name the preview lacks. There is one entry per session, so a newer
        // sender replaces an older one.
        if (!FindMember(UserPart(sender)))
            m_pendingSenders[sessionId] = sender;
        m_model->SetPreviewSender(sessionId, sender);
    }
    if (ServerPart(sessionId) == kSchoolServer) {
        const std::string schoolId = UserPart(sessionId);
        if (ILiveClassService* tavlo = m_services.liveClasses) {
            // A known school updates the row at once. For an unknown one both the list and this
            // school's details are requested, with m_owner as the window to answer.
            if (auto school = tavlo->GetSchoolById(schoolId)) {
                RefreshSchoolSession(*school);
            } else {
                tavlo->SyncSchools(
                    m_owner);  // the answer comes as 0xA160; the stored list is not needed here
                tavlo->RefreshSchoolInfo(schoolId, m_owner);
            }
        }
    }
    const std::string preview =
        m_services.sessions ? m_services.sessions->SessionPreviewText(session) : std::string();
    // an older message never overwrites a newer preview, neither shown nor kept
    const bool shown = message && m_model->TakePreviewOf(sessionId, session.lastSequence);
    // Line feeds are removed for the label only. The model keeps the preview as it came, and
    // RestorePreview strips it again.
    if (shown)
        message->SetText(WithoutLineFeeds(preview));
    // Comes after the message preview so that the draft covers it in the label. The model holds
    // both, which lets RestorePreview bring the message back.
    if (!session.draft.empty()) {
        const std::string draftPreview =
            m_services.sessions ? m_services.sessions->DraftPreviewText(session) : std::string();
        if (!draftPreview.empty() && message) {
            message->SetShowHtml(true);
            // an SMS draft's preview carries its own marker with the text already escaped
            const bool smsDraft = session.draft.find("<sms>") != std::string::npos;
            message->SetText(smsDraft ? kDraftMarker + WithoutLineFeeds(draftPreview)
                                      : DraftPreviewMarkup(draftPreview, ContentType::Text));
            m_model->SetDraft(sessionId, session.draft);
        }
    }
    if (session.contentType == ContentType::Text && !session.content.empty()) {
        // The body is parsed just to find mentioned people who are still unknown. Mentions of
        // everyone and of the user are skipped, since neither needs a lookup.
        std::unique_ptr<CBody> body = m_services.bodies->CreateBody(session.contentType, session.content);
        if (auto* normal = dynamic_cast<CNormalBody*>(body.get())) {
            const std::string self = OwnBareJid();
            for (const auto& s : normal->sections) {
                if (!s || s->kind != SectionKind::Mention || s->text == CNormalBody::kMentionAll ||
                    s->text == self)
                    continue;
                // Keyed by user with one session each, so a later session mentioning the same
                // person takes the entry over.
                if (!FindMember(UserPart(s->text)))
                    m_pendingAtPreviews[UserPart(s->text)] = sessionId;
            }
        }
    }
    if (shown)
        m_model->SetPreview(sessionId, preview);
    if (CControlUI* time = Sub(element, "datetime")) {
        time->SetText(TransShortDateTime(session.time));
        m_model->SetTime(sessionId, session.time);
    }
    const bool active = IsActive(sessionId);
    if (session.msgType == ConversationKind::GroupChat) {
        // A mention label appears only if none is shown yet, the record has unread messages and
        // the session is not open. A negative mentionLabel means that none is shown.
        const stConversation* shownMention = m_model->Find(sessionId);
        if (!session.atSender.empty() && Sub(element, "atLab") && shownMention &&
            shownMention->mentionLabel < 0 && session.unreadCount > 0 && !active) {
            // Recorded first, because ShowAtLabel asks the model whether a label is due.
            if (Sub(element, "userAvatar"))
                m_model->SetMentionAsked(sessionId, session.atSequence);
            ShowAtLabel(element, session.atSender.username());
        }
        // A room that is not found does not return here, so its badge is still set.
        if (auto room = FindRoom(sessionId); room && room->noticemode != 1)
            return;  // a muted room keeps its badge
    }
    // A negative count means no news about unread messages and leaves the badge alone. A silent
    // announcement clears the badge whatever its count.
    if (session.unreadCount >= 0 && !active)
        SetUnreadNum(element, session.IsSilentAnnouncement() ? 0 : session.unreadCount);
}

// Use this to take a single row out: it corrects the pinned count, which RemoveAt does not touch.
void CSessionList::RemoveSessionElement(CControlUI* element) {
    const int index = GetItemIndex(element);
    if (index < 0)
        return;
    // Decided while the row still has its place, as the index says nothing about it after the
    // removal.
    if (IsPinnedIndex(index))
        --m_pinnedCount;
    Remove(element);
}

void CSessionList::RemoveAll() {
    CListUI::RemoveAll();
    m_elementsById.clear();
    m_model->DropAllRows();
    // A count left over, say 2, would send the next new session to index 2 of an empty list.
    m_pinnedCount = 0;
}

// Every row that enters the list is indexed here, whoever adds it. If two rows share an id, the
// first one stays the one that lookups find.
bool CSessionList::AddAt(CControlUI* control, int index) {
    if (!CListUI::AddAt(control, index))
        return false;
    // The base may accept a control without making it a list item, such as a header; those are not
    // indexed.
    if (control && GetItemIndex(control) >= 0 &&
        m_elementsById.try_emplace(control->GetUserData(), control).second &&
        !m_model->RowKind(control->GetUserData()))
        m_model->SetRow(control->GetUserData(), ConversationKind::Unknown);
    return true;
}

// Keeps the index and the model in step with the rows. A refused removal changes neither.
bool CSessionList::RemoveAt(int index, bool doNotDestroy) {
    CControlUI* element = GetItemAt(index);
    // The id is copied now because the base may destroy the element. After that call the pointer
    // is only compared, never followed.
    const std::string id = element ? element->GetUserData() : std::string();
    if (!CListUI::RemoveAt(index, doNotDestroy))
        return false;
    // Removing a second row with the same id must not take the indexed one out of the index, hence
    // the comparison.
    if (auto it = m_elementsById.find(id); it != m_elementsById.end() && it->second == element) {
        m_elementsById.erase(it);
        m_model->DropRow(id);
        // another element with the same id, if any, is found from now on
        for (int i = 0; i < GetCount(); ++i)
            if (GetItemAt(i)->GetUserData() == id) {
                m_elementsById.emplace(id, GetItemAt(i));
                break;
            }
    }
    return true;
}

CControlUI* CSessionList::FindSessionItem(const std::string& sessionId) const {
    auto it = m_elementsById.find(sessionId);
    return it == m_elementsById.end() ? nullptr : it->second;
}

int CSessionList::FindListIndexByUserData(const std::string& sessionId) const {
    CControlUI* element = FindSessionItem(sessionId);
    return element ? GetItemIndex(element) : -1;
}

void CSessionList::SelectSession(const std::string& sessionId) {
    const int index = FindListIndexByUserData(sessionId);
    if (index < 0)
        return;
    EnsureVisible(index);
    // The selection is reset when the row is already the current one, so that selecting it again
    // counts as a new selection.
    if (GetCurSel() == index)
        resetList();
    SelectItem(index, false);
    // The first row is shown with the list scrolled fully to the top.
    if (index == 0)
        SetScrollPos(SIZE{0, 0});
}

// Searches from the top, so pinned sessions come first. It stops at the first unread row even if
// that one is already selected.
void CSessionList::SelectFirstUnreadSession() {
    for (int i = 0; i < GetCount(); ++i) {
        if (GetUnreadNum(GetItemAt(i)) > 0) {
            if (GetCurSel() != i)
                SelectItem(i, false);
            return;
        }
    }
}

// The pinned rows are the indexes 0 to m_pinnedCount - 1: with a count of 2, rows 0 and 1 are
// pinned and row 2 is not.
bool CSessionList::IsPinnedIndex(int index) const {
    return m_pinnedCount >= 1 && index >= 0 && index < m_pinnedCount;
}

void CSessionList::PinSession(int index) {
    CControlUI* element = GetItemAt(index);
    if (!element)
        return;
    // Pinning a pinned session again just moves it to the front; counting it twice would draw the
    // first unpinned row into the block.
    const bool wasPinned = IsPinnedIndex(index);
    element->SetBkColor(kPinnedColor);
    SetItemIndex(element, 0);
    if (!wasPinned)
        ++m_pinnedCount;
    if (m_services.sessions)
        m_services.sessions->SetPinned(element->GetUserData(), true);
}

// Moves the session from the pinned block to its place by time. With rows A and B pinned, then
// times 90 and 50, unpinning A with time 60 gives target 2: B, 90, A, 50, and one row remains
// pinned.
void CSessionList::UnpinSession(int index) {
    CControlUI* element = GetItemAt(index);
    if (!element || !IsPinnedIndex(index))
        return;
    element->SetBkColor(0);
    const std::string id = element->GetUserData();
    int64_t ownTime = 0;
    // One entry per row, so the positions match the list's indexes. The pinned ones stay 0 and are
    // not looked at. Without a session service all are 0 and the row goes to the end.
    std::vector<int64_t> times(GetCount(), 0);
    if (ISessionService* sessions = m_services.sessions) {
        sessions->SetPinned(id, false);
        ownTime = sessions->GetSessionTime(id);
        for (int i = m_pinnedCount; i < GetCount(); ++i)
            times[i] = sessions->GetSessionTime(GetItemAt(i)->GetUserData());
    }
    // Works with the old count, in which the session is still part of the block; the count drops
    // only after the move.
    SetItemIndex(element, UnpinTargetIndex(times, m_pinnedCount, ownTime));
    --m_pinnedCount;
}

// The top for an unpinned session is the place right below the pinned block. Pinned sessions do
// not move.
void CSessionList::MoveSessionToTop(int index) {
    CControlUI* element = GetItemAt(index);
    if (!element || IsPinnedIndex(index))
        return;
    SetItemIndex(element, m_pinnedCount);
}

void CSessionList::UpdateSessionItems(const SessionList& sessions) {
    // New elements go to the end instead of above the others, each of which would be renumbered
    // for every one added: the order applied after puts every listed session in its place.
    m_appendNew = true;
    for (const auto& s : sessions)
        if (s)
            UpdateSessionItem(*s);
    // Switched off before anything else adds rows, or single new sessions would end up at the
    // bottom.
    m_appendNew = false;
    ApplySessionOrder(sessions);
}

// Arranges the rows after the records: pinned ones by moving them, the rest by one sort. It never
// unpins; pinned rows missing from the records stay in the block, below the listed ones.
void CSessionList::ApplySessionOrder(const SessionList& sessions) {
    const stSessionOrder order = SplitSessionOrder(sessions);
    int pinnedNext = 0;
    for (const std::string& id : order.pinned) {
        CControlUI* element = FindSessionItem(id);
        if (!element)
            continue;
        // With P pinned and the order Q, P, the count grows to 2 as Q joins, Q moves to 0 and P to
        // 1.
        if (!IsPinnedIndex(GetItemIndex(element))) {
            element->SetBkColor(kPinnedColor);
            ++m_pinnedCount;
        }
        SetItemIndex(element, pinnedNext++);
    }
    // The listed sessions follow the pinned block in their order, the others keep theirs below
    // them: one stable sort instead of a move per session.
    std::unordered_map<CControlUI*, int> rank;
    const int count = GetCount();
    rank.reserve(size_t(count));
    // Rows not listed start with ranks above any a listed one can get. With P pinned, then A, B,
    // C, D, the ranks are 0, 7, 8, 9, 10; listing C and A gives them 1 and 2, and the result is P,
    // C, A, B, D.
    for (int i = 0; i < count; ++i)
        rank.emplace(GetItemAt(i), i < m_pinnedCount ? i : count + m_pinnedCount + i);
    int next = m_pinnedCount;
    for (const std::string& id : order.unpinned) {
        auto it = rank.find(FindSessionItem(id));
        // An id without a row is skipped, and so is one in the pinned block, which keeps its place
        // even if an unpinned record names it too.
        if (it == rank.end() || it->second < m_pinnedCount)
            continue;
        it->second = next++;
    }
    // No unpinned row was listed, so the present order stands and the sort is spared.
    if (next == m_pinnedCount)
        return;
    // The comparison cannot capture anything, so the ranks travel as the context value. Each row
    // has an entry with a rank of its own, so at() finds it and no two rows tie.
    SortItems(
        [](UINT_PTR a, UINT_PTR b, UINT_PTR context) {
            const auto& ranks = *reinterpret_cast<const std::unordered_map<CControlUI*, int>*>(context);
            const int ra = ranks.at(reinterpret_cast<CControlUI*>(a));
            const int rb = ranks.at(reinterpret_cast<CControlUI*>(b));
            return ra < rb ? -1 : (ra > rb ? 1 : 0);
        },
        reinterpret_cast<UINT_PTR>(&rank));
}

// A row without a badge is left out entirely: its count does not reach the model either.
void CSessionList::SetUnreadNum(CControlUI* element, int count) {
    if (!Sub(element, "unreadMsgNum"))
        return;
    m_model->SetUnread(element->GetUserData(), count);
    ShowUnreadBadge(element);
}

// Takes the count from the model and not from a parameter, so that direct calls and model
// notifications show the same number.
void CSessionList::ShowUnreadBadge(CControlUI* element) {
    CControlUI* badge = Sub(element, "unreadMsgNum");
    if (!badge)
        return;
    const unsigned shown = ShownUnreadCount(m_model->Unread(element->GetUserData()));
    badge->SetText(std::to_string(shown));
    badge->SetVisible(shown > 0);
    // One digit fits the narrow picture and two need the wide one: 9 gives width 15, 10 gives 25.
    if (shown <= 9) {
        badge->SetBkImage("file='unreadmsgcount.png'");
        badge->SetFixedWidth(15);
    } else {
        badge->SetBkImage("file='unreadmsgcount_1.png'");
        badge->SetFixedWidth(25);
    }
}

// Returns the model's count, not the one on the badge: 120 unread messages show as 99 but are
// returned as 120.
unsigned CSessionList::GetUnreadNum(CControlUI* element) const {
    return Sub(element, "unreadMsgNum") ? static_cast<unsigned>(m_model->Unread(element->GetUserData())) : 0;
}

int CSessionList::GetTotalUnreadCount() const { return m_model->TotalUnread(); }

std::string CSessionList::GetLastStanzaId(const std::string& sessionId) {
    const stConversation* c = m_model->Find(sessionId);
    return c ? c->lastStanzaId : std::string();
}

// Appends the unread sessions from top to bottom without clearing the vector. It copies what the
// rows show, so the badge text stops at 99 and the preview may be a draft's markup.
void CSessionList::CollectUnreadSessions(std::vector<stUnreadSession>& out) const {
    for (int i = 0; i < GetCount(); ++i) {
        CControlUI* element = GetItemAt(i);
        CControlUI* badge = Sub(element, "unreadMsgNum");
        if (!badge || std::atoi(badge->GetText().c_str()) <= 0)
            continue;
        stUnreadSession s;
        s.sessionId = element->GetUserData();
        if (CControlUI* avatar = Sub(element, "userAvatar"))
            s.avatar = avatar->GetBkImage();
        if (CControlUI* name = Sub(element, "userName"))
            s.name = name->GetText();
        if (CControlUI* message = Sub(element, "message"))
            s.preview = message->GetText();
        s.badge = badge->GetText();
        s.kind = m_model->RowKind(s.sessionId).value_or(ConversationKind::Unknown);
        out.push_back(std::move(s));
    }
}

void CSessionList::SetAtMention(const std::string& sessionId, const std::string& senderUserId,
                                int64_t sequence) {
    // Unlike UpdateSessionItem, this does not look at the unread count or the open session; the
    // caller decides whether the mention matters.
    CControlUI* element = FindSessionItem(sessionId);
    if (!Sub(element, "userAvatar"))
        return;
    m_model->SetMentionAsked(sessionId, sequence);
    ShowAtLabel(element, senderUserId);
}

// Shows who mentioned the user, if the row has the controls and the model agrees. False means that
// the label was left as it was.
bool CSessionList::ShowAtLabel(CControlUI* element, const std::string& senderUserId) {
    CControlUI* avatar = Sub(element, "userAvatar");
    auto* at = static_cast<CLabelUI*>(Sub(element, "atLab"));
    if (!avatar || !at || !m_model->ShowMentionLabel(element->GetUserData()))
        return false;  // the label names the earliest unread mention
    at->SetVisible(true);
    const std::string name = m_services.org ? m_services.org->MemberName(senderUserId) : std::string();
    // The label starts with the loading text and is noted under the sender's user id, so
    // ApplyMemberSummary can write the name in later.
    if (name.empty() || name == kLoadingName)
        m_pendingAtLabels[senderUserId] = element->GetUserData();
    const std::string text = "[" + (name.empty() ? std::string(kLoadingName) : name) + "@了你] ";
    at->SetText(text);
    int width = 0;
    if (m_pManager && m_pManager->GetPaintDC())
        width = GetTextExtent(m_pManager->GetPaintDC(), m_pManager->GetFont(at->GetFont()), text).cx - 15;
    // A measured 120 becomes 105 and is cut to 85 with an ellipsis; a measured 10 becomes -5 and
    // is raised to 1 below. The lower limit matters because DuiLib takes a fixed width of 0 as not
    // fixed.
    if (width > kAtLabelMaxWidth) {
        width = kAtLabelMaxWidth;
        at->SetTextStyle(at->GetTextStyle() | kEndEllipsis);
    }
    at->SetFixedWidth(std::max(width, 1));
    return true;
}

// Changes the label only and leaves the draft kept in the model alone. An empty draft does not
// clear the label; RestorePreview does that.
void CSessionList::ShowDraft(const std::string& sessionId, const std::string& draft,
                             ContentType contentType) {
    CControlUI* element = FindSessionItem(sessionId);
    auto* message = static_cast<CLabelUI*>(Sub(element, "message"));
    if (draft.empty() || !message)
        return;
    message->SetShowHtml(true);
    message->SetText(DraftPreviewMarkup(draft, contentType));
}

std::string CSessionList::GetDraft(const std::string& sessionId) const {
    const stConversation* c = m_model->Find(sessionId);
    return c ? c->draft : std::string();
}

// Puts the last message back in place of a draft. If there is no stored preview, the label keeps
// its text.
void CSessionList::RestorePreview(const std::string& sessionId) {
    const stConversation* c = m_model->Find(sessionId);
    auto* message = static_cast<CLabelUI*>(Sub(FindSessionItem(sessionId), "message"));
    if (!c || c->preview.empty() || !message)
        return;
    const std::string text = WithoutLineFeeds(c->preview);
    // Markup is on only when the text carries the SMS marker; in other previews a typed tag stays
    // visible as text.
    message->SetShowHtml(Contains(text, "<c") && Contains(text, "[短信]</c>"));
    message->SetText(text);
}

// Replaces a preview that already exists and never creates one. The label is not redrawn here.
void CSessionList::UpdateStoredPreview(const std::string& sessionId, const std::string& text) {
    if (const stConversation* c = m_model->Find(sessionId); c && c->hasPreview)
        m_model->SetPreview(sessionId, text);
}

void CSessionList::RefreshMemberSessions(const std::vector<std::shared_ptr<stMemberSummary>>& members) {
    for (const auto& m : members) {
        if (!m)
            continue;
        // A jid without a user part is taken whole as the user id.
        const std::string user = UserPart(m->jid).empty() ? m->jid : UserPart(m->jid);
        const std::string domain = OwnServer();
        CControlUI* element =
            user == "sec" ? FindSessionItem(kAssistant) : FindSessionItem(user + "@" + domain);
        if (!element)
            continue;
        // The assistant keeps its built-in picture here, whatever avatar its member record has.
        if (CControlUI* avatar = Sub(element, "userAvatar"))
            avatar->SetBkImage(element->GetUserData() == kAssistant ? "file='icon_sec.png'"
                                                                    : MemberAvatarAttr(*m));
        std::string name = m->name;
        if (std::string shown = OrgDisplayName(user); !shown.empty())
            name = shown;
        // The text is set only when it differs, and an empty name never wipes out the one shown.
        if (CControlUI* label = Sub(element, "userName"); label && label->GetText() != name && !name.empty())
            label->SetText(name);
    }
}

// Settles everything that waited for this person: the row's own name, previews that begin with the
// loading text, the mention label and previews that mention the person. Entries are erased once
// handled, so each is settled once.
void CSessionList::ApplyMemberSummary(const stMemberSummary& member) {
    const std::string user = UserPart(member.jid).empty() ? member.jid : UserPart(member.jid);
    const std::string domain = OwnServer();
    const std::string personId = user + "@" + domain;
    if (CControlUI* element = FindSessionItem(personId)) {
        if (CControlUI* label = Sub(element, "userName"); label && !member.name.empty())
            label->SetText(member.name);
        if (CControlUI* avatar = Sub(element, "userAvatar"))
            avatar->SetBkImage(MemberAvatarAttr(member));
        m_loadingNames.erase(personId);
    }
    // Several sessions may wait for the same sender, so the whole table is walked; erase returns
    // the next entry, and the iterator advances by itself only when nothing is erased.
    for (auto it = m_pendingSenders.begin(); it != m_pendingSenders.end();) {
        if (UserPart(it->second) != user) {
            ++it;
            continue;
        }
        const stConversation* c = m_model->Find(it->first);
        // The name is exchanged only at the start of the preview: "名称加载中...: hi" becomes "Anna:
        // hi". A preview replaced in the meantime no longer starts that way and is kept.
        if (c && c->hasPreview && c->preview.rfind(kLoadingName, 0) == 0) {
            m_model->SetPreview(it->first, member.name + c->preview.substr(std::string(kLoadingName).size()));
            // A draft in the label stays; only the stored preview changes beneath it.
            if (GetDraft(it->first).empty())
                RestorePreview(it->first);
        }
        it = m_pendingSenders.erase(it);
    }
    if (auto it = m_pendingAtLabels.find(user); it != m_pendingAtLabels.end()) {
        CControlUI* element = FindSessionItem(it->second);
        auto* at = static_cast<CLabelUI*>(Sub(element, "atLab"));
        // A label hidden since then is not brought back, but its entry is still erased.
        if (at && at->IsVisible()) {
            const std::string text = "[" + member.name + "@了你]";
            at->SetText(text);
            if (m_pManager && m_pManager->GetPaintDC())
                at->SetFixedWidth(std::max(
                    1, GetTextExtent(m_pManager->GetPaintDC(), m_pManager->GetFont(at->GetFont()), text).cx -
                           15));
        }
        m_pendingAtLabels.erase(it);
    }
    if (auto it = m_pendingAtPreviews.find(user); it != m_pendingAtPreviews.end()) {
        if (ISessionService* sessions = m_services.sessions) {
            if (auto stored = sessions->GetSession(it->second)) {
                // A mentioned name may stand anywhere in the text, so the preview is rebuilt from
                // the stored record instead of patched.
                m_model->SetPreview(it->second, sessions->SessionPreviewText(*stored));
                if (GetDraft(it->second).empty())
                    RestorePreview(it->second);
            }
        }
        m_pendingAtPreviews.erase(it);
    }
}

void CSessionList::ResolvePendingNames() {
    // The users are collected first because ApplyMemberSummary erases from these same tables,
    // which would break a loop running over them. The set also handles a person waiting in several
    // tables just once.
    std::set<std::string> users;
    for (const std::string& id : m_loadingNames)
        users.insert(UserPart(id));
    for (const auto& [session, sender] : m_pendingSenders)
        users.insert(UserPart(sender));
    for (const auto& [user, session] : m_pendingAtLabels)
        users.insert(user);
    for (const auto& [user, session] : m_pendingAtPreviews)
        users.insert(user);
    // People who are still unknown stay in the tables for the next call.
    for (const std::string& user : users)
        if (auto member = FindMember(user))
            ApplyMemberSummary(*member);
}

// The order matters: ApplyMemberSummary writes the member's own name, so RefreshSessionNames runs
// last to put the organisation's display names on top.
void CSessionList::RefreshAllSessionNames() {
    std::vector<std::shared_ptr<stMemberSummary>> members;
    for (int i = 0; i < GetCount(); ++i) {
        const std::string id = GetItemAt(i)->GetUserData();
        if (m_model->RowKind(id) == ConversationKind::Chat && ShowsPersonPresence(id, ConversationKind::Chat))
            if (auto member = FindMember(UserPart(id)))
                members.push_back(member);
    }
    RefreshMemberSessions(members);
    ResolvePendingNames();
    RefreshSessionNames();
}

// Writes display names into chat rows, and for other rows into the sender at the start of the
// preview. Rows without a display name stay as they are.
void CSessionList::RefreshSessionNames() {
    const std::string self = OwnBareJid();
    for (int i = 0; i < GetCount(); ++i) {
        CControlUI* element = GetItemAt(i);
        if (m_model->RowKind(element->GetUserData()) == ConversationKind::Chat) {
            // the table is keyed by user ids
            const std::string shown = OrgDisplayName(UserPart(element->GetUserData()));
            if (CControlUI* name = Sub(element, "userName"); name && !shown.empty())
                name->SetText(shown);
            continue;
        }
        CControlUI* message = Sub(element, "message");
        const stConversation* c = m_model->Find(element->GetUserData());
        // Also stays empty without a message label, so the test below guards the later use of that
        // label.
        const std::string sender = message && c ? c->previewSender : std::string();
        if (sender.empty() || sender == self)
            continue;
        const std::string shown = OrgDisplayName(UserPart(sender));
        std::string text = message->GetText();
        // Replaces just a sender still written as a raw id at the very start: "3003@z: hi" becomes
        // "Anna: hi". The stored preview is not changed.
        if (!shown.empty() && text.rfind(sender, 0) == 0) {
            text.replace(0, sender.size(), shown);
            message->SetText(text);
        }
    }
}

void CSessionList::RefreshSchoolSession(const stSchool& school) {
    CControlUI* element = FindSessionItem(school.id + "@" + kSchoolServer);
    if (!element)
        return;
    if (CControlUI* name = Sub(element, "userName"))
        name->SetText(school.name);  // the "通知" postfix stays
    UpdateSchoolSessionAvatar(school.id, school.imageurl);
}

void CSessionList::RefreshSchoolSessions(const std::vector<std::shared_ptr<stSchool>>& schools) {
    for (const auto& school : schools)
        if (school)
            RefreshSchoolSession(*school);
}

// Uses a picture already on disk and starts no download; until it is there, the row keeps the
// picture it has.
void CSessionList::UpdateSchoolSessionAvatar(const std::string& schoolId, const std::string& url) {
    CControlUI* avatar = Sub(FindSessionItem(schoolId + "@" + kSchoolServer), "userAvatar");
    if (!avatar || !m_services.files || url.empty())
        return;
    const std::string local = m_services.files->GetAvatarPath(url);
    if (IsFile(local))
        avatar->SetBkImage("file='" + local + "'");
}

void CSessionList::ShowPresence(const std::string& user) {
    PresenceMap known;
    if (user.empty() || !m_services.presence || !m_services.presence->GetPresence(user, known))
        return;
    const int page = GetPresenceStatusOfResources(known);
    for (int i = 0; i < GetCount(); ++i) {
        CControlUI* element = GetItemAt(i);
        const std::string id = element->GetUserData();
        // Comparing user parts alone would also match rooms or service accounts, so the row's kind
        // and id are checked as well. A row of unknown kind shows no presence.
        if (UserPart(id) != user ||
            !ShowsPersonPresence(id, m_model->RowKind(id).value_or(ConversationKind::Unknown)))
            continue;
        if (auto* presence = static_cast<CTabLayoutUI*>(Sub(element, "MsgItemPresTab")))
            presence->SelectItem(page, false);
    }
}

// Updates the room rows from a fresh list and returns the ids whose rooms are gone. The rows
// themselves are not removed here, so the indexes stay valid during the loop and the caller does
// the removal.
std::vector<std::string> CSessionList::ApplyRoomList(
    const std::vector<std::shared_ptr<stMUCRoomInfo>>& rooms) {
    // Holds plain pointers into the given list, which outlives this map. If a room is listed
    // twice, the last entry counts.
    std::map<std::string, const stMUCRoomInfo*> byJid;
    for (const auto& room : rooms)
        if (room)
            byJid[room->jid] = room.get();
    std::vector<std::string> gone;
    for (int i = 0; i < GetCount(); ++i) {
        CControlUI* element = GetItemAt(i);
        const std::string id = element->GetUserData();
        if (m_model->RowKind(id) != ConversationKind::GroupChat)
            continue;
        auto it = byJid.find(id);
        CControlUI* avatar = Sub(element, "userAvatar");
        const stRoomSessionRow row = RoomSessionRowOf(
            it == byJid.end() ? nullptr : it->second, avatar ? avatar->GetBkImage() : std::string(),
            it == byJid.end() ? std::string() : RoomAvatarAttr(*it->second));
        if (row.drop) {
            gone.push_back(id);
            continue;
        }
        if (CControlUI* name = Sub(element, "userName"))
            name->SetText(row.name);
        if (avatar && !row.avatar.empty())
            avatar->SetBkImage(row.avatar);
        if (auto* presence = static_cast<CTabLayoutUI*>(Sub(element, "MsgItemPresTab")))
            presence->SelectItem(row.presencePage, false);
    }
    return gone;
}

// An empty subject or avatar means unchanged, so a caller can pass just the part that is new.
void CSessionList::ApplyRoomChange(const std::string& roomJid, const std::string& subject,
                                   const std::string& avatarAttr) {
    CControlUI* element = FindSessionItem(roomJid);
    if (!element)
        return;
    if (CControlUI* name = Sub(element, "userName"); name && !subject.empty())
        name->SetText(subject);
    if (CControlUI* avatar = Sub(element, "userAvatar"); avatar && !avatarAttr.empty())
        avatar->SetBkImage(avatarAttr);
}
