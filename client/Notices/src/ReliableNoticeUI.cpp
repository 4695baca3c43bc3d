/*
 * Drives the reliable-notice side of the main window: the sent and received lists, the details
 * with their readers, the title search and the notice centre's page of bubbles. InitPage comes
 * first, as it builds the skins and finds the controls the other methods use, which may be null.
 * Service results arrive in HandleCustomMessage, control events in Notify and OnClick, wheel and
 * timer in MessageHandler. Rows carry the notice id as user data, and through it a selection leads
 * to the details. The id shown there decides whether a later answer still applies.
 */
#include "Notices/ReliableNoticeUI.h"

#include <algorithm>
#include <chrono>

#include <QSoundEffect>
#include <QTextDocument>
#include <QUrl>

#include "Common/ClientText.h"
#include "Common/ConfigMgr.h"
#include "Common/Constants.h"
#include "Common/IClientCore.h"
#include "Common/MsgPayloads.h"
#include "LogFile/LogLine.h"
#include "NoticesLogic/NoticeText.h"
#include "Records/MemberRecords.h"
#include "Records/SessionStruct.h"
#include "Services/ClientWindows.h"
#include "Services/OrgService.h"
#include "Services/SessionService.h"
#include "dui/RichEditUI.h"
#include "dui/WindowApi.h"
#include "utilix/SysUtil.h"
#include "win/Folders.h"
#include "utilix/TimeUtil.h"

using namespace DuiLib;

