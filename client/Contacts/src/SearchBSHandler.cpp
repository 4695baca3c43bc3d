/*
 * Runs the main window's search page: it turns typing in the search box into searches of the local
 * store, the server and the live classes, and fills five result sections with rows. Text changes
 * pass a typing filter and a restartable timer before StartSearch resets the sections and asks for
 * first pages. Store and profile results come back as window messages to HandleCustomMessage,
 * while live-class members are fetched and added within one call. Much of the state sits on the
 * controls: the edit's user data is the text being searched for and a section's tag is its page
 * counter. InitPage has to run first, since the other methods work on the pointers it caches.
 */
#include "Contacts/SearchBSHandler.h"

#include "Common/MsgPayloads.h"
#include "ControlLookup.h"
#include "Contacts/ContactBSHandler.h"
#include "Services/ClientWindows.h"
#include "Services/LiveClassService.h"
#include "Services/OrgService.h"
#include "Services/PresenceService.h"

using namespace DuiLib;
using namespace contacts;

namespace {

constexpr int kSearchSwitchPage = 3;  // of "switch"
constexpr char kMemberRowSkin[] = "skin\\group_list_item.xml";
constexpr char kPhoneRowSkin[] = "skin\\MobileCnt_SercItem.xml";
constexpr DWORD kFocusedTextColour = 0xFFD5D5D5;
constexpr DWORD kIdleTextColour = 0xFF808080;

// The three tables run in parallel and are indexed by Section, so an entry's position must match
// the enum and the other two tables. InitPage walks them together up to kSectionCount.
const char* const kSectionNames[] = {"search_RecCnt", "search_contact", "search_muc", "search_mobileContact",
                                     "search_tavlo"};
const char* const kListNames[] = {"sercRecCntList", "sercContactList", "sercMucList", "sercMobileCntList",
                                  "searchTavlomemberList"};
const char* const kMoreNames[] = {"sercRecCntMoreBtn", "sercCntMoreBtn", "sercMucMoreBtn",
                                  "sercMobileMoreBtn", "searchTavloMoreBtn"};

// A null control, or one that is no label, is skipped, so callers can pass a failed lookup
// straight in. Html mode has to be on for the markup to be rendered instead of shown as plain
// text.
void SetLabelMarkup(CControlUI* label, const std::string& markup) {
    if (auto* l = label ? static_cast<CLabelUI*>(label->GetInterface("Label")) : nullptr) {
        l->SetShowHtml(true);
        l->SetText(markup);
    }
}

// The icon is a button whose normal-state image is replaced. Like SetLabelMarkup it puts up with
// null and with a control of another type.
void SetIcon(CControlUI* icon, const std::string& image) {
    if (auto* b = icon ? static_cast<CButtonUI*>(icon->GetInterface("Button")) : nullptr)
        b->SetNormalImage(image);
}

}  // namespace

// Registers the handler in the host's Search slot, and the destructor takes it out again, so the
// host must still exist when the handler is destroyed.
CSearchBSHandler::CSearchBSHandler(CPageHost& host, const ClientServices& services)
    : m_host(host), m_services(services) {
    m_host.SetSlot(MainWndSlot::Search, this);
}

CSearchBSHandler::~CSearchBSHandler() { m_host.Remove(this); }

// Returns a factory that holds its own copy of the services and builds the page once it is given a
// host. Without a search or organisation service it yields null, which is why the methods below
// use those two without a check, while presence, windows and liveClasses are tested where they are
// used.
MainWndPageMaker CSearchBSHandler::Maker(const ClientServices& services) {
    return [services](CPageHost& host) -> std::unique_ptr<IWndEventMsgHandler> {
        if (!services.search || !services.org)
            return nullptr;
        return std::make_unique<CSearchBSHandler>(host, services);
    };
}

// Null means either that the host has no paint manager or that no control has this name; callers
// do not tell the two apart.
CControlUI* CSearchBSHandler::Find(const char* name) const {
    return m_host.Manager() ? m_host.Manager()->FindControl(name) : nullptr;
}

