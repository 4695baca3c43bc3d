/*
 * Drives the contacts page of the main window: the friends and phone contact lists, and the
 * details of a phone contact on the right. Messages, list notifications and clicks come in here;
 * decisions go to CContactsPageLogic, which reports back through the nested View. InitPage has to
 * run first, since it looks up the layout and controls the other methods use. Much of the state
 * lives in the controls themselves: user data, names, tags and tab pages written while a row is
 * filled are read back by later clicks and answers.
 */
#include "Contacts/ContactBSHandler.h"

#include "Calls/CallBoxes.h"
#include "Common/MsgPayloads.h"
#include "ControlLookup.h"
#include "Common/NotifyUI.h"
#include "Contacts/FriendListMenu.h"
#include "ContactsLogic/ContactDetails.h"
#include "ContactsLogic/PhoneNumbers.h"
#include "Records/ProfileMobileRecords.h"
#include "Services/AccountService.h"
#include "Services/CallService.h"
#include "Services/ClientWindows.h"
#include "Services/ContactService.h"
#include "Services/OrgService.h"
#include "Services/PresenceService.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;
using namespace contacts;

namespace {

constexpr int kPhoneContactPage = 2;  // of "right"
constexpr int kEmptyRightPage = 3;    // of "right"
constexpr int kBlankChatPage = 4;     // of "tabChatLayout"
constexpr int kContactsSwitchPage = 1;
constexpr int kContactsHeadPage = 4;
constexpr char kServiceDomain[] = "z";

// The pages of a phone contact row's action tab ("contactItem_actionTab").
enum RowAction { kRowNone = 0, kRowAdd = 1, kRowInvite = 2, kRowInvited = 4, kRowRequested = 5 };

// Takes the first phone entry that still has a number after normalising, so an unusable entry is
// passed over. The result is empty when none is left.
std::string FirstPhoneNumber(const stContactCard& card) {
    auto it = card.entries.find(stContactCard::kPhone);
    if (it != card.entries.end())
        for (const auto& entry : it->second)
            if (std::string n = NormalisePhoneNumber(entry.second); !n.empty())
                return n;
    return {};
}

// Picks the action a phone contact row offers. Without a matched member the card's number decides:
// nothing, invited, or still to invite. With a match, say id 61, the org service is asked about 61
// and the sent requests about 61@z, and the row shows nothing, requested, or add. The button's
// user data is filled here because OnClick takes its argument from there.
void SetRowPhoneState(CPhoneContactItem& row, const ClientServices& s) {
    auto* tab = static_cast<CTabLayoutUI*>(row.Find("contactItem_actionTab"));
    if (!tab || !s.contacts || !s.org)
        return;
    const std::string id = row.Data().primaryProfileID;
    if (id.empty() || id == kNoMatch) {
        const std::string number = FirstPhoneNumber(s.contacts->ParseCard(row.Data().detailInfo));
        if (CControlUI* invite = row.Find("contactItem_invite"))
            invite->SetUserData(number);
        tab->SelectItem(number.empty() ? kRowNone : s.contacts->IsInvited(number) ? kRowInvited : kRowInvite);
        return;
    }
    const std::string bare = id + "@" + kServiceDomain;
    if (CControlUI* add = row.Find("contactItem_add"))
        add->SetUserData(bare);
    tab->SelectItem(s.org->IsContactId(id)                  ? kRowNone
                    : s.contacts->IsFriendRequestSent(bare) ? kRowRequested
                                                            : kRowAdd);
}

}  // namespace