namespace {

// These numbers are positions of pages within their tab controls, so they must follow the order in
// which the skin lists the pages.
constexpr int kNoticesSwitchPage = 2;
constexpr int kNoticeSearchSwitchPage = 5;
constexpr int kNoticesHeadPage = 1;
constexpr int kChatRightPage = 0;     // of "right": "tabChatLayout"
constexpr int kEmptyRightPage = 3;    // of "right"
constexpr int kConversationPage = 0;  // of "tabChatLayout"
constexpr int kDetailsPage = 1;       // of "tabChatLayout"
constexpr WPARAM kPlusMenuSendNotice = 5;
constexpr UINT_PTR kWheelGuardTimer = 0x2034;  // the main window's, clears the wheel's guard
// The hint is real text in the edit, so code reading the edit has to compare with it before taking
// the text as a key.
constexpr char kSearchHint[] = "搜索：可靠通知";
constexpr char kCentreList[] = "richeditOutputMsg";
// The time rows share this name, by which loops over the centre's list tell them from bubbles.
constexpr char kTimeItem[] = "__TimeItem";
constexpr int kBubbleTextWidth = 384;
// In half points, so 10.5 pt.
constexpr int kBubbleFontHalfPoints = 21;

// Accepts null, so the result of a Find can be passed on unchecked; the same holds for AsList,
// Select and PageOf.
CTabLayoutUI* AsTab(CControlUI* c) {
    return c ? static_cast<CTabLayoutUI*>(c->GetInterface("TabLayout")) : nullptr;
}
CListUI* AsList(CControlUI* c) { return c ? static_cast<CListUI*>(c->GetInterface("List")) : nullptr; }

void Select(CControlUI* tab, int page) {
    if (CTabLayoutUI* t = AsTab(tab))
        t->SelectItem(page);
}

// Without a tab the answer is -1, which equals none of the page constants.
int PageOf(CControlUI* tab) {
    CTabLayoutUI* t = AsTab(tab);
    return t ? t->GetCurSel() : -1;
}

void SetSubText(CControlUI* root, const char* name, const std::string& text) {
    if (CControlUI* c = SubControlOf(root, name))
        c->SetText(text);
}

std::string UserPart(const std::string& jid) { return jid.substr(0, jid.find('@')); }

// "" stands for no list, no selection or an item without user data; callers treat the three alike
// as nothing selected.
std::string SelectedUserData(CListUI* list) {
    CControlUI* item = list && list->GetCurSel() >= 0 ? list->GetItemAt(list->GetCurSel()) : nullptr;
    return item ? item->GetUserData() : std::string();
}

std::set<std::string> ListedIds(CListUI* list) {
    std::set<std::string> ids;
    for (int i = 0; list && i < list->GetCount(); ++i)
        ids.insert(list->GetItemAt(i)->GetUserData());
    return ids;
}

// The steady clock does not jump when the system time is set. Its origin has no meaning, so the
// values serve for differences alone.
int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// An empty clock falls back to SteadyMs; a caller may pass its own to control the wheel guard's
// time.
CReliableNoticeUI::CReliableNoticeUI(CPageHost& host, const ClientServices& services, Clock clock)
    : m_host(host),
      m_services(services),
      m_notices(services.notices),
      m_clock(clock ? clock : Clock(SteadyMs)) {}

// The manager was given this object as a filter in InitPage and must not call it once it is gone.
CReliableNoticeUI::~CReliableNoticeUI() {
    if (m_host.Manager())
        m_host.Manager()->RemovePreMessageFilter(this);
}

MainWndPageMaker CReliableNoticeUI::Maker(const ClientServices& services) {
    // The services are captured by copy, so the maker may outlive the reference it was made from.
    // Without a notice service there is no page.
    return [services](CPageHost& host) -> std::unique_ptr<IWndEventMsgHandler> {
        if (!services.notices)
            return nullptr;
        return std::make_unique<CReliableNoticeUI>(host, services);
    };
}

CControlUI* CReliableNoticeUI::Find(const char* name) const {
    return m_host.Manager() ? m_host.Manager()->FindControl(name) : nullptr;
}

// Builds the skin inside the named container. A missing container or a failed build gives null,
// and InitPage goes on regardless: controls of that skin are then not found.
CControlUI* CReliableNoticeUI::BuildInto(const char* skin, const char* container) {
    CContainerUI* box = ContainerOf(Find(container));
    if (!box)
        return nullptr;
    CDialogBuilder builder;
    CControlUI* built = builder.Create(skin, nullptr, nullptr, m_host.Manager(), box);
    if (!built)
        VT_LOG_WARN(skin << " not built: " << builder.GetLastErrorMessage());
    return built;
}

// The three skins have to be in place before the lookups, because the controls looked up by name
// live inside them.
void CReliableNoticeUI::InitPage() {
    BuildInto("NoticeListPage.xml", "noticesPage");
    BuildInto("NoticeSearchPage.xml", "noticeSearchPage");
    BuildInto("NoticeDetailPage.xml", "noticeDetailPage");
    m_sent = AsList(Find("listNoticeSent"));
    m_received = AsList(Find("listNoticeRecieved"));
    m_receiverArea = Find("recieverArea");
    m_details = Find("richeditNotice");
    m_readCount = Find("labelReadCount");
    m_unreadCount = Find("labelUnReadCount");
    m_readMembers = AsList(Find("listNoticeReadUsers"));
    m_unreadMembers = AsList(Find("listNoticeUnReadUsers"));
    m_listTab = Find("noticeTab");
    m_searchEdit = Find("searchEditNotice");
    m_searchReceived = AsList(Find("searchRecievedList"));
    m_searchSent = AsList(Find("searchSentList"));
    if (auto* edit = dynamic_cast<CRichEditUI*>(m_details)) {
        edit->SetAutoURLDetect(true);
        // Adds link events to those the control already reports, instead of replacing the mask.
        edit->SetEventMask(edit->GetEventMask() | ENM_LINK);
    }
    m_host.SetSlot(MainWndSlot::Notice, this);
    m_host.Subscribe(MSG_MEMBER_SUMMARY, this);
    m_host.Subscribe(MSG_UPDATEAVATAR, this);
    m_host.Subscribe(MSG_MENU_PLUS, this);
    // The filter is what brings wheel and timer messages to MessageHandler; the destructor takes
    // it out again.
    if (m_host.Manager())
        m_host.Manager()->AddPreMessageFilter(this);
}

LRESULT CReliableNoticeUI::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM, BOOL* handled) {
    *handled = TRUE;
    // Notice messages are finished here and their payload is taken out. The member, avatar and
    // plus-menu messages are shared: payloads are just peeked at and handled goes back to FALSE,
    // so other subscribers still get them intact.
    switch (msg) {
    // Each notice is inserted at index 0, so of a batch a, b the later b ends on top.
    case MSG_RELNOTICE_SENT:
        if (auto notices = TakeMessagePayload<MSG_RELNOTICE_SENT>(wParam))
            for (const auto& n : *notices)
                if (n && m_sent)
                    if (CControlUI* item = CreateNoticeItem(*n))
                        m_sent->AddAt(item, 0);
        return 0;
    case MSG_RELNOTICE_READ:
        if (auto ack = TakeMessagePayload<MSG_RELNOTICE_READ>(wParam))
            HandleNoticeRead(*ack);
        return 0;
    case MSG_RELNOTICE_RECEIVED:
        if (auto notices = TakeMessagePayload<MSG_RELNOTICE_RECEIVED>(wParam))
            for (const auto& n : *notices)
                if (n)
                    OnNoticeReceived(n);
        return 0;
    case MSG_RELNOTICE_RECEIVER_STATES:
        if (auto states = TakeMessagePayload<MSG_RELNOTICE_RECEIVER_STATES>(wParam)) {
            // The user may have selected another notice since the query went out; a late answer
            // must not replace that notice's receivers.
            if (AnswerApplies(m_shownId, states->noticeId)) {
                m_receivers = SplitReceivers(&states->states);
                ShowReceivers(m_receivers);
            } else {
                VT_LOG_WARN("return");
            }
        }
        return 0;
    case MSG_RELNOTICE_HISTORY:
        if (auto notices = TakeMessagePayload<MSG_RELNOTICE_HISTORY>(wParam))
            HandleHistoryNotices(*notices);
        return 0;
    case MSG_MEMBER_SUMMARY:
        if (const stMemberSummary* member = PeekMessagePayload<MSG_MEMBER_SUMMARY>(wParam))
            UpdateMemberInfo(*member);
        *handled = FALSE;
        return 0;
    case MSG_UPDATEAVATAR:
        if (const stAvatarRequest* avatar = PeekMessagePayload<MSG_UPDATEAVATAR>(wParam))
            UpdateMemberAvatar(*avatar);
        *handled = FALSE;
        return 0;
    case MSG_MENU_PLUS:
        // This message carries a menu command in wParam, not a payload.
        if (wParam == kPlusMenuSendNotice)
            OpenSendNotice(std::string());
        *handled = FALSE;
        return 0;
    default: *handled = FALSE; return 0;
    }
}