// Looks the controls up once by name. A control that the skin lacks is cached as null and is not
// treated as an error.
void CSearchBSHandler::InitPage() {
    m_resultTab = static_cast<CTabLayoutUI*>(Find("MainWnd_sercRetTab"));
    m_edit = Find("searchEdit");
    for (int i = 0; i < kSectionCount; ++i) {
        CControlUI* section = Find(kSectionNames[i]);
        // Asking for the interface turns a control of another type into null instead of a wrong
        // cast.
        m_sections[i] = section ? static_cast<CContainerUI*>(section->GetInterface("Container")) : nullptr;
        m_lists[i] = static_cast<CListUI*>(Find(kListNames[i]));
        m_moreButtons[i] = Find(kMoreNames[i]);
    }
    m_localTab = static_cast<CTabLayoutUI*>(Find("LocalSerTab"));
    m_contactPaging = static_cast<CTabLayoutUI*>(Find("cntMoreBtnTab"));
    m_searchButton = Find("searchBtn");
    m_returnButton = Find("search_return_Btn");
}

// The page counter of a section lives in the tag of its container. For the store searches it is 1
// after the first request; for live classes it is 0, because their pages count from 0. A missing
// section also reads as 0.
int CSearchBSHandler::Tag(Section section) const {
    return m_sections[section] ? static_cast<int>(m_sections[section]->GetTag()) : 0;
}

void CSearchBSHandler::SetTag(Section section, int page) {
    if (m_sections[section])
        m_sections[section]->SetTag(static_cast<UINT_PTR>(page));
}

// Uses the text the search was started with, not the text in the box, which may already have moved
// on while the timer waits. The leading :: is needed, as this member would otherwise hide the free
// function of the same name.
std::string CSearchBSHandler::HighlightKeyword(const std::string& name) const {
    return ::HighlightKeyword(name, m_edit ? m_edit->GetUserData() : std::string());
}

// Goes back to the page that was open when the search began. If another page is showing already,
// nothing happens, so a page the user has since chosen is not replaced by the remembered one.
void CSearchBSHandler::LeaveSearchPage() {
    if (auto* pages = static_cast<CTabLayoutUI*>(Find("switch"));
        pages && pages->GetCurSel() == kSearchSwitchPage)
        pages->SelectItem(m_pageBeforeSearch);
}

// DecideSearchStart gets the new text, the text last searched for and whether the search page is
// up. Its answer picks one of three ways: forget the text and leave, keep the page as it stands,
// or go on to a full reset and new requests.
void CSearchBSHandler::StartSearch(const std::string& text) {
    auto* pages = static_cast<CTabLayoutUI*>(Find("switch"));
    const bool shown = pages && pages->GetCurSel() == kSearchSwitchPage;
    switch (DecideSearchStart(text, m_edit ? m_edit->GetUserData() : std::string(), shown)) {
    case SearchStart::Leave:
        // Clears the text in force, so that the next decision is not compared with a search that
        // has been left.
        if (m_edit)
            m_edit->SetUserData("");
        LeaveSearchPage();
        return;
    case SearchStart::Shown: return;
    case SearchStart::Search: break;
    }
    // The page to return to is noted just on entry, before the switch. If page 0 was open, the
    // first search stores 0 and selects 3; a second search finds 3 showing and leaves the 0 alone,
    // where storing again would make the search page its own way back.
    if (pages && !shown) {
        m_pageBeforeSearch = pages->GetCurSel();
        pages->SelectItem(kSearchSwitchPage);
    }
    // Sections stay hidden until results show them, and a more button that ran out in the last
    // search becomes usable again.
    for (int i = 0; i < kSectionCount; ++i) {
        if (m_sections[i])
            m_sections[i]->SetVisible(false);
        if (m_moreButtons[i]) {
            m_moreButtons[i]->SetEnabled(true);
            m_moreButtons[i]->SetText(kMoreText);
        }
    }
    // The live-class list is missing here because it is emptied further down, right before its own
    // search fills it.
    for (Section s : {kRecent, kContacts, kRooms, kPhones})
        if (m_lists[s])
            m_lists[s]->RemoveAll();
    // These searches are given the window handle, and their results are picked up in
    // HandleCustomMessage.
    StartStoreSearches(*m_services.search, m_host.Window(), text);
    // The server search needs its own form of the text. It is kept on the contact section because
    // OnClick sends it with later pages, when this parameter is gone.
    if (m_sections[kContacts])
        m_sections[kContacts]->SetUserData(ServerSearchKey(text));
    // Page 1 has just been asked for, so the next click on a more button asks for page 2.
    for (Section s : {kRecent, kContacts, kRooms, kPhones})
        SetTag(s, 1);
    SetTag(kLiveClass, 0);
    // Has to be set before SearchTavloMembers runs, because the rows added there are highlighted
    // with it.
    if (m_edit)
        m_edit->SetUserData(text);
    if (m_lists[kLiveClass])
        m_lists[kLiveClass]->RemoveAll();
    SearchTavloMembers(text, 0, kLiveClassPageSize);
}