// The layout, the boxes and the other windows, as the logic sees them.
class CContactBSHandler::View : public IContactsPageView {
public:
    explicit View(CContactBSHandler& page) : m_page(page) {}
    void ShowMatch(const std::shared_ptr<stMemberSummary>& member, const std::string& luid) override {
        if (!m_page.m_layout)
            return;
        m_page.m_layout->SetPhoneContactMatchOf(member, luid);
        if (CPhoneContactItem* row = m_page.m_layout->FindPhoneContactRow(luid))
            SetRowPhoneState(*row, m_page.m_services);
    }
    void MergeFriends(const FriendList& list, bool full) override {
        if (m_page.m_layout)
            m_page.m_layout->UpdateFriends(list, full);
    }
    // A merge can bring new rows or new matches, so each contact row gets its action worked out
    // afresh. The class is compared before the cast because the list may hold other kinds of rows.
    void MergePhoneContacts(const PhoneContactList& list, bool full) override {
        CContactLayout* layout = m_page.m_layout;
        if (!layout)
            return;
        layout->UpdatePhoneContacts(list, full);
        CListUI* rows = layout->GetMobileList();
        for (int i = 0; rows && i < rows->GetCount(); ++i)
            if (CControlUI* row = rows->GetItemAt(i);
                std::string_view(row->GetClass()) == CPhoneContactItem::kPhoneClass)
                SetRowPhoneState(*static_cast<CPhoneContactItem*>(row), m_page.m_services);
    }
    void RefreshFriendsHeader() override {
        if (m_page.m_layout)
            m_page.m_layout->UpdateFriendsHeader();
    }
    void RefreshPhoneHeader() override {
        if (m_page.m_layout)
            m_page.m_layout->UpdateMobileHeader();
    }
    // Goes out as a message and not as a direct call; this page handles the same message in
    // OnFriendSetChanged.
    void PostFriendSetChanged() override {
        if (auto notify = m_page.m_services.notify)
            notify->PostToEnabledWnds(MSG_CONTACT_CHANGE, 0, 0);
    }
    void ShowBox(const std::string& text, const std::string& caption) override {
        NimbrelMessageBox(text, m_page.m_host.Window(), caption, 0);
    }

private:
    CContactBSHandler& m_page;
};

// The logic is handed a reference to the view, so the view is built first. The contact and org
// services are dereferenced without a check here, which is why Maker tests them beforehand.
CContactBSHandler::CContactBSHandler(CPageHost& host, const ClientServices& services)
    : m_host(host),
      m_services(services),
      m_view(std::make_unique<View>(*this)),
      m_callBoxes(NimbrelCallBoxes()) {
    m_logic = std::make_unique<CContactsPageLogic>(*m_view, *services.contacts, *services.org,
                                                   services.account, host.Window());
    m_host.SetSlot(MainWndSlot::Contacts, this);
    m_host.Subscribe(MSG_MEMBER_SUMMARY, this);
    m_host.Subscribe(MSG_UPDATEAVATAR, this);
    m_host.Subscribe(MSG_PRESENCE_CHANGED, this);
}

// The constructor gave the host this raw pointer four times, so the host has to be told before the
// object is gone.
CContactBSHandler::~CContactBSHandler() {
    m_host.Remove(this);
    m_services.contacts->FlushMatches();
}

// Registers the layout class when the maker is obtained, ahead of the pages it builds. The lambda
// holds its own copy of the services, so the caller's object need not outlive this call. A missing
// contact or org service gives a null page.
MainWndPageMaker CContactBSHandler::Maker(const ClientServices& services) {
    CContactLayout::RegisterWithSkin();
    return [services](CPageHost& host) -> std::unique_ptr<IWndEventMsgHandler> {
        if (!services.contacts || !services.org)
            return nullptr;
        return std::make_unique<CContactBSHandler>(host, services);
    };
}

CControlUI* CContactBSHandler::Find(const char* name) const {
    return m_host.Manager() ? m_host.Manager()->FindControl(name) : nullptr;
}

// Keeps borrowed pointers to controls that belong to the window. A control missing from the skin
// leaves a null pointer, which is why later code tests them before use.
void CContactBSHandler::InitPage() {
    CControlUI* layout = Find("ContactLayout");
    m_layout = layout ? static_cast<CContactLayout*>(layout->GetInterface("ContactLayout")) : nullptr;
    if (m_layout)
        m_layout->InitControls(m_services);
    m_inviteButton = Find("mainwnd_DI_InviteStatu");
    m_addFriendButton = Find("mainwnd_DI_AddFriend");
    m_chatButton = Find("chatWithHim");
    m_detailsName = Find("MobileInfo_Name");
    m_detailsCompany = Find("MobileInfo_companyAndJob");
    CControlUI* details = Find("MobileInfoLayout");
    m_details = details ? static_cast<CContainerUI*>(details->GetInterface("Container")) : nullptr;
    m_detailsPhoto = static_cast<COptionUI*>(Find("mobileInfo_Photo"));
}