// True ends an event here, false leaves it to the other handlers. Some branches act and still
// return false because others need the event as well.
bool CReliableNoticeUI::Notify(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    if (!sender)
        return false;
    const std::string& name = sender->GetName();
    if (msg.sType == "selectchanged") {
        auto* option = dynamic_cast<COptionUI*>(sender);
        if (name == "notices" && option && option->IsSelected()) {
            // SwitchLeft puts the empty page on the right first; ShowNoticePage then replaces it
            // with the details if a notice is still selected. The other order would hide the
            // details.
            SwitchLeft(kNoticesSwitchPage);
            ShowNoticePage();
            return true;
        }
        // Selecting another main tab drops the selections in both notice lists, so coming back
        // starts with the empty right page.
        if (option && option->IsSelected() && option->GetGroup() == "mainTabs")
            ResetNoticeLists();
        return false;
    }
    if (msg.sType == "itemselect") {
        if (name == "listsessions") {
            CListUI* sessions = AsList(sender);
            CControlUI* item =
                sessions && sessions->GetCurSel() >= 0 ? sessions->GetItemAt(sessions->GetCurSel()) : nullptr;
            // Rows of ordinary conversations are left to the other handlers.
            if (!item || !IsNoticeCentre(item->GetUserData()))
                return false;
            CControlUI* title = SubControlOf(item, "userName");
            OpenNoticeSession(item->GetUserData(), title ? title->GetText() : std::string());
            return false;  // the chat slot counts the session read and names it in the header
        }
        if (name == "listNoticeSent" || name == "listNoticeRecieved" || name == "searchRecievedList" ||
            name == "searchSentList") {
            ShowNoticeDetails(AsList(sender));
            return true;
        }
        // The read and unread lists behave as one selection: choosing in one clears the other. The
        // event itself is passed on.
        if (name == "listNoticeUnReadUsers" && m_readMembers && m_readMembers->GetCurSel() >= 0)
            m_readMembers->resetList();
        if (name == "listNoticeReadUsers" && m_unreadMembers && m_unreadMembers->GetCurSel() >= 0)
            m_unreadMembers->resetList();
        return false;
    }
    // From here on the events concern the search edit. When the skin has none, m_searchEdit is
    // null and no sender can match it.
    if (sender != m_searchEdit)
        return false;
    if (msg.sType == "setfocus") {
        if (auto* edit = dynamic_cast<CEditUI*>(sender))
            edit->SetTextColor(0xFFD5D5D5);
        // The hint goes on focus, so typing starts in an empty edit; killfocus puts it back if
        // nothing was entered.
        if (sender->GetText() == kSearchHint)
            sender->SetText("");
        return true;
    }
    if (msg.sType == "killfocus") {
        if (sender->GetText().empty())
            sender->SetText(kSearchHint);
        if (auto* edit = dynamic_cast<CEditUI*>(sender))
            edit->SetTextColor(0xFF808080);
        return true;
    }
    if (msg.sType == "return") {
        SearchNotices();
        return true;
    }
    return false;
}

bool CReliableNoticeUI::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    // Changing between received and sent clears the list being left and empties the right side, so
    // no details remain of a notice that is no longer selected.
    if (name == "NoticeRecieved" || name == "NoticeSent") {
        const bool received = name == "NoticeRecieved";
        Select(m_listTab, received ? 0 : 1);
        if (CListUI* other = received ? m_sent : m_received)
            other->resetList();
        if (CTabLayoutUI* right = AsTab(Find("right")))
            right->SelectItem(kEmptyRightPage);
        return true;
    }
    if (name == "searchNoticeBtn") {
        SearchNotices();
        return true;
    }
    if (name == "noticeSearchBack") {
        m_lastSearch.clear();
        SwitchLeft(kNoticesSwitchPage);
        return true;
    }
    if (name == "noticeMemListEntry") {
        // The area's current width is the toggle's state; no flag is kept. From 180 it folds to
        // 20, and the next click opens it to 180.
        if (m_receiverArea)
            m_receiverArea->SetFixedWidth(ToggledReceiverAreaWidth(m_receiverArea->GetFixedWidth()));
        return true;
    }
    if (name == "btnSendNotice") {
        OpenSendNotice(std::string());
        return true;
    }
    if (name == "TB_Dept_sendRNBtn" || name == "sendReliableNotice") {
        // for the conversation of the chat page the button is on (a page is named after it)
        CControlUI* pages = Find("personChat");
        CControlUI* page = pages ? msg.pSender : nullptr;
        // Climbs from the button to the direct child of "personChat". A button outside those pages
        // ends at null, and the window then opens without a room.
        while (page && page->GetParent() != pages)
            page = page->GetParent();
        OpenSendNotice(page ? page->GetName() : std::string());
        return true;
    }
    return false;
}

// Reports just its own timer as handled. A wheel turn goes on to the window even when it starts a
// load.
LRESULT CReliableNoticeUI::MessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = false;
    if (msg == WM_TIMER && wParam == kWheelGuardTimer) {
        handled = true;
        // A window timer repeats until it is killed, and one expiry is enough to clear the guard.
        KillTimer(m_host.Window(), kWheelGuardTimer);
        m_wheelGuard.Clear();
        return 0;
    }
    // A positive delta is a turn away from the user, towards the older notices.
    if (msg != WM_MOUSEWHEEL || GET_WHEEL_DELTA_WPARAM(wParam) <= 0)
        return 0;
    CContainerUI* list = NoticeCentreList();
    CTabLayoutUI* pages = AsTab(Find("personChat"));
    // Older notices load just while the centre's page is the chosen chat page, the conversation
    // rather than the details is in front, at least one time and bubble pair exists and the list
    // stands at its top.
    if (!list || !pages || pages->GetItemAt(pages->GetCurSel()) != m_centrePage ||
        PageOf(Find("tabChatLayout")) != kConversationPage || list->GetCount() <= 1 ||
        list->GetScrollPos().cy != 0)
        return 0;
    // the wheel's point is on the screen
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(m_host.Window(), &pt);
    const RECT rc = list->GetPos();
    // Right and bottom edges lie outside, as usual for a RECT.
    if (pt.x < rc.left || pt.x >= rc.right || pt.y < rc.top || pt.y >= rc.bottom)
        return 0;
    // Asked last, since a yes also starts the wait; a turn that failed an earlier test must not
    // hold up the next one.
    if (!m_wheelGuard.TryStart(m_clock()))
        return 0;
    // The wait ends by this timer or by the clock compared in TryStart, whichever comes first.
    SetTimer(m_host.Window(), kWheelGuardTimer, CNoticeWheelGuard::kGuardMs, nullptr);
    ShowReceiverHistory();
    return 0;
}

