/*
 * Connects the main window's organisation page to its logic: window messages and control
 * notifications come in, and changes to the department trees, the member card and the notice rows
 * of the session list go out. HandleCustomMessage unpacks the message payloads and passes them to
 * m_logic or to a handler here; the logic answers through the nested View, which reaches the
 * trees, tabs and message queue. Choosing a person in a tree stores the id on "MemberInfoBody" and
 * asks for the profile, and a later answer fills the card only if that id still stands there.
 * InitPage has to bind the trees to their container before rows can appear in them.
 */
#include "Org/GroupBSHandler.h"

#include "Common/ClientText.h"
#include "Common/Constants.h"
#include "Common/IClientCore.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Org/OrgMgrWnd.h"
#include "OrgLogic/MemberCard.h"
#include "OrgLogic/OrgPageLogic.h"
#include "OrgLogic/StartupRequests.h"
#include "Records/MemberRecords.h"
#include "Records/OrgRecords.h"
#include "Services/AccountService.h"
#include "Services/ClientWindows.h"
#include "Services/ContactService.h"
#include "Services/FileService.h"
#include "Services/OrgService.h"
#include "Services/PresenceService.h"
#include "Trees/DeptTreeNode.h"
#include "Trees/MemTreeNode.h"
#include "Trees/TavloTreeHelper.h"
#include "Trees/OrgListItems.h"
#include "utilix/TextMeasure.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

namespace {

using CDeptNode = CreatTreeHelper::CDeptTreeNode;
using CMemNode = CreatTreeHelper::CMemTreeNode;

constexpr int kChatAreaPage = 0;   // of "right": "tabChatLayout"
constexpr int kCardPage = 1;       // of "right"
constexpr int kBlankChatPage = 4;  // of "tabChatLayout"
constexpr int kOrgNameWidth = 550;

// Compares the class name by its text, not by pointer. A null control gives false, so a caller can
// test a row it may not have found and then cast it statically.
bool IsClass(const CControlUI* control, const char* cls) {
    return control && std::string_view(control->GetClass()) == cls;
}

// The answer -1 stands for a missing manager or tab. It equals none of the page constants, so a
// comparison such as "is the chat area shown" simply fails.
int TabPage(CPaintManagerUI* manager, const char* name) {
    auto* tab = manager ? static_cast<CTabLayoutUI*>(manager->FindControl(name)) : nullptr;
    return tab ? tab->GetCurSel() : -1;
}

void SelectTab(CPaintManagerUI* manager, const char* name, int page) {
    if (auto* tab = manager ? static_cast<CTabLayoutUI*>(manager->FindControl(name)) : nullptr)
        tab->SelectItem(page);
}

// The cast is unchecked: the caller vouches for the type of the named control. A null root or
// manager gives null, as does a name not found under root, so each use tests the result.
template <class T = CControlUI>
T* FindIn(CControlUI* root, CPaintManagerUI* manager, const char* name) {
    return static_cast<T*>(root && manager ? manager->FindSubControlByName(root, name) : nullptr);
}

// Sets the text even when the width can't be measured, because measuring needs the manager's paint
// DC. A text measured at 80 gives a fixed width of 90; without a DC the control keeps the width it
// had.
void SetTextFitted(CControlUI* control, CPaintManagerUI* manager, const std::string& text) {
    if (!control)
        return;
    control->SetText(text);
    if (manager && manager->GetPaintDC())
        control->SetFixedWidth(GetTextLength(manager->GetPaintDC(), text) + 10);
}

}  // namespace