// Ownership of the payload depends on the message. Summary, avatar and presence are peeked at and
// left unhandled, so the payload stays available to other receivers. The two list answers and the
// mobile answer are taken over and marked handled. A list payload is freed at the end of its
// statement, so the logic must not keep the raw pointer it is given.
LRESULT CContactBSHandler::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    *handled = FALSE;
    switch (msg) {
    case MSG_MEMBER_SUMMARY:
        if (const stMemberSummary* summary = PeekMessagePayload<MSG_MEMBER_SUMMARY>(wParam);
            summary && m_layout)
            m_layout->OnMemberSummary(*summary);
        break;
    case MSG_UPDATEAVATAR:
        if (const stAvatarRequest* avatar = PeekMessagePayload<MSG_UPDATEAVATAR>(wParam);
            avatar && m_layout) {
            // The picture is faded unless presence shows the owner as available: a missing
            // presence service, a failed lookup, or an entry with no available resource each add
            // the fade.
            std::string attr = "file='" + avatar->extra + "' corner='2,2,2,2'";
            PresenceMap presence;
            if (!m_services.presence || !m_services.presence->GetPresence(avatar->ownerKey, presence) ||
                !IsAnyResourceAvailable(presence))
                attr += kOfflineFade;
            m_layout->SetAvatarImage(attr, avatar->ownerKey);
        }
        break;
    case MSG_PRESENCE_CHANGED:
        if (const std::string* user = PeekMessagePayload<MSG_PRESENCE_CHANGED>(wParam); user && m_layout) {
            // Without a presence service the map stays empty, and the row is still updated with
            // it.
            PresenceMap presence;
            if (m_services.presence)
                m_services.presence->GetPresence(*user, presence);
            m_layout->UpdateFriendPresence(presence, *user);
        }
        break;
    case MSG_PHONE_CONTACTS_RESULT:
        *handled = TRUE;
        m_logic->OnPhoneContacts(TakeMessagePayload<MSG_PHONE_CONTACTS_RESULT>(wParam).get(), lParam != 0);
        break;
    case MSG_FRIENDS_RESULT:
        *handled = TRUE;
        m_logic->OnFriends(TakeMessagePayload<MSG_FRIENDS_RESULT>(wParam).get(), lParam != 0);
        break;
    case MSG_MENU_FRIEND_LIST: OnFriendMenu(lParam); break;
    case MSG_CONTACT_CHANGE: OnFriendSetChanged(); break;
    case MSG_CONTACT_RESULT:
        m_logic->OnContactRequestFailed(TakeMessagePayload<MSG_CONTACT_RESULT>(wParam).get());
        break;
    case MSG_MEMBER_MOBILE:
        *handled = TRUE;
        OnProfileMobileAnswer(TakeMessagePayload<MSG_MEMBER_MOBILE>(wParam));
        break;
    default: break;
    }
    return 0;
}

// The menu sends just a command, so it applies to the row selected when the message arrives. A row
// that is not a friend item has an empty jid: chat still receives its user data, while removal is
// skipped. For a call, 61@z is cut to 61.
void CContactBSHandler::OnFriendMenu(LPARAM command) {
    CListUI* friends = m_layout ? m_layout->GetFriendsList() : nullptr;
    CControlUI* row =
        friends && friends->GetCurSel() >= 0 ? friends->GetItemAt(friends->GetCurSel()) : nullptr;
    if (!row)
        return;
    const bool item = std::string(row->GetClass()) == CFriendItem::kFriendClass;
    const std::string jid = item ? static_cast<CFriendItem*>(row)->Key() : std::string();
    switch (command) {
    case 0: OpenChat(CContactsPageLogic::FriendTarget(row->GetUserData(), jid), 0); break;
    case 1: CallUp(jid.substr(0, jid.find('@'))); break;
    case 2:
        if (!jid.empty())
            m_services.contacts->RemoveFriend(jid);
        break;
    default: break;
    }
}