// Changes the left side together with its header, and the notices page also empties the right
// side. The search page leaves the right side alone, so open details stay visible when a search
// begins.
void CReliableNoticeUI::SwitchLeft(int page) {
    Select(Find("switch"), page);
    Select(Find("tabHeadMiddle"),
           page == kNoticesSwitchPage || page == kNoticeSearchSwitchPage ? kNoticesHeadPage : 0);
    if (CTabLayoutUI* right = AsTab(Find("right")); right && page == kNoticesSwitchPage)
        right->SelectItem(kEmptyRightPage);
}

void CReliableNoticeUI::SelectRightChat(int chatPage) {
    // "tabChatLayout" lies inside a page of "right", so both levels have to be selected for the
    // chat page to show.
    Select(Find("right"), kChatRightPage);
    Select(Find("tabChatLayout"), chatPage);
    Select(Find("tabToolbarButton"), 0);
}

// The lists ---------------------------------------------------------------------------------------

CControlUI* CReliableNoticeUI::CreateNoticeItem(const stReliableNotice& notice) {
    CControlUI* item = m_noticeItems.CreateCopy("session_item.xml", m_host.Manager());
    if (!item)
        return nullptr;
    // List rows hold the notice id as user data and the sender as name. Details and search read
    // the first, the name and avatar updates match the second. Bubbles in the centre have the two
    // the other way round.
    item->SetUserData(notice.id);
    item->SetName(notice.from);
    SetSubText(item, "message", notice.subject);
    SetSubText(item, "datetime", TransShortDateTime(notice.datetime));
    std::string avatar;
    std::string name =
        m_services.org ? m_services.org->MemberNameAndAvatar(notice.from, &avatar, true) : notice.from;
    // A sender for whom the service has an organisation name shows that instead of the member
    // name; an empty answer keeps the member name.
    if (m_services.org)
        if (std::string shown = m_services.org->OrgDisplayName(notice.from); !shown.empty())
            name = shown;
    SetSubText(item, "userName", name);
    // With no avatar the picture from the skin stays.
    if (auto* button = dynamic_cast<CButtonUI*>(SubControlOf(item, "userAvatar")); button && !avatar.empty())
        button->SetNormalImage(avatar);
    return item;
}

void CReliableNoticeUI::LoadList(CListUI* list, std::unique_ptr<ReliableNoticeList> notices) {
    if (!list)
        return;
    list->RemoveAll();
    // A load without a result leaves the list empty, as the old rows are already gone.
    if (!notices)
        return;
    // The list was just cleared, so what this filters are nulls and repeats within the load. The
    // loop may therefore dereference n unchecked.
    for (const auto& n : NoticesToAdd(ListedIds(list), *notices))
        if (CControlUI* item = CreateNoticeItem(*n))
            list->Add(item);
}

void CReliableNoticeUI::ShowNoticePage() {
    // The selections are read before the lists reload, because LoadList removes the rows and the
    // selection with them.
    if (SelectedUserData(m_sent).empty() && SelectedUserData(m_received).empty()) {
        Select(Find("right"), kEmptyRightPage);
    } else {
        SelectRightChat(kDetailsPage);
        if (CControlUI* title = Find("helperDialogTitle"))
            title->SetVisible(false);
    }
    if (m_notices) {
        LoadList(m_received, m_notices->LoadConsecutiveNotices());
        LoadList(m_sent, m_notices->LoadSentNotices());
    }
}

void CReliableNoticeUI::ResetNoticeLists() {
    if (m_sent)
        m_sent->resetList();
    if (m_received)
        m_received->resetList();
}

// The message serves as a signal: its first notice's state tells which list has changed, and that
// list is reloaded whole from the service. An empty batch or a null first entry changes nothing.
void CReliableNoticeUI::HandleHistoryNotices(const ReliableNoticeList& notices) {
    if (notices.empty() || !notices.front() || !m_notices)
        return;
    if (notices.front()->state == stReliableNotice::kSent)
        LoadList(m_sent, m_notices->LoadSentNotices());
    else
        LoadList(m_received, m_notices->LoadConsecutiveNotices());
}

// The details -------------------------------------------------------------------------------------

void CReliableNoticeUI::RenderNoticeText(CControlUI* control, const std::string& titleRtf,
                                         const std::string* subLine, const std::string& details) {
    auto* edit = dynamic_cast<CRichEditUI*>(control);
    if (!edit)
        return;
    // The control is emptied first, since ST_SELECTION inserts at the selection instead of
    // replacing the document. Title, sub-line and body thus follow one another, and the order of
    // the calls is the order on screen.
    edit->SetText("");
    edit->SetTextEx(titleRtf, ST_KEEPUNDO | ST_SELECTION);
    if (subLine)
        edit->SetTextEx(NoticeSubLineRtf(*subLine), ST_KEEPUNDO | ST_SELECTION);
    // The body is appended as it came, without passing through an RTF builder.
    edit->AppendText(details);
}