// The page's trees and the main window's controls, as the logic sees them.
class CGroupBSHandler::View : public IOrgPageView {
public:
    // The page owns this view through m_view, so the view holds a plain reference back and must
    // not be used after the page is gone.
    explicit View(CGroupBSHandler& page) : m_page(page) {}
    void ClearTree() override { m_page.m_trees.ResetTrees(); }
    void ApplyDepartments(const DeptList& rows) override {
        m_page.m_trees.HandleRootDeptsChanged(
            rows, [this](const stDepartment& root) { m_page.m_trees.AddOrgTree(root); });
        // The same refresh that Notify runs when a node is expanded; here it comes last, once the
        // new rows are in the trees.
        m_page.m_trees.OnNodeExpanded();
    }
    void ApplyOrganizations(const OrgList& orgs) override { m_page.m_trees.ReorderOrgTrees(orgs); }
    void AddDeptMembers(const stAllMemSummaryDept& result) override { m_page.m_trees.AddDeptMembers(result); }
    // False means that the department has no node in the trees, and ids is then left untouched.
    // True with nothing added means that the node exists but lists nobody.
    bool DeptMemberIds(int64_t deptId, std::vector<std::string>* ids) override {
        CDeptNode* node = m_page.m_trees.FindDeptNode(deptId);
        if (!node)
            return false;
        node->CollectMemberIds(*ids);
        return true;
    }
    void MarkMemberNodes(int value) override { m_page.m_trees.SetMemberNodeMark(value); }
    void ShowEmptyHint(bool shown) override {
        if (CControlUI* hint = m_page.Find("orgEmptyTip"))
            hint->SetVisible(shown);
    }
    void ShowSignedIn() override {
        // a conversation opened from the stored sessions before this answer stays shown
        if (TabPage(m_page.m_host.Manager(), "right") != kChatAreaPage)
            SelectTab(m_page.m_host.Manager(), "tabChatLayout", kBlankChatPage);
    }
    void OpenCompleteProfile() override {
        if (m_page.m_services.windows)
            m_page.m_services.windows->ShowCompleteProfileWnd(m_page.m_host.Window());
    }
    void RunStartupStep(StartupStep step) override { m_page.m_startup.Run(step); }
    // The tree picture changes only for a new avatar with a usable attribute, but the summary is
    // posted in either case. It is posted as a copy because own is only lent for this call, while
    // the message is read later.
    void RefreshSelfInViews(const stMemberSummary& own, bool newAvatar) override {
        const std::string attr = m_page.m_services.org->MemberAvatarAttr(own, true);
        if (newAvatar && !attr.empty())
            m_page.m_trees.UpdateMemberAvatar(std::to_string(own.profileid), attr);
        // the chat slot puts them into the session row and the open chat pages
        PostPayloadMessage<MSG_MEMBER_SUMMARY>(m_page.m_host.Window(),
                                               std::make_unique<stMemberSummary>(own));
    }
    void UpdateNoticeCenterSession(const stOrganization& org) override {
        m_page.UpdateNoticeCenterSession(org);
    }
    // the chat slot and the meeting records read the names from the cache
    void RefreshMemberNames() override {
        // wParam tells the two uses of this message apart: 0 here, 1 for the names of group
        // members below.
        PostMessage(m_page.m_host.Window(), MSG_MEMBER_NAMES_CHANGED, 0, 0);
    }
    void RefreshGroupMemberNames() override {
        PostMessage(m_page.m_host.Window(), MSG_MEMBER_NAMES_CHANGED, 1, 0);
    }

private:
    CGroupBSHandler& m_page;
};

// services.org is dereferenced without a test, so the page may be built only when that service
// exists; Maker checks this.
CGroupBSHandler::CGroupBSHandler(CPageHost& host, const ClientServices& services)
    : m_host(host),
      m_services(services),
      m_startup(services, host.Window()),
      m_view(std::make_unique<View>(*this)) {
    m_logic = std::make_unique<COrgPageLogic>(*m_view, *services.org, services.presence, services.account,
                                              host.Window());
    // The page registers itself only after m_logic exists, since FillSelectedDeptInfo and the
    // message handlers use m_logic without a null test.
    m_host.SetSlot(MainWndSlot::Org, this);
    m_host.SetCallSettingsSource(this);
    // HandleCustomMessage reads the payloads of these two messages without taking them and reports
    // them as not handled, so the page listens beside their real receiver.
    m_host.Subscribe(MSG_MEMBER_SUMMARY_BY_ACCOUNT, this);
    m_host.Subscribe(MSG_PRESENCE_CHANGED, this);
}

// the trees belong to the window's controls, which may be gone already
CGroupBSHandler::~CGroupBSHandler() {
    // The host was given pointers to this page in the constructor. Both are withdrawn here, before
    // the members they lead to are destroyed.
    m_host.SetCallSettingsSource(nullptr);
    m_host.Remove(this);
}

// The returned function keeps its own copy of services, so it can run after the caller's object
// has gone. Without an organisation service it makes no page and returns null.
MainWndPageMaker CGroupBSHandler::Maker(const ClientServices& services) {
    return [services](CPageHost& host) -> std::unique_ptr<IWndEventMsgHandler> {
        if (!services.org)
            return nullptr;
        return std::make_unique<CGroupBSHandler>(host, services);
    };
}