// Opens nothing itself: the target travels to the main window as a string owned by the message. An
// empty target is dropped. The SMS button passes mode 1, the other callers 0.
void CContactBSHandler::OpenChat(const std::string& target, LPARAM mode) {
    if (!target.empty())
        PostPayloadMessage<MSG_OPEN_CHAT>(m_host.Window(), std::make_unique<std::string>(target), mode);
}

// The leading :: is needed. Without it the name would find this member, which takes one argument,
// and not the free function.
void CContactBSHandler::CallUp(const std::string& userName) {
    ::CallUp(userName, m_services, m_host.Window(), m_callBoxes);
}

void CContactBSHandler::ShowFriendMenu() {
    CListUI* friends = m_layout ? m_layout->GetFriendsList() : nullptr;
    CControlUI* row =
        friends && friends->GetCurSel() >= 0 ? friends->GetItemAt(friends->GetCurSel()) : nullptr;
    if (!row)
        return;
    POINT at{};
    GetCursorPos(&at);
    CFriendListMenu::Open(m_host.Window(), row->GetUserData() == kAssistantJid, at.x, at.y);
}

// Returns an index without saying which list it belongs to: the phone list comes first, and -1
// means no selection. ResetSelection tries the lists in the same order, so an index from here
// leads back to the same row while the selection is unchanged.
int CContactBSHandler::GetCurSel() const {
    CListUI* phones = m_layout ? m_layout->GetMobileList() : nullptr;
    CListUI* friends = m_layout ? m_layout->GetFriendsList() : nullptr;
    if (phones && phones->GetCurSel() >= 0)
        return phones->GetCurSel();
    return friends ? friends->GetCurSel() : -1;
}

void CContactBSHandler::ResetSelection(int row) {
    if (row < 0 || !m_layout)
        return;
    for (CListUI* list : {m_layout->GetMobileList(), m_layout->GetFriendsList()}) {
        if (list && list->GetCurSel() == row) {
            list->resetList();
            list->SelectItem(row, false);
            return;
        }
    }
}

// Returns true for events this page has used up. The group option gives false although its tab has
// been switched, so the event can still go further.
bool CContactBSHandler::Notify(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    if (!sender || !m_layout)
        return false;
    CListUI* friends = m_layout->GetFriendsList();
    CListUI* phones = m_layout->GetMobileList();
    if (msg.sType == DUI_MSGTYPE_SELECTCHANGED) {
        if (sender->GetName() == "contacts" && static_cast<COptionUI*>(sender)->IsSelected()) {
            SelectPage(Find("switch"), kContactsSwitchPage);
            SelectPage(Find("contactTab"), 1);
            SelectPage(Find("tabHeadMiddle"), kContactsHeadPage);
            SelectPage(Find("right"), kEmptyRightPage);
            return true;
        }
        if (sender->GetName() == "group")
            SelectPage(Find("contactTab"), 0);
        return false;
    }
    if (msg.sType == DUI_MSGTYPE_MENU && sender == friends) {
        ShowFriendMenu();
        return true;
    }
    if (msg.sType == DUI_MSGTYPE_ITEMSELECT && sender == friends) {
        // Clears the other list, so that a single row is selected across both. GetCurSel depends
        // on this, as it would otherwise report the phone row.
        m_layout->ResetOtherListSelection(friends);
        CControlUI* row = friends->GetCurSel() >= 0 ? friends->GetItemAt(friends->GetCurSel()) : nullptr;
        if (row && m_services.windows) {
            const std::string data = row->GetUserData();
            m_services.windows->ShowMemberCard(data == kAssistantJid ? std::string(kAssistantJid) : data,
                                               true);
        }
        return true;
    }
    if (msg.sType == DUI_MSGTYPE_ITEMSELECT && sender == phones) {
        m_layout->ResetOtherListSelection(phones);
        CControlUI* row = phones->GetCurSel() >= 0 ? phones->GetItemAt(phones->GetCurSel()) : nullptr;
        if (row && std::string(row->GetClass()) == CPhoneContactItem::kPhoneClass)
            ShowPhoneContactDetails(*static_cast<CPhoneContactItem*>(row));
        return true;
    }
    // On activation the sender is the row itself and not the list, so its index in the friends
    // list is tested before it is treated as a friend.
    if (msg.sType == DUI_MSGTYPE_ITEMACTIVATE && sender->GetParent() && friends &&
        friends->GetItemIndex(sender) >= 0) {
        const bool item = std::string(sender->GetClass()) == CFriendItem::kFriendClass;
        OpenChat(CContactsPageLogic::FriendTarget(sender->GetUserData(),
                                                  item ? static_cast<CFriendItem*>(sender)->Key() : ""),
                 0);
        return true;
    }
    return false;
}