void CReliableNoticeUI::ShowNoticeDetails(CListUI* list) {
    const std::string id = SelectedUserData(list);
    // A null list also gives an empty id and ends here, which is why list can be used unchecked
    // further down.
    if (id.empty() || !m_notices)
        return;
    const stNoticeDetail detail = m_notices->GetNoticeDetail(id);
    if (!detail.notice)
        return;  // a listed id without its record shows nothing
    if (CControlUI* title = Find("chatDialogTitle")) {
        title->SetText("通知详细信息");
        title->SetUserData(id);
        title->SetMouseEnabled(false);
    }
    // Set before QueryNotice below, so that the answer finds its notice shown. The details control
    // gets the same id as user data, and HandleNoticeRead compares with that one.
    m_shownId = id;
    const std::string date = TransDateTime(detail.notice->datetime);
    RenderNoticeText(m_details, NoticeTitleRtf(detail.notice->subject), &date, detail.notice->details);
    if (m_details)
        m_details->SetUserData(id);
    SelectRightChat(kDetailsPage);
    const std::string name = list->GetName();
    // Of the two result lists just the one clicked keeps a selection.
    if (name == "searchRecievedList" && m_searchSent)
        m_searchSent->resetList();
    if (name == "searchSentList" && m_searchReceived)
        m_searchReceived->resetList();
    const bool received = name == "listNoticeRecieved" || name == "searchRecievedList";
    if (m_receiverArea)
        m_receiverArea->SetVisible(!received);
    // Receivers and their read states concern sent notices; for a received one the area is hidden
    // and nothing is queried.
    if (received)
        return;
    // The stored states fill the lists at once, and a later receiver-states message for this id
    // replaces them. With no stored states both lists start empty.
    m_receivers = SplitReceivers(detail.receivers.get());
    ShowReceivers(m_receivers);
    m_notices->QueryNotice(id);
}

CControlUI* CReliableNoticeUI::CreateMemberItem(const std::string& receiverId) {
    CControlUI* item = m_memberItems.CreateCopy("group_member_item.xml", m_host.Manager());
    if (!item)
        return nullptr;
    item->SetUserData(receiverId);
    // A receiver not found still gets a row with its id, and UpdateMemberInfo can fill in name and
    // picture once that member's summary arrives.
    if (auto member = m_services.org ? m_services.org->FindMember(UserPart(receiverId)) : nullptr) {
        SetSubText(item, "groupMemberName", member->name);
        if (CControlUI* icon = SubControlOf(item, "groupMemberIcon"))
            icon->SetAttribute("normalimage", m_services.org->MemberAvatarAttr(*member, false));
    }
    return item;
}

void CReliableNoticeUI::ShowReceivers(const stReceiverLists& lists) {
    // Both lists are rebuilt from scratch, so the method can be called again for new states
    // without doubling rows.
    for (auto [list, ids] :
         {std::pair{m_readMembers, &lists.read}, std::pair{m_unreadMembers, &lists.unread}}) {
        if (!list)
            continue;
        list->RemoveAll();
        for (const std::string& id : *ids)
            if (CControlUI* item = CreateMemberItem(id))
                list->Add(item);
        // The height is fixed by the number of rows: three receivers take 81 px, none takes 1 px.
        list->SetFixedHeight(MemberListHeight(ids->size()));
    }
    SetCounts();
}

void CReliableNoticeUI::SetCounts() {
    // Counts the rows on screen, not m_receivers, so label and list agree even if a row could not
    // be built.
    if (m_readCount && m_readMembers)
        m_readCount->SetText(PeopleCount(m_readMembers->GetCount()));
    if (m_unreadCount && m_unreadMembers)
        m_unreadCount->SetText(PeopleCount(m_unreadMembers->GetCount()));
}

void CReliableNoticeUI::HandleNoticeRead(const stNoticeAck& ack) {
    // A report about another notice is dropped here; its states are read afresh when that notice
    // is opened.
    if (!m_details || !AnswerApplies(m_details->GetUserData(), ack.noticeId) || !m_readMembers ||
        !m_unreadMembers)
        return;
    // The stored lists and the visible rows are updated separately and have to stay in step: the
    // reader joins the read side and leaves the unread one in both.
    MoveReader(m_receivers, ack.reader);
    if (CControlUI* item = CreateMemberItem(ack.reader))
        m_readMembers->Add(item);
    for (int i = 0; i < m_unreadMembers->GetCount(); ++i) {
        if (m_unreadMembers->GetItemAt(i)->GetUserData() == ack.reader) {
            m_unreadMembers->RemoveAt(i);
            // Leaving after the first removal matches MoveReader, which erases one entry, and
            // avoids walking on with indexes that have shifted.
            break;
        }
    }
    // the lists keep their 27 px a row, or the reader's row would not show
    m_readMembers->SetFixedHeight(MemberListHeight(m_readMembers->GetCount()));
    m_unreadMembers->SetFixedHeight(MemberListHeight(m_unreadMembers->GetCount()));
    SetCounts();
}

// The search --------------------------------------------------------------------------------------