void CGroupBSHandler::FillSelectedDeptInfo(stCallSettings& record) { m_logic->FillSelectedDeptInfo(record); }

// Gives null both when there is no paint manager and when the skin has no control of that name,
// which is why callers test what they get.
CControlUI* CGroupBSHandler::Find(const char* name) const {
    return m_host.Manager() ? m_host.Manager()->FindControl(name) : nullptr;
}

void CGroupBSHandler::InitPage() {
    auto* container = static_cast<CContainerUI*>(Find("treeOrganization"));
    // An unfound "treeOrganization" binds the trees to a null container instead of stopping the
    // set-up.
    m_trees.Bind(container ? static_cast<CContainerUI*>(container->GetInterface("Container")) : nullptr,
                 m_host.Manager());
    m_trees.SetServices(m_services);
    m_trees.SetTreeMode(CreatTreeHelper::kBrowse);
    // FillPerson replaces this caption while a friend request is pending. The skin's own text is
    // kept here so that it can be put back for the next person.
    if (CControlUI* add = Find("mainwnd_DI_AddFriend"))
        m_addFriendText = add->GetText();
}

// Messages count as handled unless a case says otherwise. Taking a payload moves its ownership
// into a unique_ptr and may happen once per message; peeking leaves it for the next receiver, so a
// case that peeks must also set handled to FALSE.
LRESULT CGroupBSHandler::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    *handled = TRUE;
    switch (msg) {
    case MSG_DEPT_TREE: {
        // The rows are lent to the logic as a raw pointer, null if the message had no payload, and
        // freed at the end of this case. The logic can't keep the pointer.
        auto rows = TakeMessagePayload<MSG_DEPT_TREE>(wParam);
        m_logic->OnDeptRows(rows.get(), lParam != 0);
        break;
    }
    case MSG_DEPT_MEMBERS: m_logic->OnDeptMembers(TakeMessagePayload<MSG_DEPT_MEMBERS>(wParam).get()); break;
    case MSG_MEMBER_SUMMARY_BY_ACCOUNT:
        // the main window's own: read here, taken there
        *handled = FALSE;
        if (const stTaggedMember* own = PeekMessagePayload<MSG_MEMBER_SUMMARY_BY_ACCOUNT>(wParam))
            m_logic->OnOwnSummary(own->member.get(), own->tag);
        break;
    case MSG_PRESENCE_CHANGED:
        *handled = FALSE;
        if (const std::string* user = PeekMessagePayload<MSG_PRESENCE_CHANGED>(wParam))
            OnPresenceChanged(*user);
        break;
    case MSG_MEMBER_PROFILE:
        OnMemberProfile(TakeMessagePayload<MSG_MEMBER_PROFILE>(wParam), lParam != 0);
        break;
    case MSG_STORED_MEMBERS_LOADED: HandleStoredMembersLoaded(wParam, handled); break;
    case MSG_ORG_LOGO_UPDATED:
        // Second half of the logo fetch begun in UpdateNoticeCenterSession. The ownerKey is the
        // organisation id passed to DownloadAvatar there, and an organisation no longer found in
        // the service is ignored.
        if (std::unique_ptr<stAvatarRequest> logo = TakeMessagePayload<MSG_ORG_LOGO_UPDATED>(wParam))
            if (std::shared_ptr<stOrganization> org = m_services.org->FindOrg(logo->ownerKey))
                UpdateNoticeCenterSession(*org);
        break;
    case MSG_ORG_RECORD:
        // Ownership moves from the unique payload to a shared pointer. An empty payload becomes an
        // empty shared pointer, and OnOrg is called with it all the same.
        m_logic->OnOrg(std::shared_ptr<stOrganization>(TakeMessagePayload<MSG_ORG_RECORD>(wParam).release()));
        break;
    case MSG_ORG_LOGIN_STATUS:
        m_logic->OnLoginStatus(TakeMessagePayload<MSG_ORG_LOGIN_STATUS>(wParam).get());
        break;
    case MSG_PROFILE_COMPLETION_RESULT: m_logic->OnProfileImproved(); break;
    case MSG_ORG_LOGIN_ADDRESS:
        // An empty address opens nothing, and neither does a missing window service.
        if (std::unique_ptr<std::string> url = TakeMessagePayload<MSG_ORG_LOGIN_ADDRESS>(wParam))
            if (!url->empty() && m_services.windows)
                m_services.windows->OpenPage(*url);
        break;
    case MSG_SECRETARY_CONFIG:
        if (std::unique_ptr<stMemberDetailInfo> assistant = TakeMessagePayload<MSG_SECRETARY_CONFIG>(wParam))
            OnAssistant(std::shared_ptr<stMemberDetailInfo>(assistant.release()));
        break;
    case MSG_MEMBER_SUMMARY:
        if (std::unique_ptr<stMemberSummary> member = TakeMessagePayload<MSG_MEMBER_SUMMARY>(wParam))
            m_services.org->AddMember(std::shared_ptr<stMemberSummary>(member.release()));
        break;
    case MSG_UPDATEAVATAR:
        // In this request ownerKey names the person and extra holds the path of the downloaded
        // picture.
        if (std::unique_ptr<stAvatarRequest> request = TakeMessagePayload<MSG_UPDATEAVATAR>(wParam))
            OnAvatarDownloaded(request->ownerKey, request->extra);
        break;
    case MSG_ORG_APPLY_NOTICE:
        // The notice is passed on only while a window of the manager's class exists. Copies go to
        // the enabled windows, so with the search window open over a disabled manager it is the
        // search window that hears and forwards the news.
        if (std::unique_ptr<stMemberApplyInfo> info = TakeMessagePayload<MSG_ORG_APPLY_NOTICE>(wParam))
            if (::FindWindow(kOrgMgrWndClass, nullptr))
                if (auto notify = m_services.notify)
                    notify->PostCopiesToEnabledWnds<MSG_ORG_SELECTION>(*info);
        break;
    default: *handled = FALSE; break;
    }
    return 0;
}