void CContactBSHandler::ShowBlankPage() {
    SelectPage(Find("right"), kEmptyRightPage);
    SelectPage(Find("tabChatLayout"), kBlankChatPage);
}

bool CContactBSHandler::OnClick(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    if (!sender)
        return false;
    const std::string name = sender->GetName();
    if (name == "OptContactMobile" || name == "OptContactFriends") {
        if (!m_layout)
            return true;
        // the option flips after the click: selected then means the section folds
        const bool folds = !static_cast<COptionUI*>(sender)->IsSelected();
        const bool phones = name == "OptContactMobile";
        // The option is put into its coming state for the toggle and then back, so that the flip
        // after the click lands on the right value. Take an open section, whose option is
        // unselected: folds is true, the toggle runs with the option selected, the option is set
        // back to unselected, and the click then selects it.
        static_cast<COptionUI*>(sender)->Selected(folds, false);
        phones ? m_layout->ToggleMobileList() : m_layout->ToggleFriendsList();
        static_cast<COptionUI*>(sender)->Selected(!folds, false);
        if (folds) {
            // A folded section keeps no selection, and the right side goes blank so that it does
            // not show details of a hidden row.
            if (CListUI* list = phones ? m_layout->GetMobileList() : m_layout->GetFriendsList())
                list->resetList();
            ShowBlankPage();
        } else if (phones) {
            m_services.contacts->QueryPhoneContacts(false);
        }
        return true;
    }
    if (name == "contactItem_add") {
        const std::string user = sender->GetUserData();
        m_logic->AddFriend(user, false);
        SelectPage(sender->GetParent(), kRowRequested);
        return true;
    }
    if (name == "mainwnd_DI_AddFriend") {
        if (m_logic->AddFriend(sender->GetUserData(), true)) {
            sender->SetText(kRequestedText);
            sender->SetEnabled(false);
        }
        return true;
    }
    if (name == "contactItem_invite") {
        m_logic->Invite(sender->GetUserData(), true);
        SelectPage(sender->GetParent(), kRowInvited);
        return true;
    }
    if (name == "mainwnd_DI_InviteStatu") {
        m_logic->Invite(sender->GetUserData(), true);
        sender->SetText(kInvitedText);
        sender->SetEnabled(false);
        return true;
    }
    if (name == "mainwnd_DI_SendSMS") {
        OpenChat(sender->GetUserData(), 1);
        return true;
    }
    if (name == "mainwnd_DI_CallHim") {
        CallUp(sender->GetUserData());
        return true;
    }
    // The tag says what the user data holds: 1 for a member id, otherwise a plain number, whose
    // call needs both the account and the call service. Code that changes one of the two must
    // change the other as well, as AddInfoBlock and OnProfileMobileAnswer do.
    if (name == "MobileInfo_CallHimBtn") {
        if (sender->GetTag() == 1) {
            CallUp(sender->GetUserData());
        } else if (m_services.account && m_services.calls) {
            const HWND owner = m_host.Window();
            ShowCallUpPlan(PlanPlainNumberCall(sender->GetUserData(), std::string(), *m_services.account,
                                               *m_services.calls, owner),
                           m_services.windows, owner, m_callBoxes);
        }
        return true;
    }
    if (name == "mainwnd_DI_ACTION") {
        // the member card's "发消息": the chat with the member it shows
        if (CControlUI* body = Find("MemberInfoBody"))
            OpenChat(body->GetUserData(), 0);
        return true;
    }
    return false;
}