void CReliableNoticeUI::SearchNotices() {
    std::string key = m_searchEdit ? m_searchEdit->GetText() : std::string();
    if (key == kSearchHint)
        key.clear();
    // An empty key, or the untouched hint, ends the search and returns to the notice lists.
    if (key.empty()) {
        m_lastSearch.clear();
        SwitchLeft(kNoticesSwitchPage);
        return;
    }
    CControlUI* left = Find("switch");
    // The same key with its results in front does nothing. Once another left page was shown, the
    // same key searches again.
    if (key == m_lastSearch && PageOf(left) == kNoticeSearchSwitchPage)
        return;
    if (PageOf(left) != kNoticeSearchSwitchPage)
        SwitchLeft(kNoticeSearchSwitchPage);
    // The search goes through the rows already in the received and sent lists and asks no service,
    // so it finds just what those lists hold at this moment.
    for (auto [source, results] :
         {std::pair{m_received, m_searchReceived}, std::pair{m_sent, m_searchSent}}) {
        if (!results)
            continue;
        results->RemoveAll();
        for (int i = 0; source && i < source->GetCount(); ++i) {
            CControlUI* from = source->GetItemAt(i);
            CControlUI* message = SubControlOf(from, "message");
            const std::string title = message ? message->GetText() : std::string();
            // Compared case-sensitively like SearchMarkedTitle does, so a row that passes carries
            // at least one mark.
            if (title.find(key) == std::string::npos)
                continue;
            CControlUI* item = m_searchItems.CreateCopy("session_item.xml", m_host.Manager());
            if (!item)
                continue;
            // With the same id as its source row, a result opens the same details through
            // ShowNoticeDetails.
            item->SetUserData(from->GetUserData());
            item->SetName(from->GetName());
            if (auto* label = dynamic_cast<CLabelUI*>(SubControlOf(item, "message"))) {
                // The label must read markup for the {s} marks to work. The source row has the
                // plain subject, which SearchMarkedTitle escapes around the marks.
                label->SetShowHtml(true);
                label->SetText(SearchMarkedTitle(title, key));
            }
            for (const char* copied : {"datetime", "userName"})
                if (CControlUI* c = SubControlOf(from, copied))
                    SetSubText(item, copied, c->GetText());
            // Time, sender and picture are copied from the source row, so updates already applied
            // to it show in the result as well.
            auto* fromAvatar = dynamic_cast<CButtonUI*>(SubControlOf(from, "userAvatar"));
            if (auto* avatar = dynamic_cast<CButtonUI*>(SubControlOf(item, "userAvatar"));
                avatar && fromAvatar)
                avatar->SetNormalImage(fromAvatar->GetNormalImage());
            results->Add(item);
        }
        // Two results make 140 px and no result leaves 1 px.
        results->SetFixedHeight(ResultListHeight(results->GetCount()));
    }
    m_lastSearch = key;
}

// The notice centre -------------------------------------------------------------------------------

CContainerUI* CReliableNoticeUI::NoticeCentreList() const {
    return ContainerOf(SubControlOf(m_centrePage, kCentreList));
}

void CReliableNoticeUI::OpenNoticeSession(const std::string& centreId, const std::string& titleText) {
    if (CControlUI* helper = Find("helperDialogTitle"))
        helper->SetVisible(false);
    if (CControlUI* title = Find("chatDialogTitle")) {
        // A session row without a name label or text leaves the id as the title.
        title->SetText(titleText.empty() ? centreId : titleText);
        title->SetUserData(centreId);
        title->SetMouseEnabled(false);
        title->SetVisible(true);
    }
    CTabLayoutUI* pages = AsTab(Find("personChat"));
    if (!pages)
        return;
    SelectRightChat(kConversationPage);
    // The page is built once and then kept. Opening it again selects it and scrolls to the newest
    // bubble, since OnNoticeReceived adds live notices to it meanwhile.
    if (m_centrePage) {
        pages->SelectItem(pages->GetItemIndex(m_centrePage));
        if (CContainerUI* list = NoticeCentreList())
            list->EndDown();
    } else {
        CDialogBuilder builder;
        m_centrePage = builder.Create("OrgNoticeLayout.xml", nullptr, nullptr, m_host.Manager());
        if (m_centrePage) {
            // The id is stored twice for different readers: OnClick takes a page's name as its
            // conversation, ShowReceiverHistory reads the user data.
            m_centrePage->SetName(centreId);
            m_centrePage->SetUserData(centreId);
            pages->Add(m_centrePage);
            // The page was just added at the end, so its index is the count less one.
            pages->SelectItem(pages->GetCount() - 1);
            // each loaded notice goes above those before it: the last one loaded comes first
            if (m_notices)
                if (auto notices = m_notices->LoadConsecutiveNotices())
                    for (auto n = notices->rbegin(); n != notices->rend(); ++n)
                        if (*n)
                            AppendNotice(**n, NoticePlace::AfterTheOthers);
            if (CContainerUI* list = NoticeCentreList()) {
                // The new rows are marked for layout before the scroll to the end.
                list->NeedUpdate();
                list->EndDown();
            }
        }
    }
    // Reached on each opening, whether the page was built now or before.
    if (m_notices)
        m_notices->MarkRead(centreId);
}

// The chat slot shows the stored row of the notice centre: its preview, unread count and the badge;
// moved to the top with the tray blinking, or where it stands.
void CReliableNoticeUI::ShowSessionRow(const std::string& centreId, bool alert) {
    std::shared_ptr<CSessionStruct> row =
        m_services.sessions ? m_services.sessions->GetSession(centreId) : nullptr;
    // Without a stored row there is nothing to show and no message is posted.
    if (!row)
        return;
    PostPayloadMessage<MSG_SESSION_SYNCED>(m_host.Window(), std::make_unique<SessionList>(SessionList{row}),
                                           alert ? kSessionRowsAlert : kSessionRowsInPlace);
}