void CGroupBSHandler::OnAssistant(const std::shared_ptr<stMemberDetailInfo>& assistant) {
    m_services.org->SetAssistant(assistant);
    CControlUI* body = Find("MemberInfoBody");
    // The assistant's card may already be open when its details arrive, so it is filled again.
    // This detail has no memberships, so FillOrgItems has nothing to list for it.
    if (body && body->GetUserData() == IOrgService::kAssistantJid) {
        stDetailMembers detail;
        detail.member = assistant;
        ShowMemberCard(&detail);
    }
}

// A row matches by its user data or by its name, and the first match wins. If the list is missing
// or of another type, the dynamic_cast gives null and the loop doesn't start.
CControlUI* CGroupBSHandler::FindSessionRow(const std::string& sessionId) const {
    auto* sessions = dynamic_cast<CListUI*>(Find("listsessions"));
    for (int i = 0; sessions && i < sessions->GetCount(); ++i)
        if (CControlUI* row = sessions->GetItemAt(i);
            row->GetUserData() == sessionId || row->GetName() == sessionId)
            return row;
    return nullptr;
}

// One organisation can stand behind several session rows. Ids without a row in the list are passed
// over, and a logo is fetched only for a row that is really shown.
void CGroupBSHandler::UpdateNoticeCenterSession(const stOrganization& org) {
    const std::string orgId = std::to_string(org.orgid);
    IFileService* files = m_services.files;
    for (const std::string& id :
         NoticeCenterRowsOf(org, m_services.org->GetNoticeOrgIds(), MakeReliableNoticeName(SERVICE_DOMAIN))) {
        CControlUI* row = FindSessionRow(id);
        if (!row)
            continue;
        if (CControlUI* name = FindIn(row, m_host.Manager(), "userName"))
            name->SetText(NoticeCenterName(org));
        // There are three cases: a stored logo is shown at once, a known but unstored one is
        // downloaded, and an empty one leaves the row's picture alone. For organisation 7 the
        // download is asked under the key "7", and MSG_ORG_LOGO_UPDATED then leads back to this
        // method.
        const std::string logo = files && !org.logo.empty() ? files->GetAvatarPath(org.logo) : std::string();
        if (!logo.empty()) {
            if (auto* avatar = dynamic_cast<CButtonUI*>(FindIn(row, m_host.Manager(), "userAvatar")))
                avatar->SetNormalImage(logo);
        } else if (files && !org.logo.empty()) {
            files->DownloadAvatar(orgId, org.logo, MSG_ORG_LOGO_UPDATED);
        }
    }
    // Stands outside the loop, so a school's badges are cleared even when no session row was
    // found.
    if (org.typeId == OrgType::School)
        m_trees.ClearInactiveBadges(orgId);
}