bool CContactBSHandler::DetailsShown() const { return PageOf(Find("right")) == kPhoneContactPage; }

// Shows the details again after a change, provided the contact still has a row; otherwise nothing
// happens.
void CContactBSHandler::RefreshPhoneContacts(const std::string& luid) {
    CPhoneContactItem* row = m_layout ? m_layout->FindPhoneContactRow(luid) : nullptr;
    if (row && row->Key() == luid)
        ShowPhoneContactDetails(*row);
}

// The numbers are matched again each time the details are shown. A result that differs from the
// stored one is written even when it is kNoMatch or names a member that cannot be found, but the
// row is updated just when there is a member. The contact is copied because SetPhoneContactMatchOf
// may change the row it came from.
void CContactBSHandler::ShowPhoneContactDetails(CPhoneContactItem& row) {
    const stPhoneContactStruct contact = row.Data();
    const std::string id = m_logic->Matcher().MatchNumbers(contact, nullptr);
    std::shared_ptr<stMemberSummary> member = id == kNoMatch ? nullptr : m_services.org->FindMember(id);
    if (id != contact.primaryProfileID) {
        if (member)
            m_layout->SetPhoneContactMatchOf(member, contact.luid);
        m_services.contacts->WriteMatch(contact.luid, id);
    }
    SelectPage(Find("right"), kPhoneContactPage);
    if (m_detailsPhoto) {
        m_detailsPhoto->SetUserData(id);
        m_detailsPhoto->SetForeImage(member ? m_services.org->MemberAvatarAttr(*member, false)
                                            : std::string(kDefaultCardPhoto));
    }
    FillPhoneContactDetails(row.Data());
}

// Rebuilds the panel from the card, whose name has priority over the contact's own. The luid
// stored as user data records whose details are shown, and OnProfileMobileAnswer compares incoming
// matches with it.
void CContactBSHandler::FillPhoneContactDetails(const stPhoneContactStruct& contact) {
    const stContactCard card = m_services.contacts->ParseCard(contact.detailInfo);
    if (m_detailsName)
        m_detailsName->SetText(card.name.empty() ? contact.name : card.name);
    if (m_detailsCompany)
        m_detailsCompany->SetText(card.company + " " + card.role);
    if (!m_details)
        return;
    m_details->SetUserData(contact.luid);
    m_details->RemoveAll();
    for (const stInfoBlock& block : CardBlocks(card)) {
        // Collects the phone numbers that have no known member, for the query below. Other kinds
        // of block pass null and leave it empty.
        std::vector<std::string> unregistered;
        CContainerUI* built =
            AddInfoBlock(block, block.kind == stContactCard::kPhone ? &unregistered : nullptr);
        if (built && block.placeholder)
            if (CControlUI* value = FindIn(built, "value"))
                value->SetAttribute("textcolor", kPlaceholderColour);
        m_logic->Matcher().QueryContactNumbers(contact.luid, unregistered);
    }
}