// Asks for the page after the current one and moves the counter at once, without waiting for the
// result. With a tag of 1 it requests page 2 and stores 2, so a quick second click asks for page 3
// and not for page 2 again.
void CSearchBSHandler::QueueStoreSearch(StoreSearch which, Section section) {
    const int page = Tag(section) + 1;
    m_services.search->SearchStore(which, m_host.Window(), m_edit ? m_edit->GetUserData() : std::string(),
                                   page);
    SetTag(section, page);
}

// TakeMessagePayload takes over the object behind wParam, so a result message must be handled just
// once. The temporary lives until the end of the statement, long enough for the Show method that
// gets the raw pointer. The return value is 1 either way; it is handled that tells the caller
// whether the message was used.
LRESULT CSearchBSHandler::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM, BOOL* handled) {
    *handled = FALSE;
    switch (msg) {
    case MSG_SEARCH_SESSIONS_RESULT:
        ShowRecentContactResults(TakeMessagePayload<MSG_SEARCH_SESSIONS_RESULT>(wParam).get());
        // Rows in this list are reason enough to bring up result page 0, even if another result
        // that came earlier chose a different page.
        if (m_lists[kRecent] && m_lists[kRecent]->GetCount() > 0 && m_resultTab)
            m_resultTab->SelectItem(0);
        break;
    case MSG_SEARCH_ROOMS_RESULT:
        ShowMucRoomResults(TakeMessagePayload<MSG_SEARCH_ROOMS_RESULT>(wParam).get());
        if (m_lists[kRooms] && m_lists[kRooms]->GetCount() > 0 && m_resultTab)
            m_resultTab->SelectItem(0);
        break;
    case MSG_SEARCH_PHONE_CONTACTS_RESULT:
        ShowPhoneContactResults(TakeMessagePayload<MSG_SEARCH_PHONE_CONTACTS_RESULT>(wParam).get());
        if (m_lists[kPhones] && m_lists[kPhones]->GetCount() > 0 && m_resultTab)
            m_resultTab->SelectItem(0);
        break;
    case MSG_SEARCH_MEMBERS_RESULT: {
        ShowContactResults(TakeMessagePayload<MSG_SEARCH_MEMBERS_RESULT>(wParam).get(), true);
        // The member result also decides what is shown when nothing was found, so emptiness is
        // judged over the five lists together, after the new rows are in.
        if (m_resultTab)
            m_resultTab->SelectItem(ResultTabAfterMembers(true, AllListsEmpty()));
        // Contacts, rooms and phone contacts count towards the offer of a server search; the
        // recent and live-class lists do not. A missing list counts as 0.
        auto count = [&](Section s) { return m_lists[s] ? m_lists[s]->GetCount() : 0; };
        if (OffersServerSearch(count(kContacts), count(kRooms), count(kPhones))) {
            ShowSection(kContacts);
            if (m_localTab) {
                // Replaces page 0, which ShowContactResults selected a moment ago, so this has to
                // come after that call. The same goes for the fixed heights, which override those
                // from SetHeights.
                m_localTab->SelectItem(1);
                m_localTab->SetFixedHeight(kOfferTabHeight);
            }
            // With the tag at 0 the server-search button asks for page 1.
            SetTag(kContacts, 0);
            if (m_sections[kContacts])
                m_sections[kContacts]->SetFixedHeight(kOfferSectionHeight);
        }
        break;
    }
    case MSG_PROFILE_SEARCH_RESULT:
        ShowContactResults(TakeMessagePayload<MSG_PROFILE_SEARCH_RESULT>(wParam).get(), false);
        if (m_resultTab)
            m_resultTab->SelectItem(ResultTabAfterMembers(false, AllListsEmpty()));
        break;
    default: return 1;
    }
    *handled = TRUE;
    return 1;
}

// A list that the skin lacks counts as empty.
bool CSearchBSHandler::AllListsEmpty() const {
    for (CListUI* list : m_lists)
        if (list && list->GetCount() > 0)
            return false;
    return true;
}