CControlUI* CReliableNoticeUI::AppendNotice(const stReliableNotice& notice, NoticePlace place) {
    CContainerUI* list = NoticeCentreList();
    if (!list)
        return nullptr;
    // A notice takes two rows in the list, its time and then its bubble. ShowReceiverHistory
    // depends on this order when it takes index 1 as the oldest bubble.
    CControlUI* time = m_timeLines.CreateCopy("lastmsgtime.xml", m_host.Manager());
    CControlUI* bubble = m_bubbles.CreateCopy("NoticeBubble.xml", m_host.Manager());
    // The list gets both rows or neither. Until they are added they belong to this method, and
    // deleting a null pointer is harmless.
    if (!time || !bubble) {
        delete time;
        delete bubble;
        return nullptr;
    }
    time->SetName(kTimeItem);
    SetSubText(time, "lastmsgtime", TransDateTime(notice.datetime));
    // The tag keeps the sequence, from which ShowReceiverHistory learns where to go on loading.
    bubble->SetTag(static_cast<UINT_PTR>(notice.sequence));
    bubble->SetName(notice.id);
    // The sender is the user data here, which the name and avatar updates compare; the id is the
    // name.
    bubble->SetUserData(notice.from);
    if (place == NoticePlace::Top) {
        // Inserting at 0 and then 1 keeps the time above its bubble. In a loop each further pair
        // lands above the one before.
        list->AddAt(time, 0);
        list->AddAt(bubble, 1);
    } else {
        list->Add(time);
        list->Add(bubble);
    }
    if (auto* text = dynamic_cast<CRichEditUI*>(SubControlOf(bubble, "chatcontent"))) {
        text->SetAutoURLDetect(true);
        text->SetEventMask(ENM_LINK);  // a bubble tells of its links only
        const std::string format = NoticeBubbleRtf(notice.subject, kBubbleFontHalfPoints);
        VT_LOG_DEBUG("strFormat = " << format);
        RenderNoticeText(text, format, nullptr, notice.details);
        // Keeps title and body as unformatted text beside the RTF shown.
        text->SetUserData(notice.subject + "\n" + notice.details);
        // measured without a document of its own (the bubble makes one when first shown), when the
        // bubble comes into the list's view; until then it stands as tall as the last one measured
        const std::shared_ptr<int> last = m_bubbleTextHeight;
        // The captured shared pointer keeps the last height alive for as long as the callback
        // exists. A text 40 px tall gives 58 for the text control and max(36, 80) + 12 = 92 for
        // the bubble.
        const auto measure = [last, text, bubble] {
            *last = static_cast<int>(text->GetContentHeight(kBubbleTextWidth)) + 18;
            text->SetFixedHeight(*last);
            bubble->SetFixedHeight(std::max(36, *last + 22) + 12);
        };
        // Zero means that no bubble was measured yet, so there is no height to borrow and the
        // first is measured right away.
        if (*last == 0) {
            measure();
        } else {
            text->SetFixedHeight(*last);
            bubble->SetFixedHeight(std::max(36, *last + 22) + 12);
            // The borrowed height is provisional: the callback measures the real text later and
            // stores it for the bubbles that follow.
            bubble->SetHeightToSettle(measure);
        }
    }
    std::string avatar;
    const std::string name =
        m_services.org ? m_services.org->MemberNameAndAvatar(notice.from, &avatar, false) : notice.from;
    if (CControlUI* nick = SubControlOf(bubble, "NickFrom")) {
        nick->SetVisible(true);
        nick->SetInternVisible(true);
        nick->SetText(name);
    }
    if (CControlUI* face = SubControlOf(bubble, "avatar")) {
        if (!avatar.empty())
            face->SetBkImage(avatar);
        face->SetUserData(notice.from);
    }
    // Just a live notice scrolls to the end. The opening load scrolls once after its loop, and
    // older notices put on top must not pull the reader down.
    if (place == NoticePlace::Bottom) {
        list->NeedUpdate();
        list->EndDown();
    }
    return bubble;
}

void CReliableNoticeUI::OnNoticeReceived(const std::shared_ptr<stReliableNotice>& notice) {
    const std::string centreId = NoticeCentreId(SERVICE_DOMAIN);
    // Without a configuration the sound counts as switched on.
    bool soundOn = true;
    if (IConfigMgr* config = GetConfigMgr())
        soundOn = config->GetSoundTip();
    const bool active = GetActiveWindow() == m_host.Window();
    // With status 3, sound on and the window inactive, the row goes to the top, the sound plays
    // and the window flashes. With status 0 the row stays in place and silent, but an inactive
    // window still flashes.
    const stLiveNoticeEffects effects = LiveNoticeEffects(notice->status, soundOn, active);
    ShowSessionRow(centreId, effects.moveToTop);
    if (effects.sound)
        PlaySound();
    if (effects.flash)
        FlashWindow(m_host.Window(), FALSE);
    // Before the page exists no bubble is needed, because OpenNoticeSession loads the notices when
    // it builds the page. The received list gets its row in either case.
    if (m_centrePage)
        AppendNotice(*notice, NoticePlace::Bottom);
    if (m_received)
        if (CControlUI* item = CreateNoticeItem(*notice))
            m_received->AddAt(item, 0);
}