// The tree keeps the presence it shows if the service has none for this user.
void CGroupBSHandler::OnPresenceChanged(const std::string& userId) {
    PresenceMap presence;
    if (m_services.presence && m_services.presence->GetPresence(userId, presence))
        m_trees.UpdatePresence(userId, presence);
}

void CGroupBSHandler::OnAvatarDownloaded(const std::string& id, const std::string& path) {
    if (id.empty() || path.empty())
        return;
    PresenceMap presence;
    const bool known = m_services.presence && m_services.presence->GetPresence(id, presence);
    // The attribute combines the picture with the presence, and known tells whether the presence
    // map was really filled.
    const std::string attr = DownloadedAvatarAttr(path, known, presence);
    CControlUI* body = Find("MemberInfoBody");
    // The photo changes only if the card is in front and still belongs to this person. If a
    // download for 12 ends after the card has moved on to 15, only the tree rows of 12 change.
    if (TabPage(m_host.Manager(), "right") == kCardPage && body && body->GetUserData() == id)
        if (CControlUI* photo = Find("photo"))
            photo->SetForeImage(attr);
    m_trees.UpdateMemberAvatar(id, attr);
}

void CGroupBSHandler::HandleStoredMembersLoaded(WPARAM wParam, BOOL* handled) {
    *handled = FALSE;
    m_logic->OnStoredMembers(TakeMessagePayload<MSG_STORED_MEMBERS_LOADED>(wParam).get());
}

// The logic sees each profile that arrives, but one fetched at login never touches the card. The
// others fill it only if their id equals the one on the card's body, so a late answer for a person
// chosen earlier is not shown.
void CGroupBSHandler::OnMemberProfile(std::unique_ptr<stDetailMembers> detail, bool atLogin) {
    if (!detail)
        return;
    m_logic->OnMemberProfile(detail.get(), atLogin);
    if (atLogin)
        return;
    const std::string id = ProfileIdOfDetail(*detail);
    CControlUI* body = Find("MemberInfoBody");
    if (!id.empty() && body && body->GetUserData() == id)
        ShowMemberCard(detail.get());
}

void CGroupBSHandler::ShowMemberOf(const std::string& id) {
    if (id.empty())
        return;
    // The id is stored before the request goes out because OnMemberProfile compares the answer
    // with it. The card page comes to the front at once and shows its former contents until the
    // answer arrives.
    if (CControlUI* body = Find("MemberInfoBody"))
        body->SetUserData(id);
    SelectTab(m_host.Manager(), "right", kCardPage);
    m_services.org->GetMemberProfileAsync(m_host.Window(), id);
}

// A detail without a member leaves the personal part of the card as it is and refreshes only the
// organisation items.
void CGroupBSHandler::ShowMemberCard(const stDetailMembers* detail) {
    if (!detail)
        return;
    if (detail->member) {
        FillPerson(*detail);
        if (detail->member->type == "1")
            return;  // the child card keeps the organisation items
    }
    FillOrgItems(*detail);
}