// Finds duplicates by the id that rows carry in their user data. It scans the whole list, and a
// missing list contains nothing.
bool CSearchBSHandler::ListHas(Section section, const std::string& userData) const {
    CListUI* list = m_lists[section];
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (list->GetItemAt(i)->GetUserData() == userData)
            return true;
    return false;
}

void CSearchBSHandler::ShowSection(Section section) const {
    if (m_sections[section])
        m_sections[section]->SetVisible(true);
}

// Switches off the more button until StartSearch enables it again. For contacts the paging tab
// also goes to page 0, which overrides the page ShowContactResults picked just before.
void CSearchBSHandler::MarkFinished(Section section) {
    if (CControlUI* more = m_moreButtons[section]) {
        more->SetEnabled(false);
        more->SetText(kNoMoreText);
    }
    if (section == kContacts && m_contactPaging)
        m_contactPaging->SelectItem(0);
}

// Works from the inside out: the list is sized by its row count, then the tab and the section
// around it by the list. The heights are fixed and do not follow the list by themselves, so call
// this after adding rows.
void CSearchBSHandler::SetHeights(Section section) {
    CListUI* list = m_lists[section];
    const int listHeight = SearchListHeight(list ? list->GetCount() : 0);
    if (list)
        list->SetFixedHeight(listHeight);
    if (section == kContacts && m_localTab)
        m_localTab->SetFixedHeight(LocalTabHeight(listHeight));
    if (m_sections[section])
        m_sections[section]->SetFixedHeight(SearchSectionHeight(listHeight));
}

// The caller owns the returned row until it is added to a list. If the root of the skin is not a
// list container element, it is deleted here, so a null result leaves nothing to free.
CListContainerElementUI* CSearchBSHandler::BuildRow(const char* skin) {
    CDialogBuilder builder;
    CControlUI* built = builder.Create(skin, nullptr, nullptr, m_host.Manager(), nullptr);
    auto* row =
        built ? static_cast<CListContainerElementUI*>(built->GetInterface("ListContainerElement")) : nullptr;
    if (!row)
        delete built;
    return row;
}

// Builds the row without adding it. The profile id goes into the user data, where ListHas looks
// for duplicates and Notify reads it to open the member card or a chat.
CListContainerElementUI* CSearchBSHandler::MemberRow(const stMemberSummary& member) {
    CListContainerElementUI* row = BuildRow(kMemberRowSkin);
    if (!row)
        return nullptr;
    const std::string id = std::to_string(member.profileid);
    row->SetName("SercContactItem");
    row->SetUserData(id);
    row->SetTag(1);
    SetLabelMarkup(FindIn(row, "groupName"), HighlightKeyword(member.name));
    SetIcon(FindIn(row, "groupIcon"), m_services.org->MemberAvatarAttr(member, true));
    // Without a presence service, or when it has no entry for this member, the tab keeps the page
    // the skin gave it.
    PresenceMap presence;
    if (m_services.presence && m_services.presence->GetPresence(id, presence))
        if (auto* tab = FindIn<CTabLayoutUI>(row, "MsgItemPresTab"))
            tab->SelectItem(GetPresenceStatusOfResources(presence));
    return row;
}

void CSearchBSHandler::AddMemberRows(const Members& list, Section section) {
    const std::string typed = m_edit ? m_edit->GetText() : std::string();
    for (const auto& member : list) {
        if (!member)
            continue;
        const std::string id = std::to_string(member->profileid);
        // A person found by both searches appears under one heading. Members in the contact list
        // are skipped for either section, and a member meant for the contact list is also skipped
        // if the recent list has them, so the result that arrives first keeps the person.
        if (ListHas(kContacts, id) || (section == kContacts && ListHas(kRecent, id)))
            continue;
        CListContainerElementUI* row = MemberRow(*member);
        if (!row || !m_lists[section])
            continue;
        // Members put first go in at index 0, so if there are several, the last one handled ends
        // up on top.
        if (PutsMemberFirst(member->userdata, typed))
            m_lists[section]->AddAt(row, 0);
        else
            m_lists[section]->Add(row);
    }
}