// Builds one block with its rows and returns it, or null when the skin yields no container. A
// control that was created but not added has no owner yet and is deleted here; once added, it
// belongs to its parent. A row that cannot be built is skipped and the rest go on.
CContainerUI* CContactBSHandler::AddInfoBlock(const stInfoBlock& block,
                                              std::vector<std::string>* unregistered) {
    CDialogBuilder builder;
    CControlUI* built =
        builder.Create("skin\\MobileInfoLayout.xml", nullptr, nullptr, m_host.Manager(), nullptr);
    auto* box = built ? static_cast<CContainerUI*>(built->GetInterface("Container")) : nullptr;
    if (!box) {
        delete built;
        return nullptr;
    }
    // OnProfileMobileAnswer and OnFriendSetChanged find the phone rows again through this name.
    if (block.kind == stContactCard::kPhone)
        box->SetName("MobileInfoTel");
    m_details->Add(box);
    if (CControlUI* title = FindIn(box, "Title"))
        title->SetText(InfoTypeTitle(block.kind));
    auto* content = FindIn<CContainerUI>(box, "ContentLayout");
    for (const auto& [key, value] : block.rows) {
        CDialogBuilder rowBuilder;
        CControlUI* rowControl =
            rowBuilder.Create("skin\\MobileInfo_Item.xml", nullptr, nullptr, m_host.Manager(), nullptr);
        auto* row = rowControl ? static_cast<CContainerUI*>(rowControl->GetInterface("Container")) : nullptr;
        if (!row || !content) {
            delete rowControl;
            continue;
        }
        content->Add(row);
        if (CControlUI* k = FindIn(row, "key"))
            k->SetText(key);
        CControlUI* v = FindIn(row, "value");
        if (v)
            v->SetText(value);
        CControlUI* relation = FindIn(row, "RelationTab");
        CControlUI* action = FindIn(row, "AddAndInviteArea");
        CControlUI* call = FindIn(row, "MobileInfo_CallHimBtn");
        // Stays empty for other kinds, for placeholders and for phone values that do not
        // normalise. Such a row hides its call button and takes no part in the member lookup.
        const std::string number = block.kind == stContactCard::kPhone && !block.placeholder
                                       ? NormalisePhoneNumber(value)
                                       : std::string();
        if (call)
            call->SetVisible(!number.empty());
        if (block.kind != stContactCard::kPhone || block.placeholder) {
            if (relation)
                relation->SetVisible(false);
            if (action)
                action->SetVisible(false);
            continue;
        }
        if (v)
            v->SetUserData(value);
        if (number.empty())
            continue;
        // The normalised number becomes the row's name, which is the key OnProfileMobileAnswer
        // uses to find the row's entry in an answer.
        row->SetName(number);
        if (call) {
            call->SetUserData(number);
            call->SetTag(0);
        }
        // A known member changes what the buttons carry. For profile id 61 the call button holds
        // 61 instead of the number and its tag becomes 1. Friendship decides the two tab pages,
        // and the add button is disabled when a request has already been sent.
        auto member = m_services.contacts->FindMemberByMobile(number);
        if (member) {
            const std::string id = std::to_string(member->profileid);
            if (call) {
                // a registered user is rung as the member, with his name and picture
                call->SetUserData(id);
                call->SetTag(1);
            }
            const bool isFriend = m_services.org->IsContactId(id);
            const stNumberPages pages = PagesOf(isFriend ? NumberState::Friend : NumberState::Registered);
            SelectPage(relation, pages.relation);
            SelectPage(action, pages.action);
            if (action)
                action->SetUserData(id);
            if (CControlUI* add = FindIn(row, "mainwnd_DI_AddFriend"); add && !isFriend) {
                add->SetUserData(id);
                if (m_services.contacts->IsFriendRequestSent(id)) {
                    add->SetText(kRequestedText);
                    add->SetEnabled(false);
                }
            }
            continue;
        }
        // With no member known, the invite and SMS buttons work on the number itself, and the
        // number is handed back to the caller to be queried.
        const stNumberPages pages = PagesOf(NumberState::Unregistered);
        SelectPage(relation, pages.relation);
        SelectPage(action, pages.action);
        if (CControlUI* invite = FindIn(row, "mainwnd_DI_InviteStatu")) {
            invite->SetUserData(number);
            if (m_services.contacts->IsInvited(number)) {
                invite->SetText(kInvitedText);
                invite->SetEnabled(false);
            }
        }
        if (CControlUI* sms = FindIn(row, "mainwnd_DI_SendSMS"))
            sms->SetUserData(number);
        if (unregistered)
            unregistered->push_back(number);
    }
    if (content)
        content->SetFixedHeight(block.ContentHeight());
    box->SetFixedHeight(block.Height());
    return box;
}