// detail.member must not be null; ShowMemberCard tests it before the call. The same controls serve
// one person after another, so a value that may be absent is cleared or hidden here, not left over
// from the last card.
void CGroupBSHandler::FillPerson(const stDetailMembers& detail) {
    const stMemberDetailInfo& member = *detail.member;
    CPaintManagerUI* manager = m_host.Manager();
    // The cast cuts the full details down to their summary part, the type this message carries.
    if (auto notify = m_services.notify)
        notify->PostCopiesToEnabledWnds<MSG_MEMBER_SUMMARY>(static_cast<const stMemberSummary&>(member));
    const std::string id = std::to_string(member.profileid);
    // Without an account own stays empty. An id made from a number is never empty, so the card is
    // then treated as somebody else's.
    const std::string own = m_services.account ? JidUserPart(m_services.account->OwnJid()) : std::string();
    if (CControlUI* name = Find("name")) {
        name->SetUserData(id);
        // The name the organisation service knows for this id wins; the profile's own name is the
        // fallback.
        const std::string shown = m_services.org->OrgDisplayName(id);
        name->SetText(shown.empty() ? member.name : shown);
    }
    if (CControlUI* photo = Find("photo")) {
        const std::string attr = m_services.org->MemberAvatarAttr(member, false);
        photo->SetForeImage(attr);
        // The search text has two spaces and must match the attribute exactly as MemberAvatarAttr
        // writes it. A photo whose attribute contains it is disabled, except for the one jid named
        // here.
        photo->SetEnabled(attr.find("'  source") == std::string::npos || member.jid == "sec.z");
    }
    if (member.type == "1") {
        SelectTab(manager, "memInfoTab", 1);
        if (CControlUI* childClass = Find("childClass")) {
            // Cleared first so that the class of a child shown earlier doesn't remain when this
            // one has no school.
            childClass->SetText("");
            bool shown = false;
            for (const auto& link : detail.memberDepts) {
                // Links that are null or whose organisation isn't found are passed over, and the
                // first school link decides the class. If there is none, the parent of the label
                // is hidden with it.
                auto org = link ? m_services.org->FindOrg(std::to_string(link->orgid)) : nullptr;
                if (org && org->typeId == OrgType::School) {
                    childClass->SetText(link->pathName);
                    shown = true;
                    break;
                }
            }
            if (childClass->GetParent())
                childClass->GetParent()->SetVisible(shown);
        }
        // Children get neither chat nor call. The path for other members sets the visibility of
        // both again, so this doesn't stick to the next card.
        for (const char* action : {"chatHimArea", "mainwnd_DI_CallHim"})
            if (CControlUI* control = Find(action))
                control->SetVisible(false);
        return;
    }
    SelectTab(manager, "memInfoTab", 0);
    if (CControlUI* chat = Find("chatHimArea"))
        chat->SetVisible(true);
    // A button tagged 2 is left entirely alone: visibility, text and enabled state stay as they
    // are.
    if (CControlUI* add = Find("mainwnd_DI_AddFriend"); add && add->GetTag() != 2) {
        // The two lookups use different keys: for id 42 the contact test takes "42", the request
        // test "42@" followed by the service domain.
        const std::string bare = id + "@" + SERVICE_DOMAIN;
        const stAddFriendButton state =
            AddFriendButtonFor(member.jid, id, m_services.org->IsContactId(id), SERVICE_DOMAIN,
                               m_services.org->IsFriendRequested(bare));
        add->SetVisible(state.visible);
        add->SetUserData(state.userData);
        // a person without a request gets the skin's button back
        add->SetText(state.pending ? "待确认" : m_addFriendText);
        add->SetEnabled(!state.pending);
    }
    if (CControlUI* action = Find("mainwnd_DI_ACTION"))
        action->SetVisible(id != own);
    // the contacts page rings the member the card shows
    if (CControlUI* call = Find("mainwnd_DI_CallHim")) {
        // The button carries the id of the person to ring, so it has to be renewed with each card.
        // It is hidden for the user and for the assistant.
        call->SetUserData(id);
        call->SetVisible(id != own && member.jid != IOrgService::kAssistantJid);
    }
    if (CControlUI* sex = Find("sex"))
        sex->SetBkImage(SexImage(member.gender));
    if (CControlUI* age = Find("age"))
        age->SetText(AgeText(member.birthday));
    if (CControlUI* school = Find("UserSchool"))
        school->SetText(member.school);
    if (CControlUI* hometown = Find("UserHometown"))
        hometown->SetText(HometownText(member.hometown));
    CControlUI* area = Find("UserArea");
    CControlUI* address = Find("userAdress");
    if (area)
        area->SetText("");
    if (address) {
        // Both labels are emptied before the address is tested, so an empty address also removes
        // the previous person's. The user data keeps the whole address, while the labels show its
        // two parts.
        address->SetText("");
        address->SetUserData(member.address);
    }
    if (!member.address.empty()) {
        const stCardAddress split = CardAddress(member.address);
        if (area)
            area->SetText(split.area);
        if (address)
            address->SetText(split.address);
    }
}

// The list is rebuilt for each card. Memberships that are null or whose organisation isn't found
// get no item and add no height.
void CGroupBSHandler::FillOrgItems(const stDetailMembers& detail) {
    auto* list = static_cast<CListUI*>(Find("workInfoList"));
    if (!list)
        return;
    list->RemoveAll();
    int height = 0;
    for (const auto& membership : detail.memberOrgs) {
        auto org = membership ? m_services.org->FindOrg(std::to_string(membership->orgid)) : nullptr;
        if (!org)
            continue;
        // The height is read after the item is complete, since AddWorkInfoItem makes it taller for
        // each department row.
        if (CContainerUI* item = AddWorkInfoItem(*org, *membership, detail.memberDepts))
            height += item->GetFixedHeight();
    }
    list->SetFixedHeight(height);
    // Sorting waits until all items are in the list with their user data and tags set.
    list->SortItems(CompareListItems, 0);
}