void CSearchBSHandler::ShowRecentContactResults(const Members* list) {
    if (!list)
        return;
    // PlanSection answers with separate flags for hiding, finishing and filling. They are tested
    // one by one, so the same result can end the paging and still add its rows.
    const stSectionPlan plan = PlanSection(list->size(), Tag(kRecent), false);
    if (plan.hide && m_sections[kRecent])
        m_sections[kRecent]->SetVisible(false);
    if (plan.finished)
        MarkFinished(kRecent);
    if (!plan.fill)
        return;
    AddMemberRows(*list, kRecent);
    ShowSection(kRecent);
    SetHeights(kRecent);
}

// Local and server members share one list, so server rows join the local ones and people listed
// already drop out in AddMemberRows. The section is shown even for an empty result; for a local
// one HandleCustomMessage may then put the server offer in it.
void CSearchBSHandler::ShowContactResults(const Members* list, bool local) {
    if (!list)
        return;
    const stContactPaging paging = PlanContactPaging(local, list->size(), Tag(kContacts));
    if (m_contactPaging)
        m_contactPaging->SelectItem(paging.moreTab);
    // With the tag at 0, the next request is for page 1, whichever button makes it.
    if (paging.tagToZero)
        SetTag(kContacts, 0);
    // Has to follow the tab selection above, because MarkFinished moves the same tab to page 0.
    if (paging.finished)
        MarkFinished(kContacts);
    AddMemberRows(*list, kContacts);
    ShowSection(kContacts);
    if (m_localTab)
        m_localTab->SelectItem(0);
    SetHeights(kContacts);
}

void CSearchBSHandler::ShowMucRoomResults(const std::vector<std::shared_ptr<stMUCRoomInfo>>* list) {
    if (!list)
        return;
    // Rooms are not compared one by one as members are: the first room stands for the page, and if
    // it is listed already, PlanSection is told that the page has been shown.
    const bool shown = !list->empty() && list->front() && ListHas(kRooms, list->front()->jid);
    const stSectionPlan plan = PlanSection(list->size(), Tag(kRooms), shown);
    if (plan.hide && m_sections[kRooms])
        m_sections[kRooms]->SetVisible(false);
    if (plan.finished)
        MarkFinished(kRooms);
    if (!plan.fill)
        return;
    for (const auto& room : *list) {
        CListContainerElementUI* row = room ? BuildRow(kMemberRowSkin) : nullptr;
        if (!row)
            continue;
        row->SetName("SercMUCItem");
        row->SetUserData(room->jid);
        row->SetTag(static_cast<UINT_PTR>(room->type));
        CControlUI* name = FindIn(row, "groupName");
        // A room without a name goes by its subject. The subject is also kept on the name label,
        // as the row's own user data already holds the JID.
        SetLabelMarkup(name, HighlightKeyword(room->name.empty() ? room->subject : room->name));
        if (name)
            name->SetUserData(room->subject);
        SetIcon(FindIn(row, "groupIcon"), m_services.org->RoomAvatarAttr(*room));
        m_lists[kRooms]->Add(row);
    }
    ShowSection(kRooms);
    SetHeights(kRooms);
}

void CSearchBSHandler::ShowPhoneContactResults(
    const std::vector<std::shared_ptr<stPhoneContactStruct>>* list) {
    if (!list)
        return;
    // As with rooms, the first contact stands for the whole page, here recognised by its luid.
    const bool shown = !list->empty() && list->front() && ListHas(kPhones, list->front()->luid);
    const stSectionPlan plan = PlanSection(list->size(), Tag(kPhones), shown);
    if (plan.hide && m_sections[kPhones])
        m_sections[kPhones]->SetVisible(false);
    if (plan.finished)
        MarkFinished(kPhones);
    if (!plan.fill)
        return;
    for (const auto& contact : *list) {
        CListContainerElementUI* row = contact ? BuildRow(kPhoneRowSkin) : nullptr;
        if (!row)
            continue;
        // Notify hands this luid to the contacts page when the row is selected.
        row->SetUserData(contact->luid);
        SetLabelMarkup(FindIn(row, "contactItem_name"), HighlightKeyword(contact->name));
        std::string avatar;
        // Called for the avatar alone; the name it returns is dropped, since the row shows the
        // phone contact's own name.
        m_services.org->MemberNameAndAvatar(contact->primaryProfileID, &avatar, true);
        SetIcon(FindIn(row, "groupIcon"), avatar);
        m_lists[kPhones]->Add(row);
    }
    ShowSection(kPhones);
    SetHeights(kPhones);
}