// The matcher receives the answer even when the details are hidden or belong to another contact,
// so the match is not lost. What follows just brings the open panel up to date.
void CContactBSHandler::OnProfileMobileAnswer(std::unique_ptr<stProfileMobileAnswer> answer) {
    if (!answer)
        return;
    const auto matched = m_logic->Matcher().OnAnswer(&answer->numbers);
    if (!DetailsShown() || !m_details)
        return;
    const std::string shown = m_details->GetUserData();
    for (const auto& [luid, member] : matched) {
        if (luid != shown)
            continue;
        if (m_detailsPhoto) {
            m_detailsPhoto->SetUserData(std::to_string(member->profileid));
            m_detailsPhoto->SetNormalImage(m_services.org->MemberAvatarAttr(*member, false));
        }
        if (m_detailsName)
            m_detailsName->SetText(member->name);
    }
    auto* phones = FindIn<CContainerUI>(m_details, "MobileInfoTel");
    auto* content = phones ? FindIn<CContainerUI>(phones, "ContentLayout") : nullptr;
    for (int i = 0; content && i < content->GetCount(); ++i) {
        CControlUI* row = content->GetItemAt(i);
        CControlUI* relation = FindIn(row, "RelationTab");
        CControlUI* action = FindIn(row, "AddAndInviteArea");
        // A row that has already left the unregistered page keeps its state, whatever the answer
        // says about its number.
        if (PageOf(relation) != PagesOf(NumberState::Unregistered).relation)
            continue;
        auto it = answer->numbers.find(row->GetName());
        if (it == answer->numbers.end() || !it->second)
            continue;
        const std::string id = std::to_string(it->second->profileid);
        if (action)
            action->SetUserData(id);
        if (CControlUI* sms = FindIn(row, "mainwnd_DI_SendSMS"))
            sms->SetUserData(id);
        // A profile can exist without being registered. Its id is in the action area and the SMS
        // button by now, but the row stays on its unregistered pages and the call button keeps the
        // plain number.
        if (!it->second->registered)
            continue;
        if (CControlUI* call = FindIn(row, "MobileInfo_CallHimBtn")) {
            call->SetUserData(id);
            call->SetTag(1);
        }
        const bool isFriend = m_services.org->IsContactId(id);
        const stNumberPages pages = PagesOf(isFriend ? NumberState::Friend : NumberState::Registered);
        SelectPage(relation, pages.relation);
        SelectPage(action, pages.action);
        if (CControlUI* add = FindIn(row, "mainwnd_DI_AddFriend"); add && !isFriend)
            add->SetUserData(id);
    }
}

// Works from what the rows show: their state is not stored anywhere else here, so StateOfPages
// reads it back from the two tabs, and the id comes from the action area. A row is left alone when
// either is missing or when StateAfterFriendChange gives no new state.
void CContactBSHandler::OnFriendSetChanged() {
    auto* phones = m_details ? FindIn<CContainerUI>(m_details, "MobileInfoTel") : nullptr;
    auto* content = phones ? FindIn<CContainerUI>(phones, "ContentLayout") : nullptr;
    for (int i = 0; content && i < content->GetCount(); ++i) {
        CControlUI* row = content->GetItemAt(i);
        CControlUI* relation = FindIn(row, "RelationTab");
        CControlUI* action = FindIn(row, "AddAndInviteArea");
        const auto state = StateOfPages(PageOf(relation), PageOf(action));
        const std::string id = action ? action->GetUserData() : std::string();
        if (!state || id.empty())
            continue;
        const auto next = StateAfterFriendChange(*state, m_services.org->IsContactId(id));
        if (!next)
            continue;
        const stNumberPages pages = PagesOf(*next);
        SelectPage(relation, pages.relation);
        SelectPage(action, pages.action);
        if (CControlUI* add = FindIn(row, "mainwnd_DI_AddFriend")) {
            // In the Registered state the add button is in use again and needs the id. For another
            // state the request is withdrawn from the sent ones, under the user data the button
            // still holds.
            if (*next == NumberState::Registered)
                add->SetUserData(id);
            else
                m_services.contacts->RemoveFriendRequest(add->GetUserData());
        }
    }
    CListUI* friends = m_layout ? m_layout->GetFriendsList() : nullptr;
    CListUI* mobiles = m_layout ? m_layout->GetMobileList() : nullptr;
    // The right side goes blank when the contacts page is in front and neither list has a
    // selection, as may happen once the selected friend's row is gone. A missing list counts as
    // having no selection.
    if (PageOf(Find("switch")) == kContactsSwitchPage && PageOf(Find("contactTab")) == 1 &&
        (!friends || friends->GetCurSel() < 0) && (!mobiles || mobiles->GetCurSel() < 0))
        ShowBlankPage();
}