// Returns null, with nothing added to the list, if the list is absent or the layout for this kind
// can't be loaded. On success the item already belongs to the list, and the caller must not delete
// it.
CContainerUI* CGroupBSHandler::AddWorkInfoItem(const stOrganization& org, const stMemberOrg& membership,
                                               const std::vector<std::shared_ptr<stMemberDept>>& links) {
    CPaintManagerUI* manager = m_host.Manager();
    auto* list = static_cast<CListUI*>(Find("workInfoList"));
    const OrgItemKind kind = ItemKindOf(org.typeId, membership.identityname);
    // The kind, taken from the organisation type and the identity name, chooses the layout and,
    // further down, which fields are filled.
    CListContainerElementUI* item = list ? LoadOrgMemberItem(static_cast<int>(kind), manager) : nullptr;
    if (!item)
        return nullptr;
    list->Add(item);
    item->SetUserData(org.pyname);
    item->SetTag(static_cast<UINT_PTR>(org.typeId));
    auto* orgName = FindIn(item, manager, "orgName");
    if (orgName) {
        // The name label also carries the member id as user data and the item kind as tag.
        orgName->SetUserData(std::to_string(membership.memberid));
        orgName->SetTag(static_cast<UINT_PTR>(kind));
        orgName->SetText(org.name);
        orgName->SetFixedWidth(kOrgNameWidth);
    }
    // Returns the control so that the caller can add a tooltip, or null if this layout has no
    // control of that name.
    auto text = [&](CControlUI* root, const char* name, const std::string& value) {
        CControlUI* control = FindIn(root, manager, name);
        SetTextFitted(control, manager, value);
        return control;
    };
    switch (kind) {
    case OrgItemKind::Company:
    case OrgItemKind::Other:
        text(item, "noteName", membership.name);
        if (CControlUI* mail = text(item, "mail", membership.email))
            mail->SetToolTip(membership.email);
        break;
    case OrgItemKind::Parent:
        text(item, "childrenName", membership.childrenname);
        text(item, "noteName", membership.name);
        break;
    case OrgItemKind::Family:
        text(item, "childrenRelation", membership.childrelation);
        text(item, "noteName", membership.name);
        break;
    default: break;
    }
    if (CControlUI* phone = FindIn(item, manager, "userPhoNum")) {
        const std::string own =
            m_services.account ? JidUserPart(m_services.account->OwnJid()) : std::string();
        // Stays null if the user doesn't belong to this organisation, and OfficeTelText gets that
        // null.
        std::shared_ptr<stMemberOrg> ownInOrg;
        for (const auto& m : m_services.org->OwnMemberships())
            if (m && m->orgid == membership.orgid)
                ownInOrg = m;
        phone->SetText(OfficeTelText(membership, own, ownInOrg.get()));
    }
    const bool company = kind == OrgItemKind::Company || kind == OrgItemKind::Other;
    // Companies and the "Other" kind list departments, teachers list classes. For the remaining
    // kinds rows is null, and the loop below adds no rows.
    auto* rows = company                        ? FindIn<CListUI>(item, manager, "memDeptList")
                 : kind == OrgItemKind::Teacher ? FindIn<CListUI>(item, manager, "memClassList")
                                                : nullptr;
    for (const auto& link : OrderedDeptLinks(links, membership.orgid)) {
        if (kind == OrgItemKind::Parent) {
            if (CControlUI* classes = FindIn(item, manager, "classes")) {
                // Parents get one joined line instead of rows: starting from an empty label, links
                // "A" and "B" give "A" and then "A,B".
                const std::string now = classes->GetText();
                classes->SetText(now.empty() ? link->pathName : now + "," + link->pathName);
            }
            continue;
        }
        if (!rows)
            continue;
        CListContainerElementUI* row = LoadOrgMemberItem(
            static_cast<int>(company ? OrgItemKind::DeptRow : OrgItemKind::ClassRow), manager);
        if (!row)
            continue;
        rows->Add(row);
        if (CControlUI* dept = text(row, company ? "department" : "class", link->pathName))
            dept->SetToolTip(link->pathName);
        text(row, "post", link->dutyname);
        if (CControlUI* icon = FindIn(row, manager, "orgIcon"))
            icon->SetToolTip(link->pathName);
        // The list's height is computed afresh from its row count, while the item grows by one row
        // at a time. After three rows the list is 3 * kCardRowHeight high and the item is that
        // much taller than its layout.
        rows->SetFixedHeight(kCardRowHeight * rows->GetCount());
        item->SetFixedHeight(item->GetFixedHeight() + kCardRowHeight);
    }
    return item;
}