// Unlike the store searches, this one gets its members as a return value, so rows, more button and
// heights are settled before it returns. Pages count from 0, and without the live-class service
// the outcome is treated as no members found.
void CSearchBSHandler::SearchTavloMembers(const std::string& text, int page, int pageSize) {
    std::unique_ptr<ILiveClassService::MemberList> found =
        m_services.liveClasses ? m_services.liveClasses->SearchMembers(text, page, pageSize) : nullptr;
    if (found && !found->empty() && m_lists[kLiveClass]) {
        for (const auto& member : *found) {
            if (!member || ListHas(kLiveClass, member->profileid))
                continue;
            CListContainerElementUI* row = BuildRow(kPhoneRowSkin);
            if (!row)
                continue;
            row->SetName("SercContactItem");
            row->SetUserData(member->profileid);
            SetLabelMarkup(FindIn(row, "contactItem_name"), HighlightKeyword(member->name));
            std::string avatar;
            m_services.org->MemberNameAndAvatar(member->profileid, &avatar, true);
            // This skin has two icons. Live-class rows use contactItem_avator and hide groupIcon,
            // which is the one phone contacts use.
            if (CControlUI* icon = FindIn(row, "contactItem_avator")) {
                SetIcon(icon, avatar);
                icon->SetVisible(true);
                if (CControlUI* other = FindIn(row, "groupIcon"))
                    other->SetVisible(false);
            }
            m_lists[kLiveClass]->Add(row);
        }
        ShowSection(kLiveClass);
    }
    // Judged by the number of members returned, not by rows added, because members skipped as
    // duplicates still belong to the page.
    if (LiveClassFinished(found ? found->size() : 0))
        MarkFinished(kLiveClass);
    SetHeights(kLiveClass);
}

void CSearchBSHandler::ResetLists(std::initializer_list<Section> sections) {
    for (Section s : sections)
        if (m_lists[s])
            m_lists[s]->resetList();
}

// Handles the search box first, then a row being selected, then a row being activated. Events from
// the search box end inside the first block, whatever their type, so the list branches never see
// them.
bool CSearchBSHandler::Notify(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    if (!sender)
        return false;
    if (sender == m_edit && m_edit) {
        if (msg.sType == DUI_MSGTYPE_SETFOCUS) {
            m_edit->SetAttribute("textcolor", "#FFD5D5D5");
            // The placeholder is real text in the box, so it has to be taken out on focus and put
            // back when the box is left empty.
            if (m_edit->GetText() == kSearchPlaceholder)
                m_edit->SetText("");
            if (m_searchButton)
                m_searchButton->SetVisible(false);
            if (m_returnButton)
                m_returnButton->SetVisible(true);
            return true;
        }
        if (msg.sType == DUI_MSGTYPE_KILLFOCUS) {
            if (m_edit->GetText().empty()) {
                m_edit->SetText(kSearchPlaceholder);
                // The return button may have been hidden by its own click already; OnClick has
                // then brought the search button back.
                if (m_returnButton && m_returnButton->IsVisible()) {
                    m_returnButton->SetVisible(false);
                    if (m_searchButton)
                        m_searchButton->SetVisible(true);
                }
            }
            m_edit->SetAttribute("textcolor", "#FF808080");
            return false;
        }
        if (msg.sType == DUI_MSGTYPE_TEXTCHANGED) {
            switch (m_typing.OnTextChanged(m_edit->GetText())) {
            case CSearchTyping::Action::Leave:
                m_edit->SetUserData("");
                LeaveSearchPage();
                break;
            case CSearchTyping::Action::Wait:
                // Killing and setting the timer again restarts the wait, so the search runs once
                // the text has stood still for kSearchDelayMs and not on each keystroke.
                m_host.Manager()->KillTimer(m_edit, kSearchTimerId);
                m_host.Manager()->SetTimer(m_edit, kSearchTimerId, kSearchDelayMs);
                break;
            case CSearchTyping::Action::None: break;
            }
            return true;
        }
        if (msg.sType == DUI_MSGTYPE_TIMER && msg.wParam == kSearchTimerId) {
            // The timer would go on firing, so it is stopped at its first tick to give one search
            // per pause in typing.
            m_host.Manager()->KillTimer(m_edit, kSearchTimerId);
            StartSearch(m_edit->GetText());
            return false;
        }
        return false;
    }
    if (msg.sType == DUI_MSGTYPE_ITEMSELECT) {
        // Null when the list is missing or has no selection, which the callers test before using
        // the row.
        auto selected = [&](Section s) -> CControlUI* {
            CListUI* list = m_lists[s];
            return list && list->GetCurSel() >= 0 ? list->GetItemAt(list->GetCurSel()) : nullptr;
        };
        auto showPerson = [&](CControlUI* row) {
            if (row && m_services.windows)
                m_services.windows->ShowMemberCard(row->GetUserData(), true);
        };
        if (sender == m_lists[kContacts]) {
            ResetLists({kRecent, kRooms, kPhones, kLiveClass});
            showPerson(selected(kContacts));
        } else if (sender == m_lists[kRecent]) {
            ResetLists({kContacts, kRooms, kPhones});
            showPerson(selected(kRecent));
        } else if (sender == m_lists[kRooms]) {
            ResetLists({kContacts, kPhones, kLiveClass});
            if (CControlUI* row = selected(kRooms); row && m_services.windows)
                m_services.windows->ShowMUCRoomInfo(m_host.Window(), row->GetUserData());
        } else if (sender == m_lists[kPhones]) {
            ResetLists({kContacts, kRooms, kLiveClass});
            // The contacts page is looked up at the moment of the click. The dynamic cast gives
            // null if the slot is empty or holds another kind of page, and the click then does
            // nothing more.
            auto* contacts = dynamic_cast<CContactBSHandler*>(m_host.Slot(MainWndSlot::Contacts));
            if (CControlUI* row = selected(kPhones); row && contacts)
                contacts->RefreshPhoneContacts(row->GetUserData());
        } else if (sender == m_lists[kLiveClass]) {
            ResetLists({kContacts, kRooms, kPhones});
            showPerson(selected(kLiveClass));
        } else {
            return false;
        }
        return true;
    }
    if (msg.sType == DUI_MSGTYPE_ITEMACTIVATE &&
        (sender->GetName() == "SercMUCItem" || sender->GetName() == "SercContactItem")) {
        // The target is the row's user data, a JID for a room and a profile id for a person, and
        // the row's name decides which kind of chat is opened. The string travels as a payload of
        // its own, so it does not depend on the row still being there.
        PostPayloadMessage<MSG_OPEN_CHAT>(
            m_host.Window(), std::make_unique<std::string>(sender->GetUserData()),
            sender->GetName() == "SercMUCItem" ? kOpenRoomChat : kOpenPersonChat);
        return true;
    }
    return false;
}