void CReliableNoticeUI::PlaySound() {
    // Made at the first sound and kept as a member: play returns at once, and a local object would
    // be destroyed before the sound was heard.
    if (!m_sound) {
        m_sound = std::make_unique<QSoundEffect>();
        m_sound->setSource(
            QUrl::fromLocalFile(QString::fromStdString(GetProgramFolder() + "/Sound/msg.wav")));
    }
    m_sound->play();
}

void CReliableNoticeUI::ShowReceiverHistory() {
    CContainerUI* list = NoticeCentreList();
    // Index 0 is the oldest notice's time row and 1 its bubble, so fewer than two rows mean there
    // is no starting point.
    CControlUI* oldest = list && list->GetCount() > 1 ? list->GetItemAt(1) : nullptr;
    if (!oldest || !m_notices)
        return;
    const std::optional<int64_t> below = OlderNoticesBelow(static_cast<int64_t>(oldest->GetTag()));
    // A sequence of 1 or below ends the history, and the service is not asked.
    if (!below)
        return;
    const std::string org = StripAfterHash(m_centrePage ? m_centrePage->GetUserData() : std::string());
    // Asks for up to 20 notices below the oldest sequence and puts each on top in turn, so the
    // last one returned becomes the new first pair and the next starting point.
    if (auto notices = m_notices->GetReceiverHistoryNotices(org, *below, kOlderNoticesPage))
        for (const auto& n : *notices)
            if (n)
                AppendNotice(*n, NoticePlace::Top);
}

// Names and avatars -------------------------------------------------------------------------------

void CReliableNoticeUI::UpdateMemberInfo(const stMemberSummary& member) {
    // Rows are matched by user part, so the domain comes off the member's JID first.
    const std::string id = UserPart(member.jid);
    if (id.empty())
        return;
    // Worked out once for the three places updated below: the received list, the two receiver
    // lists and the centre's bubbles.
    const std::string avatar =
        m_services.org ? m_services.org->MemberAvatarAttr(member, false) : std::string();
    for (int i = 0; m_received && i < m_received->GetCount(); ++i) {
        CControlUI* item = m_received->GetItemAt(i);
        if (item->GetName() != id)
            continue;
        SetSubText(item, "userName", member.name);
        if (auto* button = dynamic_cast<CButtonUI*>(SubControlOf(item, "userAvatar")))
            button->SetNormalImage(avatar);
    }
    for (CListUI* list : {m_readMembers, m_unreadMembers}) {
        for (int i = 0; list && i < list->GetCount(); ++i) {
            CControlUI* item = list->GetItemAt(i);
            // Receiver ids may come with a domain, so both sides are compared by user part.
            if (UserPart(item->GetUserData()) != id)
                continue;
            SetSubText(item, "groupMemberName", member.name);
            if (CControlUI* icon = SubControlOf(item, "groupMemberIcon"))
                icon->SetAttribute("normalimage", avatar);
        }
    }
    CContainerUI* list = NoticeCentreList();
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CControlUI* bubble = list->GetItemAt(i);
        // Time rows have no sender and are passed over.
        if (bubble->GetName() == kTimeItem || bubble->GetUserData() != id)
            continue;
        if (CControlUI* nick = SubControlOf(bubble, "NickFrom")) {
            nick->SetVisible(true);
            nick->SetInternVisible(true);
            nick->SetText(member.name);
        }
        if (CControlUI* face = SubControlOf(bubble, "avatar"))
            face->SetBkImage(avatar);
    }
}

// Refreshes pictures alone; names stay untouched. Unlike a member summary, the request gives just
// the owner's key, so the member is looked up first, and an unknown one changes nothing.
void CReliableNoticeUI::UpdateMemberAvatar(const stAvatarRequest& request) {
    const std::string& id = request.ownerKey;
    if (id.empty() || !m_services.org)
        return;
    auto member = m_services.org->FindMember(id);
    if (!member)
        return;
    const std::string avatar = m_services.org->MemberAvatarAttr(*member, false);
    // The same three places as in UpdateMemberInfo are visited, with the same matching: row name,
    // receiver's user part and bubble's user data. A row kind added to one method needs adding to
    // the other.
    for (int i = 0; m_received && i < m_received->GetCount(); ++i)
        if (CControlUI* item = m_received->GetItemAt(i); item->GetName() == id)
            if (auto* button = dynamic_cast<CButtonUI*>(SubControlOf(item, "userAvatar")))
                button->SetNormalImage(avatar);
    for (CListUI* list : {m_readMembers, m_unreadMembers})
        for (int i = 0; list && i < list->GetCount(); ++i)
            if (CControlUI* item = list->GetItemAt(i); UserPart(item->GetUserData()) == id)
                if (CControlUI* icon = SubControlOf(item, "groupMemberIcon"))
                    icon->SetAttribute("normalimage", avatar);
    CContainerUI* list = NoticeCentreList();
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (CControlUI* bubble = list->GetItemAt(i);
            bubble->GetName() != kTimeItem && bubble->GetUserData() == id)
            if (CControlUI* face = SubControlOf(bubble, "avatar"))
                face->SetBkImage(avatar);
}

// The send window ---------------------------------------------------------------------------------

void CReliableNoticeUI::OpenSendNotice(const std::string& roomJid) {
    // An empty roomJid opens the window without a preset department. Without a window factory the
    // command does nothing.
    if (m_services.windows)
        m_services.windows->ShowSendNoticeWnd(m_host.Window(), roomJid);
}