// True means that the notification is used up, false that others may still act on it. The branches
// test the sender's class before casting, because notifications of unrelated controls arrive here
// too.
bool CGroupBSHandler::Notify(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    if (!sender)
        return false;
    if (msg.sType == DUI_MSGTYPE_ITEMCLICK && IsClass(sender, CDeptNode::kClass)) {
        // A click on a department row only flips its folder button. The work of opening or closing
        // hangs on the button's selection change, handled further down, so clicking the row and
        // clicking the button take the same path.
        if (CCheckBoxUI* folder = static_cast<CDeptNode*>(sender)->GetFolderButton())
            folder->Selected(!folder->IsSelected());
        return true;
    }
    if (msg.sType == DUI_MSGTYPE_ITEMSELECT && sender->GetInterface("TreeView")) {
        auto* tree = static_cast<CTreeViewUI*>(sender->GetInterface("TreeView"));
        // Several trees share the page, so the others lose their selection and a single row stays
        // marked. With nothing selected, row is null and neither class test below succeeds.
        m_trees.ClearOtherListSelections(tree);
        CControlUI* row = tree->GetCurSel() < 0 ? nullptr : tree->GetItemAt(tree->GetCurSel());
        if (IsClass(row, CMemNode::kClass)) {
            const std::string id = std::to_string(static_cast<CMemNode*>(row)->GetProfileId());
            // A row tagged 3 goes to BindBig and opens no card.
            if (row->GetTag() == 3)
                m_services.org->BindBig(id);
            else
                ShowMemberOf(id);
        } else if (IsClass(row, CTavloTreeHelper::CMemberNode::kClass)) {
            // These rows keep a full jid as user data, while the card works with the part before
            // the "@": "42@host" becomes "42".
            ShowMemberOf(JidUserPart(row->GetUserData()));
        }
        return true;
    }
    // Member rows tagged 2 open no chat on a double click.
    if (msg.sType == DUI_MSGTYPE_ITEMDBCLICK && IsClass(sender, CMemNode::kClass) && sender->GetTag() != 2) {
        auto target =
            std::make_unique<std::string>(std::to_string(static_cast<CMemNode*>(sender)->GetProfileId()));
        PostPayloadMessage<MSG_OPEN_CHAT>(m_host.Window(), std::move(target), 0);
        return true;
    }
    if (msg.sType == DUI_MSGTYPE_ITEMDBCLICK && IsClass(sender, CTavloTreeHelper::CMemberNode::kClass)) {
        // the live-class page's rows: the chat opens, the notification goes on
        const std::string user = JidUserPart(sender->GetUserData());
        if (!user.empty())
            PostPayloadMessage<MSG_OPEN_CHAT>(m_host.Window(), std::make_unique<std::string>(user), 0);
        return false;
    }
    if (msg.sType == DUI_MSGTYPE_SELECTCHANGED && sender->GetName() == "DeptNodeFB") {
        // The folder button lies either directly in the department row or one container deeper, so
        // at most two levels are climbed. If neither is a department node, the notification is
        // swallowed without effect.
        CControlUI* row = sender->GetParent();
        if (row && !IsClass(row, CDeptNode::kClass))
            row = row->GetParent();
        if (!IsClass(row, CDeptNode::kClass))
            return true;
        auto* dept = static_cast<CDeptNode*>(row);
        if (static_cast<CCheckBoxUI*>(sender)->IsSelected()) {
            // Opening a department is the moment the logic hears its id and root type. Closing one
            // turns the right-hand side to another page and blanks the chat tab as well, so the
            // last conversation isn't left selected inside it.
            m_logic->OnDeptExpanded(dept->GetDeptId(), dept->GetRootType());
        } else {
            SelectTab(m_host.Manager(), "right", 3);
            SelectTab(m_host.Manager(), "tabChatLayout", kBlankChatPage);
        }
        return true;
    }
    // Falls through to false, so other receivers still see the expansion.
    if (msg.sType == DUI_MSGTYPE_TREENODEEXPANDED)
        m_trees.OnNodeExpanded();
    return false;
}