bool CSearchBSHandler::OnClick(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    if (!sender)
        return false;
    const std::string name = sender->GetName();
    // Both buttons continue the server search with the key StartSearch stored on the section.
    // After the offer has set the tag to 0, the first click asks for page 1 and the next for page
    // 2.
    if (sender == m_moreButtons[kContacts] || name == "ToServerSearchBtn") {
        const int page = Tag(kContacts) + 1;
        m_services.search->SearchProfiles(
            m_host.Window(), m_sections[kContacts] ? m_sections[kContacts]->GetUserData() : "", page);
        SetTag(kContacts, page);
        return true;
    }
    // Pages through the local store but moves the same counter as the server search above.
    if (name == "loalNextPageBtn") {
        QueueStoreSearch(StoreSearch::Members, kContacts);
        return true;
    }
    if (sender == m_moreButtons[kRecent]) {
        QueueStoreSearch(StoreSearch::SessionMembers, kRecent);
        return true;
    }
    if (sender == m_moreButtons[kRooms]) {
        QueueStoreSearch(StoreSearch::Rooms, kRooms);
        return true;
    }
    if (sender == m_moreButtons[kPhones]) {
        QueueStoreSearch(StoreSearch::PhoneContacts, kPhones);
        return true;
    }
    if (sender == m_moreButtons[kLiveClass]) {
        const int page = Tag(kLiveClass) + 1;
        SearchTavloMembers(m_edit ? m_edit->GetText() : std::string(), page, kLiveClassPageSize);
        SetTag(kLiveClass, page);
        return true;
    }
    if (name == "search_return_Btn") {
        LeaveSearchPage();
        if (m_edit)
            m_edit->SetText(kSearchPlaceholder);
        // The sender is the return button itself. It changes places with the search button, the
        // reverse of what gaining focus does in Notify.
        sender->SetVisible(false);
        if (m_searchButton)
            m_searchButton->SetVisible(true);
        return true;
    }
    return false;
}
