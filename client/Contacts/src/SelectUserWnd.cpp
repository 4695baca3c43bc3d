/*
 * Runs the window in which a user picks people, departments, rooms or phone numbers from lists,
 * trees and search results. The sources are views of one choice model, m_choice: a click is passed
 * to the model, which reports back through ItemAdded, ItemRemoved and ChecksChanged, and these
 * update the selected list and the ticks. Departments, live classes and stored or server search
 * results arrive as messages with a payload. While code sets ticks, m_syncing keeps them from
 * being taken for clicks, and m_batching gathers the many changes of one tree click into a single
 * pass. The window deletes itself when it is destroyed, so it must be created with new.
 */
#include "Contacts/SelectUserWnd.h"

#include <cstdlib>
#include <set>
#include <utility>

#include "Common/AvatarAttr.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "ContactsLogic/ContactsPageLogic.h"
#include "ContactsLogic/SelectUserOptions.h"
#include "ContactsLogic/SelectUserSearch.h"
#include "Records/Jid.h"
#include "Records/SessionStruct.h"
#include "Services/AccountService.h"
#include "Services/ContactService.h"
#include "Services/LiveClassService.h"
#include "Services/OrgService.h"
#include "Services/RoomService.h"
#include "Services/SearchService.h"
#include "Services/SessionService.h"
#include "Trees/DeptTreeNode.h"
#include "dui/SelfDeletingWindow.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

namespace {

constexpr char kListItemSkin[] = "SelectUserWndSessionListItem.xml";
constexpr char kChosenItemSkin[] = "UserSelectedItem.xml";
// The source and result lists whose rows carry an option "select".
constexpr const char* kSourceLists[] = {"SessionList",       "FriendList",
                                        "MobileContactList", "SearchContactList",
                                        "SearchMobileList",  "SearchMobileContactList",
                                        "SearchMucRoomList", "searchTavlomemberList"};
// Also the measure of a full page: a search that finds fewer members than this switches off the
// more button.
constexpr int kTavloPageSize = 5;
constexpr int kTavloRowHeight = 34;
// Runs on the search box, while the opening timer runs on the root control. The ids differ
// although they look alike: this one is decimal, and 0x2016 is 8214.
constexpr UINT_PTR kSearchTimer = 2016;
constexpr UINT_PTR kOpeningTimer = 0x2016;  // the search box waits for the window's first moments

// Looks inside one row, because names such as "select" and "avatar" repeat from row to row and a
// search of the whole window could find another row's control.
CControlUI* Sub(CPaintManagerUI& manager, CControlUI* row, const char* name) {
    return row ? manager.FindSubControlByName(row, name) : nullptr;
}

// The list row that holds control.
CControlUI* RowOf(CControlUI* control) {
    // Starts with the control itself, so a row passed in is its own answer. Null comes back if
    // nothing up to the root is a list row.
    while (control && !control->GetInterface("ListItem"))
        control = control->GetParent();
    return control;
}

// Climbs from the control to the nearest tree node, which may be the control itself; null if there
// is none.
CTreeNodeUI* NodeOf(CControlUI* control) {
    for (; control; control = control->GetParent())
        if (auto* node = static_cast<CTreeNodeUI*>(control->GetInterface("TreeNode")))
            return node;
    return nullptr;
}

// Text that does not begin with a number gives 0, and reading stops at the first character that is
// no digit, so "12ab" gives 12.
int64_t ToId(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

}  // namespace

// The organisation trees' rows as the choice model walks them.
class CSelectUserWnd::TreeAccess : public ISelectTree {
public:
    Node Parent(Node n) const override { return N(n)->GetParentNode(); }
    std::vector<Node> Children(Node n) const override {
        std::vector<Node> out;
        for (int i = 0; i < N(n)->GetCountChild(); ++i)
            out.push_back(N(n)->GetChildNode(i));
        return out;
    }
    std::string Id(Node n) const override { return N(n)->GetUserData(); }
    // Relies on the tag set when the node was built: a node left at 0 is not a person.
    bool IsPerson(Node n) const override { return N(n)->GetTag() != 0; }
    bool IsChecked(Node n) const override { return N(n)->IsCheckBoxSelected(); }
    void SetChecked(Node n, bool checked) override { N(n)->SetCheckBoxSelected(checked); }
    // A hidden box counts as disabled too, so the model can leave alone the nodes that a user
    // could not tick by hand.
    bool IsBoxEnabled(Node n) const override {
        CCheckBoxUI* box = N(n)->GetCheckBox();
        return box && box->IsVisible() && box->IsEnabled();
    }
    // The full name is kept in the node's tooltip; the department lookup in the constructor reads
    // it from there as well.
    std::string FullName(Node n) const override { return N(n)->GetToolTip(); }
    std::string TreeId(Node n) const override {
        CTreeViewUI* tree = N(n)->GetTreeView();
        return tree ? tree->GetUserData() : std::string();
    }

private:
    // Turns the model's handle back into a tree node. The cast checks nothing, so handles must
    // come from a CTreeNodeUI pointer, as the one in OnTreeBox does.
    static CTreeNodeUI* N(Node n) { return const_cast<CTreeNodeUI*>(static_cast<const CTreeNodeUI*>(n)); }
};

// The base class is initialised first and reads the option bits before param is moved into
// m_param. A null parameter is replaced by an empty one, so the methods use m_param without a
// check. The model is built from m_param and m_parts, so both must be declared ahead of it.
CSelectUserWnd::CSelectUserWnd(std::shared_ptr<stSelectUserParam> param, stSelectUserWndParts parts)
    : WindowImplBase(kSelectUserWndClass, SelectUserSkin(param ? param->optionBits : 0)),
      m_param(param ? std::move(param) : std::make_shared<stSelectUserParam>()),
      m_parts(std::move(parts)),
      m_choice(m_param, m_parts.services.org, [this](const std::string& deptId) {
          // Lets the model ask for a department's name by id. A department that is not in the
          // trees gives an empty string.
          CreatTreeHelper::CDeptTreeNode* node = m_trees.FindDeptNode(ToId(deptId));
          return node ? node->GetToolTip() : std::string();
      }) {
    m_choice.SetView(this);
}

CSelectUserWnd::~CSelectUserWnd() = default;

CSelectUserWnd* CSelectUserWnd::Open(HWND parent, std::shared_ptr<stSelectUserParam> param,
                                     stSelectUserWndParts parts) {
    if (!param)
        return nullptr;
    // Copied out now, because param is moved into the window on the next line.
    const std::string title = param->title;
    auto* wnd = new CSelectUserWnd(std::move(param), std::move(parts));
    if (!CreateSelfDeleting(wnd, parent, title, UI_WNDSTYLE_DIALOG, WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME))
        return nullptr;
    wnd->CenterWindow();
    return wnd;
}

// Modal form of Open. The result is what ShowModal returns, normally the value given to Close, or
// 0 if the window could not be opened.
int CSelectUserWnd::Show(HWND parent, std::shared_ptr<stSelectUserParam> param, stSelectUserWndParts parts) {
    CSelectUserWnd* wnd = Open(parent, std::move(param), std::move(parts));
    return wnd ? static_cast<int>(wnd->ShowModal()) : 0;
}

// The last message the window gets. The handle is unregistered, the base class finishes, and then
// the object frees itself, so nothing may follow the delete.
void CSelectUserWnd::OnFinalMessage(HWND hWnd) {
    if (CNotifyUI* notify = m_parts.services.notify)
        notify->RemoveWnd(hWnd);
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

// The order matters: tabs first, then the sources, then ShowChosen, when the list rows whose ticks
// it may change exist. The status comes last because it is computed from the choice. Tree nodes
// arrive later by message and get their ticks then.
void CSelectUserWnd::InitWindow() {
    if (CNotifyUI* notify = m_parts.services.notify)
        notify->AddWnd(m_hWnd);
    if (CControlUI* title = Find("Title"))
        title->SetText(m_param->title);
    // The box is disabled for the first 200 ms, and Notify enables it when the timer fires. The
    // timer runs on the root control, so without a root the box is not disabled at all; nothing
    // would enable it again.
    if (CControlUI* edit = Find("SearchEdit"); edit && m_PaintManager.GetRoot()) {
        edit->SetEnabled(false);
        m_PaintManager.SetTimer(m_PaintManager.GetRoot(), kOpeningTimer, 200);
    }
    ShowTabs();
    // In this mode the session list holds the members of one room, and the other sources are not
    // loaded.
    if (IsRoomMemberMode(*m_param)) {
        LoadRoomMembers();
    } else {
        LoadSessions();
        LoadTrees();
        LoadFriends();
        LoadRooms();
        LoadPhoneContacts();
    }
    m_choice.ShowChosen();
    if (m_param->HasOption(SelectOption::CreateButton))
        if (CControlUI* confirm = Find("ConfirmBtn"))
            confirm->SetText("创建");
    RefreshStatus();
}

void CSelectUserWnd::ShowTabs() {
    const stSelectTabs tabs = SelectUserTabs(*m_param);
    // Pairs a tab with its spacer, so that both vanish together and a hidden tab leaves no gap.
    const struct {
        const char* tab;
        const char* padding;
        bool shown;
    } rows[] = {
        {"Session", "SessionPaddingControl", tabs.session},
        {"Organization", "Organization_padding", tabs.organization},
        {"Friend", "Friend_padding", tabs.friends},
        {"MucRoom", "MucRoomPaddingControl", tabs.rooms},
        {"MobileContact", "MobileContactPaddingControl", tabs.phoneContacts},
    };
    for (const auto& r : rows) {
        if (CControlUI* tab = Find(r.tab))
            tab->SetVisible(r.shown);
        if (CControlUI* padding = Find(r.padding))
            padding->SetVisible(r.shown);
    }
    if (CControlUI* row = Find("createMeetingtitle"))
        row->SetVisible(tabs.meetingTitleRow);
    // Selected without raising an event, so the page has to be switched by the call below instead
    // of by Notify.
    if (auto* first = Find<COptionUI>(tabs.firstTab.c_str()))
        first->Selected(true, false);
    ShowPage(tabs.firstTab == "Session" ? "SessionList" : "OrgPage");
}

// Finds the page by name, so the order of pages in the skin does not matter. An unknown name
// leaves the current page showing.
void CSelectUserWnd::ShowPage(const std::string& page) {
    auto* pages = Find<CTabLayoutUI>("PageSwitch");
    if (!pages)
        return;
    for (int i = 0; i < pages->GetCount(); ++i)
        if (pages->GetItemAt(i)->GetName() == page)
            pages->SelectItem(i);
}

// Rows go in at the top, so several calls appear in reverse order. The tag holds the kind and the
// user data the id, which OnListOption later hands to the model. The list owns the returned row; a
// row that it refuses is deleted here and null is returned.
CControlUI* CSelectUserWnd::AddSourceRow(CListUI* list, int kind, const std::string& id,
                                         const std::string& name, const std::string& avatar) {
    if (!list)
        return nullptr;
    CDialogBuilder builder;
    CControlUI* row = builder.Create(kListItemSkin, nullptr, nullptr, &m_PaintManager);
    if (!row)
        return nullptr;
    row->SetTag(static_cast<UINT_PTR>(kind));
    row->SetUserData(id);
    if (CControlUI* a = Sub(m_PaintManager, row, "avatar"))
        a->SetBkImage(avatar);
    if (CControlUI* n = Sub(m_PaintManager, row, "name")) {
        n->SetText(name);
        n->SetToolTip(name);
    }
    if (!list->AddAt(row, 0)) {
        delete row;
        return nullptr;
    }
    return row;
}

void CSelectUserWnd::LoadSessions() {
    ISessionService* sessions = m_parts.services.sessions;
    IOrgService* org = m_parts.services.org;
    if (!m_param->HasOption(SelectOption::Sessions) || !sessions)
        return;
    std::unique_ptr<SessionList> list = sessions->GetSessions(0, 100);
    if (!list)
        return;
    auto* rows = Find<CListUI>("SessionList");
    for (const std::shared_ptr<CSessionStruct>& s : *list) {
        if (!s || !IsSessionOffered(*s, *m_param))
            continue;
        const std::string& jid = s->conversation.bare();
        // The JID serves as the name until a room or member record gives a better one. A group
        // chat the organisation service does not know keeps it and has no avatar.
        std::string name = jid, avatar;
        if (s->msgType == ConversationKind::GroupChat) {
            std::shared_ptr<stMUCRoomInfo> room = org ? org->FindRoom(jid) : nullptr;
            if (room) {
                // A known room goes by its subject, and by its name if the subject is empty.
                name = room->subject.empty() ? room->name : room->subject;
                avatar = org->RoomAvatarAttr(*room);
            }
        } else if (org) {
            name = org->MemberNameAndAvatar(CJid(jid).username(), &avatar, true);
        }
        AddSourceRow(rows, SelectKindOfConversation(s->msgType), jid, name, avatar);
    }
}

void CSelectUserWnd::LoadRoomMembers() {
    IRoomService* rooms = m_parts.services.rooms;
    IOrgService* org = m_parts.services.org;
    std::unique_ptr<stMUCRoomMembers> members =
        rooms ? rooms->QueryRoomMembers(m_param->roomJid, m_hWnd, true) : nullptr;
    if (!members)
        return;
    auto* rows = Find<CListUI>("SessionList");
    for (const auto& m : members->members) {
        if (!m)
            continue;
        // Cut to the bare JID before it is compared and stored, so that a resource does not
        // prevent a match: "ann@host/pc" is treated as "ann@host".
        const std::string jid = CJid(m->jid).bare();
        if (m_param->IsExcluded(jid))
            continue;
        std::string avatar;
        std::string name = org ? org->MemberNameAndAvatar(CJid(jid).username(), &avatar, true) : jid;
        AddSourceRow(rows, SelectKind::Person, jid, name, avatar);
    }
}

// A fresh helper is bound, given its services and its mode before the departments are requested.
// They arrive as MSG_DEPT_TREE in OnRootDepartments.
void CSelectUserWnd::LoadTrees() {
    m_trees = CreatTreeHelper();
    m_trees.Bind(Find<CContainerUI>("OrganizationTree"), &m_PaintManager);
    m_trees.SetServices(m_parts.services);
    m_trees.SetTreeMode(SelectUserTreeMode(m_param->optionBits));
    if (m_parts.services.org)
        m_parts.services.org->GetDeptRootAsync(m_hWnd);
    if (auto* tavlo = Find<CContainerUI>("treeTavlo")) {
        m_tavlo.Init(tavlo, &m_PaintManager, m_parts.services);
        // Schools returned directly are posted to this window, so they take the same path as a
        // MSG_TAVLO_SCHOOLS_SYNCED from elsewhere, after the loading here is done.
        if (ILiveClassService* live = m_parts.services.liveClasses)
            if (std::unique_ptr<ILiveClassService::SchoolList> schools = live->SyncSchools(m_hWnd))
                PostPayloadMessage<MSG_TAVLO_SCHOOLS_SYNCED>(m_hWnd, std::move(schools));
    }
}

void CSelectUserWnd::LoadFriends() {
    IOrgService* org = m_parts.services.org;
    auto* rows = Find<CListUI>("FriendList");
    if (!org || !rows)
        return;
    for (const std::shared_ptr<stFriendInfo>& f : org->StoredFriends()) {
        if (!f)
            continue;
        const std::string jid = CJid(f->jid).bare();
        if (m_param->IsExcluded(jid))
            continue;
        std::string avatar;
        std::string name = org->MemberNameAndAvatar(CJid(jid).username(), &avatar, true);
        // A friend the organisation service has no name for is shown under the name in the friend
        // record.
        AddSourceRow(rows, SelectKind::Person, jid, name.empty() ? f->name : name, avatar);
    }
}

void CSelectUserWnd::LoadPhoneContacts() {
    IContactService* contacts = m_parts.services.contacts;
    IOrgService* org = m_parts.services.org;
    auto* list = Find<CListUI>("MobileContactList");
    if (!m_param->HasOption(SelectOption::PhoneContacts) || !contacts || !list)
        return;
    const std::vector<stSelectPhoneRow> rows =
        OfferedPhoneContacts(contacts->StoredPhoneContacts(), *m_param, *contacts, org);
    // rows go in at the top: the last first
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // A number that belongs to a known member gets that member's avatar, the others a general
        // one.
        const std::string avatar = it->member && org ? org->MemberAvatarAttr(*it->member, true)
                                                     : GetAvatarImageAttr(nullptr, nullptr, false);
        // The sort key goes on the name label because the row's own user data already holds the
        // number.
        if (CControlUI* row = AddSourceRow(list, SelectKind::Phone, it->number, it->name, avatar))
            if (CControlUI* name = Sub(m_PaintManager, row, "name"))
                name->SetUserData(it->sortKey);
    }
}

void CSelectUserWnd::LoadRooms() {
    IRoomService* rooms = m_parts.services.rooms;
    auto* tree = Find<CTreeViewUI>("MucRoomTree");
    if (!m_param->HasOption(SelectOption::Rooms) || !rooms || !tree)
        return;
    // Makes a heading node. It has neither a folder button nor a tick box, so it is folded by a
    // click on the row, which OnItemClick handles by the node's name.
    auto group = [&](const char* name, const char* text) {
        auto* node = new CTreeNodeUI;
        node->SetName(name);
        node->SetItemText(text);
        node->SetFixedHeight(30);
        node->SetVisibleFolderBtn(false);
        node->SetVisibleCheckBtn(false);
        node->SetAttribute("itemattr", R"(align="left" textpadding="10,0,0,0" textcolor="#FF999999")");
        tree->Add(node);
        return node;
    };
    CTreeNodeUI* organisation = group("DepartmentRoom", "群组");
    CTreeNodeUI* discussion = group("DiscussionRoom", "讨论组");
    std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>> list = rooms->QueryRooms(nullptr);
    IOrgService* org = m_parts.services.org;
    // A null result is replaced by an empty vector, so the loop is skipped and the two headings
    // are still set up below. The loop runs over a temporary that lives until it ends.
    for (const std::shared_ptr<stMUCRoomInfo>& room :
         list ? *list : std::vector<std::shared_ptr<stMUCRoomInfo>>()) {
        if (!room)
            continue;
        auto* node = new CTreeNodeUI;
        node->SetName("MucRoom");
        node->SetTag(SelectKind::Room);
        node->SetFixedHeight(32);
        node->SetAttribute("itemattr",
                           R"(name="name" align="left" textpadding="8,8,0,0" endellipsis="true")");
        node->SetAttribute("folderattr",
                           R"(enabled="false" name="avatar" padding="0,4" height="24" width="24")");
        node->SetAttribute("checkboxattr", R"(enabled="false")");
        // The node's own tick box is disabled, and this option takes its place. It has the same
        // name as the one in the list rows, so ApplyChecks and OnItemClick find both in the same
        // way.
        auto* select = new COptionUI;
        select->SetName("select");
        select->SetFixedWidth(38);
        select->SetFixedHeight(18);
        select->SetAttribute("padding", "40,8");
        // The image holds two squares of 18 pixels side by side: x 0 to 18 is the unticked state,
        // 18 to 36 the ticked one.
        select->SetAttribute("normalimage", "file='select.png' source='0,0,18,18' dest='0,0,18,18'");
        select->SetAttribute("hotimage", "file='select.png' source='0,0,18,18' dest='0,0,18,18'");
        select->SetAttribute("selectedimage", "file='select.png' source='18,0,36,18' dest='0,0,18,18'");
        node->Add(select);
        if (org)
            node->GetFolderButton()->SetBkImage(org->RoomAvatarAttr(*room));
        node->SetItemText(room->subject);
        node->GetItemButton()->SetToolTip(room->subject);
        node->SetUserData(room->jid);
        (IsRoomShown(room->type) ? organisation : discussion)->Add(node);
    }
    tree->SelectItem(tree->GetItemIndex(organisation));
    organisation->Expand(true);
    discussion->Expand(false);
    // the other kinds are loaded but never shown: their group stays hidden
    discussion->SetVisible(false);
}

// Gives the departments to the trees, with the lambda adding a tree for a root, and then asks for
// the members of each department. Those come back as MSG_DEPT_MEMBERS.
void CSelectUserWnd::OnRootDepartments(std::vector<std::shared_ptr<stDepartment>> depts) {
    m_trees.HandleRootDeptsChanged(depts, [this](const stDepartment& root) { m_trees.AddOrgTree(root); });
    for (const std::shared_ptr<stDepartment>& d : depts) {
        // A department with modifyFlag -1 is neither ticked nor asked for its members.
        if (!d || d->modifyFlag == -1)
            continue;
        const std::string id = std::to_string(d->deptid);
        if (m_param->IsSelected(id))
            m_trees.SetNodesChecked(id, true);
        if (m_parts.services.org)
            m_parts.services.org->GetDeptMembersAsync(m_hWnd, id, std::to_string(d->roottype));
    }
    // Comes after the loop over the departments, when the trees to be put in order have been
    // added.
    if (m_param->orgOrder)
        m_trees.ReorderOrgTrees(*m_param->orgOrder);
    m_trees.OnNodeExpanded();
}

void CSelectUserWnd::OnDeptMembers(const stAllMemSummaryDept& arrived) {
    // A copy, because excluded members are taken out of it while the arrived result is const.
    stAllMemSummaryDept result = arrived;
    IOrgService* org = m_parts.services.org;
    std::set<int64_t> excluded;
    for (auto it = result.members.begin(); it != result.members.end();) {
        // Done before the test for exclusion, so the organisation service learns of excluded
        // members too.
        if (org && it->second)
            org->AddMember(it->second);
        if (it->second && m_param->IsExcluded(CJid(it->second->jid).bare())) {
            excluded.insert(it->first);
            // erase returns the next element, so the iterator is advanced in one branch or the
            // other; doing both would skip a member.
            it = result.members.erase(it);
        } else {
            ++it;
        }
    }
    // their department links go too: the tree would find them in the cache
    std::erase_if(result.memberDepts, [&](const std::shared_ptr<stMemberDept>& link) {
        return link && excluded.count(link->profileid) > 0;
    });
    // The trees want the selection keyed by plain id, with 1 for a department and 0 for the rest.
    // Person ids are cut to the user part of the JID, so "ann@host" becomes "ann" with 0, while a
    // department id is used as it is.
    CreatTreeHelper::Selection chosen;
    if (m_param->selection)
        for (const auto& [kind, id] : *m_param->selection)
            chosen.emplace(kind == SelectKind::Department ? id : CJid(id).username(),
                           kind == SelectKind::Department ? 1 : 0);
    m_trees.AddDeptMembers(result, &chosen);
    m_trees.OnNodeExpanded();
}

// The model reports a newly chosen item here. The row carries the item's id in its user data, by
// which ItemRemoved and the delete button identify it later.
void CSelectUserWnd::ItemAdded(const stChosenItem& item) {
    auto* list = Find<CListUI>("selectedList");
    if (!list)
        return;
    CDialogBuilder builder;
    CControlUI* row = builder.Create(kChosenItemSkin, nullptr, nullptr, &m_PaintManager);
    if (!row)
        return;
    row->SetTag(static_cast<UINT_PTR>(item.kind));
    row->SetUserData(item.id);
    if (CControlUI* a = Sub(m_PaintManager, row, "avatar"))
        a->SetBkImage(item.avatar);
    if (CControlUI* n = Sub(m_PaintManager, row, "name")) {
        n->SetText(item.name);
        n->SetToolTip(item.name);
    }
    if (!list->Add(row))
        delete row;
}

void CSelectUserWnd::ItemRemoved(const std::string& id) {
    auto* list = Find<CListUI>("selectedList");
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (list->GetItemAt(i)->GetUserData() == id) {
            // Stops after the first match. RemoveAt moves the later rows up by one, so going on
            // with the same count would skip a row.
            list->RemoveAt(i);
            break;
        }
}

// Notes the state wanted for an id; a later change of the same id replaces the earlier one.
// Outside a batch it is applied at once, and within one it waits for the ApplyChecks at the end of
// OnTreeBox.
void CSelectUserWnd::ChecksChanged(const std::string& id, bool checked) {
    m_pendingChecks[id] = checked;
    if (!m_batching)
        ApplyChecks();
}

// Brings the ticks in the lists, the room tree, the organisation trees and the live-class trees in
// line with the noted changes. A source that holds no row for an id is simply not affected.
void CSelectUserWnd::ApplyChecks() {
    // Taken out before any tick is set, so that changes noted meanwhile gather in a new map and do
    // not alter the one being walked. The clear is needed because a moved-from map has no
    // guaranteed content.
    std::map<std::string, bool> checks = std::move(m_pendingChecks);
    m_pendingChecks.clear();
    if (checks.empty())
        return;
    // The former value is put back at the end rather than false, because OnTreeBox calls this with
    // the flag already up and still needs it afterwards.
    const bool was = std::exchange(m_syncing, true);
    for (const char* name : kSourceLists) {
        auto* list = Find<CListUI>(name);
        for (int i = 0; list && i < list->GetCount(); ++i) {
            CControlUI* row = list->GetItemAt(i);
            auto it = checks.find(row->GetUserData());
            if (it == checks.end())
                continue;
            if (auto* option = static_cast<COptionUI*>(Sub(m_PaintManager, row, "select")))
                option->Selected(it->second, false);
        }
    }
    if (auto* rooms = Find<CTreeViewUI>("MucRoomTree"))
        for (int i = 0; i < rooms->GetCount(); ++i) {
            auto it = checks.find(rooms->GetItemAt(i)->GetUserData());
            if (it == checks.end())
                continue;
            if (auto* option = static_cast<COptionUI*>(Sub(m_PaintManager, rooms->GetItemAt(i), "select")))
                option->Selected(it->second, false);
        }
    // one walk over the trees' rows for all the ids (a department's thousands of rows at once)
    if (CContainerUI* trees = m_trees.GetContainer())
        for (int t = 0; t < trees->GetCount(); ++t) {
            auto* tree = static_cast<CTreeViewUI*>(trees->GetItemAt(t)->GetInterface("TreeView"));
            for (int i = 0; tree && i < tree->GetCount(); ++i) {
                auto* node = static_cast<CTreeNodeUI*>(tree->GetItemAt(i)->GetInterface("TreeNode"));
                if (!node)
                    continue;
                auto it = checks.find(node->GetUserData());
                // Compared first, so that nodes already in the right state are left untouched.
                if (it != checks.end() && node->IsCheckBoxSelected() != it->second)
                    node->SetCheckBoxSelected(it->second);
            }
        }
    for (const auto& [id, checked] : checks)
        m_tavlo.SetMemberSelected(id, checked);
    m_syncing = was;
    RefreshStatus();
}

void CSelectUserWnd::Refused(const std::string& text) { Box(text); }

// A message box supplied with the parts takes precedence over the real one, and either way its
// result is returned.
int CSelectUserWnd::Box(const std::string& text) {
    if (m_parts.messageBox)
        return m_parts.messageBox(text, m_hWnd, "提示", 0);
    return NimbrelMessageBox(text, m_hWnd, "提示", 0);
}

// Computes the button, the tip and the meeting title afresh from the model, so it can be called
// after any change without knowing what changed.
void CSelectUserWnd::RefreshStatus() {
    if (CControlUI* confirm = Find("ConfirmBtn"))
        confirm->SetEnabled(m_choice.CanConfirm());
    if (CControlUI* tip = Find("SelectedTip"))
        tip->SetText(m_choice.SelectedTip());
    if (m_param->HasOption(SelectOption::Meeting))
        if (CControlUI* title = Find("Title"))
            title->SetText(m_choice.MeetingTitle());
}

// Runs after the option has switched, so IsSelected is the state the user asks for. Kind, id,
// avatar and name are read back from the row itself; the model decides whether the choice stands.
void CSelectUserWnd::OnListOption(COptionUI* option) {
    CControlUI* row = RowOf(option);
    if (!row)
        return;
    CControlUI* avatar = Sub(m_PaintManager, row, "avatar");
    CControlUI* name = Sub(m_PaintManager, row, "name");
    m_choice.ToggleListItem(static_cast<int>(row->GetTag()), row->GetUserData(),
                            avatar ? avatar->GetBkImage() : std::string(),
                            name ? name->GetText() : std::string(), option->IsSelected());
}

// Makes a click on a row act like a click on its tick or expand box. Room headings just fold, and
// nodes that fit none of the cases fall through to their tick box at the end.
void CSelectUserWnd::OnItemClick(CControlUI* row) {
    if (!row)
        return;
    const std::string name = row->GetName();
    auto* node = static_cast<CTreeNodeUI*>(row->GetInterface("TreeNode"));
    if (name == "DepartmentRoom" || name == "DiscussionRoom") {
        if (node)
            node->Expand(!node->IsExpanded());
        return;
    }
    // a row of a list, or a room: its option, as if clicked (a refused choice is restored)
    if (name == "MucRoom" || name == "SessionListElement" || name == "SearchMobileListElement") {
        // Selected without a second argument raises selectchanged, so the choice itself is made in
        // OnListOption.
        if (auto* option = static_cast<COptionUI*>(Sub(m_PaintManager, row, "select"));
            option && option->IsEnabled())
            option->Selected(!option->IsSelected());
        return;
    }
    if (!node)
        return;
    // Departments, schools and classes open or close on a click; they are ticked through their box
    // and not through the row.
    const std::string cls = row->GetClass();
    if (cls == CreatTreeHelper::CDeptTreeNode::kClass || cls == CTavloTreeHelper::CSchoolNode::kClass ||
        cls == CTavloTreeHelper::CClassNode::kClass) {
        // through the expand box, as if it was clicked: an opened department asks for its members
        CCheckBoxUI* folder = node->GetFolderButton();
        if (folder && folder->IsVisible())
            folder->Selected(!folder->IsSelected());
        else
            node->Expand(!node->IsExpanded());
        return;
    }
    // A hidden or disabled box means the node is not up for choice, so a click on its row has no
    // effect.
    if (CCheckBoxUI* box = node->GetCheckBox(); box && box->IsVisible() && box->IsEnabled())
        box->Selected(!box->IsSelected());
}

// Hands a tick on a tree node to the model, which may change many nodes in turn. Their
// ChecksChanged calls are gathered while m_batching is on and applied in one walk: a department
// with 1000 members costs one pass over the trees and not 1000.
void CSelectUserWnd::OnTreeBox(CControlUI* box) {
    CTreeNodeUI* node = NodeOf(box);
    if (!node)
        return;
    TreeAccess access;
    // Raised before the model runs, because it sets ticks through access and their events must not
    // come back here as clicks.
    const bool was = std::exchange(m_syncing, true);
    m_batching = true;
    m_choice.ToggleTreeNode(access, node, node->IsCheckBoxSelected());
    m_batching = false;
    ApplyChecks();
    m_syncing = was;
    RefreshStatus();
}

void CSelectUserWnd::Notify(TNotifyUI& msg) {
    // An event without a sender gets an empty name, which matches none of the names tested below.
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (msg.sType == "timer" && msg.wParam == kOpeningTimer && msg.pSender == m_PaintManager.GetRoot()) {
        // Ends the pause that InitWindow began. The timer would otherwise go on firing.
        m_PaintManager.KillTimer(msg.pSender, kOpeningTimer);
        if (CControlUI* edit = Find("SearchEdit"))
            edit->SetEnabled(true);
        return;
    }
    // Tab changes are tested first, so they work even while ticks are being set by code. The
    // m_syncing test stands before the tick and expand boxes, whose events count just when the
    // user caused them.
    if (msg.sType == "selectchanged") {
        if (name == "Session")
            ShowPage("SessionList");
        else if (name == "Organization")
            ShowPage("OrgPage");
        else if (name == "Friend")
            ShowPage("FriendList");
        else if (name == "MucRoom")
            ShowPage("MucRoomPage");
        else if (name == "MobileContact")
            ShowPage("MobileContactList");
        else if (m_syncing)
            return;
        else if (name == "select")
            OnListOption(static_cast<COptionUI*>(msg.pSender));
        else if (name == "groupTree_MemSelect" || name == "groupTree_DeptSelect")
            OnTreeBox(msg.pSender);
        else if (name == "DeptNodeFB" && static_cast<COptionUI*>(msg.pSender)->IsSelected()) {
            // an opened department asks for its members
            CTreeNodeUI* node = NodeOf(msg.pSender);
            // The static_cast below relies on this test of the class. Wrapping the name in
            // std::string makes it a comparison of text and not of pointers.
            if (node && node->GetClass() == std::string(CreatTreeHelper::CDeptTreeNode::kClass) &&
                m_parts.services.org) {
                auto* dept = static_cast<CreatTreeHelper::CDeptTreeNode*>(node);
                m_parts.services.org->GetDeptMembersAsync(m_hWnd, std::to_string(dept->GetDeptId()),
                                                          std::to_string(dept->GetRootType()));
            }
            m_trees.OnNodeExpanded();
        }
        return;
    }
    if (msg.sType == "itemclick") {
        OnItemClick(msg.pSender);
        return;
    }
    // Opening or closing a node changes how much is visible, so both tree helpers are told to
    // adjust.
    if (msg.sType == "itemexpand" || msg.sType == "treenodeexpanded") {
        m_trees.OnNodeExpanded();
        m_tavlo.UpdateTreeHeights();
        return;
    }
    if (name == "SearchEdit") {
        if (msg.sType == "textchanged") {
            OnSearchText(msg.pSender->GetText());
        } else if (msg.sType == "timer" && msg.wParam == kSearchTimer) {
            m_PaintManager.KillTimer(msg.pSender, kSearchTimer);
            // OnPhoneResults empties its list when this is 1. StartSearch resets the other page
            // counters itself but leaves this one to its caller.
            m_phonePage = 1;
            StartSearch(msg.pSender->GetText());
        } else if (msg.sType == "setfocus") {
            // The hint is real text in the box, so it is removed on focus and put back when the
            // box is left empty.
            if (msg.pSender->GetText() == kSelectSearchHint)
                msg.pSender->SetText("");
            static_cast<CEditUI*>(msg.pSender)->SetTextColor(0xFFD5D5D5);
            if (CControlUI* b = Find("SearchBtn"))
                b->SetVisible(false);
            if (CControlUI* b = Find("search_return_Btn"))
                b->SetVisible(true);
        } else if (msg.sType == "killfocus") {
            if (msg.pSender->GetText().empty()) {
                msg.pSender->SetText(kSelectSearchHint);
                CControlUI* back = Find("search_return_Btn");
                if (back && back->IsVisible()) {
                    back->SetVisible(false);
                    if (CControlUI* b = Find("SearchBtn"))
                        b->SetVisible(true);
                }
            }
            static_cast<CEditUI*>(msg.pSender)->SetTextColor(0xFF808080);
        }
        return;
    }
    if (msg.sType == "textchanged" && name == "titleEdt") {
        if (CControlUI* tip = Find("titleTipLab"))
            tip->SetVisible(msg.pSender->GetText().empty());
        return;
    }
    // Kept from the base class, so the Enter key has no effect of its own in this window.
    if (msg.sType == "return")
        return;
    WindowImplBase::Notify(msg);
}

void CSelectUserWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    if (name == "deleteBtn") {
        // The id is passed as a copy, because the model answers with ItemRemoved, which removes
        // the row that holds the original.
        if (CControlUI* row = RowOf(msg.pSender))
            m_choice.DeleteItem(std::string(row->GetUserData()));
        return;
    }
    if (name == "ConfirmBtn") {
        Confirm();
        return;
    }
    if (name == "search_return_Btn") {
        ShowSourcePage();
        if (CControlUI* edit = Find("SearchEdit"))
            edit->SetText(kSelectSearchHint);
        msg.pSender->SetVisible(false);
        if (CControlUI* b = Find("SearchBtn"))
            b->SetVisible(true);
        return;
    }
    if (name == "SearchBtn")
        return;
    if (name == "SearchMoreContact" || name == "ToServerSearchBtn" || name == "loalNextPageBtn" ||
        name == "SearchMoreMucRoom" || name == "SearchMoreMobileContact" || name == "searchTavloMoreBtn") {
        OnPagingButton(name);
        return;
    }
    // The close button in the title bar goes the same way as Cancel, so the model's Cancel runs
    // for both.
    if (name == "CancelBtn" || name == "closebtn") {
        m_choice.Cancel();
        Close(kCancelled);
        return;
    }
    WindowImplBase::OnClick(msg);
}

// Closes with kConfirmed once what the options ask for is settled. When the account is offline, it
// shows a message and the window stays open with the choice intact.
void CSelectUserWnd::Confirm() {
    IAccountService* account = m_parts.services.account;
    if (!account || !account->IsOnline()) {
        Box(kOfflineText);
        return;
    }
    // If none of these three options is set, there is nothing left to ask and the window closes
    // straight away.
    const int asks = SelectOption::AskGroupName | SelectOption::CreateButton | SelectOption::Meeting;
    if (!Find("selectedList") || !(m_param->optionBits & asks)) {
        Close(kConfirmed);
        return;
    }
    if (m_param->HasOption(SelectOption::AskGroupName)) {
        // The prompt starts from the proposed name and leaves its answer in the same string. If
        // there is no prompt, or it returns false, the window stays open.
        std::string proposed = m_choice.ProposedGroupName();
        if (!m_parts.askGroupName || !m_parts.askGroupName(m_hWnd, proposed))
            return;
        m_param->groupNameLabel = proposed;
    } else if (m_param->HasOption(SelectOption::Meeting) && m_param->meetingTitleSwitch) {
        // An empty title box leaves the meeting title in the parameter as it was.
        if (CControlUI* edit = Find("titleEdt"); edit && !edit->GetText().empty())
            m_param->meetingTitle = edit->GetText();
    }
    Close(kConfirmed);
}

// The cases below take the payload out of wParam first, so it is freed when they return. bHandled
// is set up front, and for other messages it is passed on to the base class.
LRESULT CSelectUserWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    bHandled = TRUE;
    switch (uMsg) {
    case MSG_DEPT_TREE:
        if (auto rows = TakeMessagePayload<MSG_DEPT_TREE>(wParam))
            OnRootDepartments(std::move(*rows));
        return 0;
    case MSG_DEPT_MEMBERS:
        if (auto result = TakeMessagePayload<MSG_DEPT_MEMBERS>(wParam))
            OnDeptMembers(*result);
        return 0;
    case MSG_SEARCH_MEMBERS_RESULT:
        if (auto members = TakeMessagePayload<MSG_SEARCH_MEMBERS_RESULT>(wParam)) {
            // The rows have to be in before ShowResultPage runs, as it counts them to choose the
            // page.
            OnMemberResults(*members, true);
            ShowResultPage(true);
        }
        return 0;
    case MSG_PROFILE_SEARCH_RESULT:
        if (auto members = TakeMessagePayload<MSG_PROFILE_SEARCH_RESULT>(wParam)) {
            OnMemberResults(*members, false);
            ShowResultPage(false);
        }
        return 0;
    case MSG_SEARCH_ROOMS_RESULT:
        if (auto rooms = TakeMessagePayload<MSG_SEARCH_ROOMS_RESULT>(wParam))
            OnRoomResults(*rooms);
        return 0;
    case MSG_SEARCH_PHONE_CONTACTS_RESULT:
        if (auto contacts = TakeMessagePayload<MSG_SEARCH_PHONE_CONTACTS_RESULT>(wParam))
            OnPhoneResults(*contacts);
        return 0;
    case MSG_TAVLO_SCHOOLS_SYNCED: {
        auto schools = TakeMessagePayload<MSG_TAVLO_SCHOOLS_SYNCED>(wParam);
        m_tavlo.ApplySchools(schools.get());
        m_tavlo.UpdateTreeHeights();
        return 0;
    }
    case MSG_TAVLO_CLASSES_SYNCED: {
        auto classes = TakeMessagePayload<MSG_TAVLO_CLASSES_SYNCED>(wParam);
        m_tavlo.ApplyClasses(classes.get());
        m_tavlo.UpdateTreeHeights();
        return 0;
    }
    case MSG_TAVLO_MEMBERS_SYNCED: {
        auto members = TakeMessagePayload<MSG_TAVLO_MEMBERS_SYNCED>(wParam);
        m_tavlo.ApplyMembers(members.get(), SelectUserTreeMode(m_param->optionBits));
        // ApplyMembers is not told about the filter, so filtered people are taken out once the
        // nodes exist and before the heights are computed.
        for (const std::string& jid : m_param->filterNames)
            m_tavlo.RemoveMemberNodes(jid);
        m_tavlo.UpdateTreeHeights();
        // Run again because there are now rows that did not exist when InitWindow called it.
        m_choice.ShowChosen();
        return 0;
    }
    default: break;
    }
    return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}

// Searching switches the page but not the tab, so the tab that is still selected tells which page
// to go back to.
void CSelectUserWnd::ShowSourcePage() {
    const struct {
        const char* tab;
        const char* page;
    } pages[] = {{"Session", "SessionList"},
                 {"Organization", "OrgPage"},
                 {"Friend", "FriendList"},
                 {"MucRoom", "MucRoomPage"}};
    for (const auto& p : pages)
        if (auto* tab = Find<COptionUI>(p.tab); tab && tab->IsSelected()) {
            ShowPage(p.page);
            return;
        }
}

void CSelectUserWnd::OnSearchText(const std::string& text) {
    // A repeated notification with the same text neither restarts the timer nor switches the page.
    if (text == m_lastSearchText)
        return;
    m_lastSearchText = text;
    // Text that is not worth a search brings the source page back at once, without the delay.
    if (!IsSearchText(text)) {
        m_searchText.clear();
        ShowSourcePage();
        return;
    }
    if (CControlUI* edit = Find("SearchEdit")) {
        // Restarts the wait, so the search begins 100 ms after the last change. The timer runs on
        // the edit, and Notify picks it up under the edit's name.
        m_PaintManager.KillTimer(edit, kSearchTimer);
        m_PaintManager.SetTimer(edit, kSearchTimer, 100);
    }
}

void CSelectUserWnd::StartSearch(const std::string& text) {
    // Tested again, because OnSearchText leaves a running timer alone when the text stops being
    // searchable, and the timer reads the box afresh when it fires.
    if (!IsSearchText(text)) {
        m_searchText.clear();
        ShowSourcePage();
        return;
    }
    ShowPage("MainWnd_sercRetTab");
    for (const char* name : {"SearchContactList", "SearchMucRoomList"})
        if (auto* list = Find<CListUI>(name))
            list->RemoveAll();
    if (CControlUI* phone = Find("SearchMobileResult")) {
        // For a meeting, a typed phone number can itself be chosen. Its row is a fixed part of the
        // skin that is filled here, with the number serving as both name and id.
        const bool offered = m_param->HasOption(SelectOption::Meeting) && IsOfferedPhoneNumber(text);
        phone->SetVisible(offered);
        if (offered) {
            CControlUI* row = Find("SearchMobileListElement");
            if (CControlUI* name = row ? Sub(m_PaintManager, row, "name") : nullptr)
                name->SetText(text);
            if (row) {
                row->SetUserData(text);
                row->SetTag(SelectKind::Phone);
                // The row is reused from search to search, so its tick is set either way, on or
                // off, to match the choice.
                if (auto* option = static_cast<COptionUI*>(Sub(m_PaintManager, row, "select")))
                    option->Selected(m_choice.HasItem(text), false);
            }
        }
    }
    ISearchService* search = m_parts.services.search;
    if (m_param->HasOption(SelectOption::Meeting) && search)
        search->SearchStore(StoreSearch::PhoneContacts, m_hWnd, text, 1);
    if (m_param->HasOption(SelectOption::SearchRooms)) {
        // Set before the request, because OnRoomResults empties its list when the page is 1 and
        // adds to it otherwise.
        m_roomPage = 1;
        if (search)
            search->SearchStore(StoreSearch::Rooms, m_hWnd, text, 1);
    }
    if (search)
        search->SearchStore(StoreSearch::Members, m_hWnd, text, 1);
    m_memberPage = 1;
    // Kept for the paging buttons: further pages must belong to this search, even if the box has
    // changed since.
    m_searchText = text;
    if (auto* list = Find<CListUI>("searchTavlomemberList"))
        list->RemoveAll();
    // Live-class pages count from 0, whereas the store searches above begin with page 1.
    m_tavloPage = 0;
    if (CControlUI* more = Find("searchTavloMoreBtn")) {
        more->SetEnabled(true);
        more->SetText(MoreButtonText(true));
    }
    SearchTavloMembers(text, 0, kTavloPageSize);
}

// Adds the members within this call; no message is involved. Without the live-class service or the
// list it returns before changing anything.
void CSelectUserWnd::SearchTavloMembers(const std::string& text, int page, int pageSize) {
    ILiveClassService* live = m_parts.services.liveClasses;
    auto* list = Find<CListUI>("searchTavlomemberList");
    if (!live || !list)
        return;
    std::unique_ptr<ILiveClassService::MemberList> found = live->SearchMembers(text, page, pageSize);
    IOrgService* org = m_parts.services.org;
    IAccountService* account = m_parts.services.account;
    const std::string own = account ? CJid(account->OwnJid()).bare() : std::string();
    // "me@host" gives "host". Without an @, find returns npos, adding 1 wraps it to 0, and the
    // whole string is taken, so an empty own JID gives an empty domain and no exception.
    const std::string domain = own.substr(own.find('@') + 1);
    if (found && !found->empty()) {
        for (const std::shared_ptr<stTavloMember>& member : *found) {
            if (!member || member->profileid.empty())
                continue;
            const std::string& id = member->profileid;  // the user part of the member's JID
            // The member comes with the user part alone, so the domain is added to compare it with
            // the excluded JIDs. Excluded members are treated as already listed, and one test
            // drops both.
            bool listed = m_param->IsExcluded(id + "@" + domain);
            for (int i = 0; !listed && i < list->GetCount(); ++i)
                listed = list->GetItemAt(i)->GetUserData() == id;
            if (listed)
                continue;
            std::string avatar;
            if (org)
                org->MemberNameAndAvatar(id, &avatar, true);
            if (CControlUI* row = AddSourceRow(list, SelectKind::Person, id, member->name, avatar)) {
                row->SetFixedHeight(kTavloRowHeight);
                if (auto* option = static_cast<COptionUI*>(Sub(m_PaintManager, row, "select"))) {
                    const bool was = std::exchange(m_syncing, true);
                    // Shows a choice that was already made. The event is suppressed, so the model
                    // is not asked to choose the member again.
                    option->Selected(m_param->IsSelected(id), false);
                    m_syncing = was;
                }
            }
        }
        if (CControlUI* section = Find("search_tavlo"))
            section->SetVisible(true);
    }
    // A short page means there are no more: with a page size of 5, five members keep the button
    // on, four switch it off, and so does a missing result. Members skipped above still count.
    if (!found || static_cast<int>(found->size()) < pageSize)
        if (CControlUI* more = Find("searchTavloMoreBtn")) {
            more->SetEnabled(false);
            more->SetText(MoreButtonText(false));
        }
    // Three rows give 3 * 34 = 102 for the list and 102 + 67 = 169 for the section around it.
    list->SetFixedHeight(kTavloRowHeight * list->GetCount());
    if (CControlUI* section = Find("search_tavlo"))
        section->SetFixedHeight(list->GetFixedHeight() + 67);
}

// Local and server results go into the same list, so members that were already found are compared
// by JID and not added twice.
void CSelectUserWnd::OnMemberResults(const std::vector<std::shared_ptr<stMemberSummary>>& members,
                                     bool local) {
    auto* list = Find<CListUI>("SearchContactList");
    if (!list)
        return;
    const stMemberPageOffer offer = MemberPageOffer(local, m_memberPage, members.size());
    if (auto* tab = Find<CTabLayoutUI>("cntMoreBtnTab"))
        tab->SelectItem(static_cast<int>(offer.button));
    // The counter is shared by local and server paging, so the offer also says from where the next
    // request counts on.
    m_memberPage = offer.nextPage;
    if (CControlUI* more = Find("SearchMoreContact")) {
        more->SetEnabled(offer.moreEnabled);
        more->SetText(MoreButtonText(offer.moreEnabled));
    }
    IOrgService* org = m_parts.services.org;
    for (const std::shared_ptr<stMemberSummary>& m : members) {
        if (!m)
            continue;
        const std::string jid = CJid(m->jid).bare();
        bool listed = m_param->IsExcluded(jid);
        for (int i = 0; !listed && i < list->GetCount(); ++i)
            listed = list->GetItemAt(i)->GetUserData() == jid;
        if (!listed)
            AddSourceRow(list, SelectKind::Person, jid, m->name,
                         org ? org->MemberAvatarAttr(*m, true) : std::string());
    }
    if (CControlUI* section = Find("SearchContactResult"))
        section->SetVisible(list->GetCount() > 0);
    // Page 0 shows the list. ShowResultPage runs after this and may put page 1 with the server
    // offer in its place.
    if (auto* tab = Find<CTabLayoutUI>("LocalSerTab"))
        tab->SelectItem(0);
    // Rows count as 40 high: four results give 160 for the list, 195 for the tab and 238 for the
    // section.
    list->SetFixedHeight(40 * list->GetCount());
    if (CControlUI* tab = Find("LocalSerTab"))
        tab->SetFixedHeight(list->GetFixedHeight() + 35);
    if (CControlUI* section = Find("SearchContactResult"))
        section->SetFixedHeight(list->GetFixedHeight() + 78);
    // stored results show who is chosen already
    if (local)
        CheckChosenRows("SearchContactList");
}

// Chooses the result page from the row counts as they are now, so it must run after the rows were
// added. A missing list counts as 0.
void CSelectUserWnd::ShowResultPage(bool local) {
    auto count = [this](const char* name) {
        auto* list = Find<CListUI>(name);
        return list ? list->GetCount() : 0;
    };
    CControlUI* phone = Find("SearchMobileResult");
    // Rows from phone contacts count just for a local result; a server result is judged by the
    // other three lists.
    const bool any = count("SearchContactList") + count("SearchMucRoomList") +
                         count("searchTavlomemberList") + (local ? count("SearchMobileContactList") : 0) >
                     0;
    if (auto* tab = Find<CTabLayoutUI>("MainWnd_sercRetTab"))
        tab->SelectItem(static_cast<int>(ResultPage(local, any, phone && phone->IsVisible())));
    // rooms found but no member: the member section offers the service
    if (local && count("SearchMucRoomList") > 0 && count("SearchContactList") == 0) {
        if (CControlUI* section = Find("SearchContactResult")) {
            section->SetVisible(true);
            // Replaces the 78 that OnMemberResults computed for an empty list, so that the offer
            // has room. The tab's 123 likewise replaces its 35.
            section->SetFixedHeight(156);
        }
        if (auto* tab = Find<CTabLayoutUI>("LocalSerTab")) {
            tab->SelectItem(1);
            tab->SetFixedHeight(123);
        }
    }
}

void CSelectUserWnd::OnRoomResults(const std::vector<std::shared_ptr<stMUCRoomInfo>>& rooms) {
    auto* list = Find<CListUI>("SearchMucRoomList");
    if (!list)
        return;
    // The first page replaces the rooms of the former search, and later pages are added to it.
    if (m_roomPage == 1)
        list->RemoveAll();
    IOrgService* org = m_parts.services.org;
    for (const std::shared_ptr<stMUCRoomInfo>& room : rooms)
        if (room)
            AddSourceRow(list, SelectKind::Room, room->jid, room->subject,
                         org ? org->RoomAvatarAttr(*room) : std::string());
    if (CControlUI* section = Find("SearchMucRoomResult")) {
        section->SetVisible(list->GetCount() > 0);
        list->SetFixedHeight(40 * list->GetCount());
        section->SetFixedHeight(list->GetFixedHeight() + 78);
    }
    if (CControlUI* more = Find("SearchMoreMucRoom")) {
        // A page that is not full is the last one, so the button goes off and its text changes
        // with it.
        const bool full = IsPageFull(m_roomPage, rooms.size());
        more->SetEnabled(full);
        more->SetText(MoreButtonText(full));
    }
}

// The number comes from the parsed card, and a contact without a mobile number is left out because
// there would be nothing to choose. The number is also the row's id, so two contacts that share
// one give a single row.
void CSelectUserWnd::OnPhoneResults(const std::vector<std::shared_ptr<stPhoneContactStruct>>& contacts) {
    auto* list = Find<CListUI>("SearchMobileContactList");
    IContactService* cards = m_parts.services.contacts;
    if (!list || !cards)
        return;
    if (m_phonePage == 1)
        list->RemoveAll();
    for (const std::shared_ptr<stPhoneContactStruct>& contact : contacts) {
        if (!contact)
            continue;
        const stContactCard card = cards->ParseCard(contact->detailInfo);
        const std::string number = FirstMobileNumber(card);
        if (number.empty())
            continue;
        bool listed = false;
        for (int i = 0; !listed && i < list->GetCount(); ++i)
            listed = list->GetItemAt(i)->GetUserData() == number;
        if (!listed)
            AddSourceRow(list, SelectKind::Phone, number, card.name.empty() ? contact->name : card.name,
                         GetAvatarImageAttr(nullptr, nullptr, false));
    }
    // Judged by the contacts delivered and not by the rows added, since those skipped above still
    // belong to the page.
    const bool full = IsPageFull(m_phonePage, contacts.size());
    if (CControlUI* more = Find("SearchMoreMobileContact")) {
        more->SetEnabled(full);
        more->SetText(MoreButtonText(full));
    }
    if (CControlUI* section = Find("SearchMobileContactResult")) {
        section->SetVisible(list->GetCount() > 0);
        list->SetFixedHeight(40 * list->GetCount());
        section->SetFixedHeight(list->GetFixedHeight() + 78);
    }
    // The rows are new and unticked, so those chosen earlier get their ticks here.
    CheckChosenRows("SearchMobileContactList");
}

// Sets ticks but clears none. The items are in the selection already, so the events are held back
// and the model is not involved.
void CSelectUserWnd::CheckChosenRows(const char* name) {
    auto* list = Find<CListUI>(name);
    const bool was = std::exchange(m_syncing, true);
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (m_param->IsSelected(list->GetItemAt(i)->GetUserData()))
            if (auto* option = static_cast<COptionUI*>(Sub(m_PaintManager, list->GetItemAt(i), "select")))
                option->Selected(true, false);
    m_syncing = was;
}

// Asks for the next page of the search StartSearch noted, using its text and not the one in the
// box. The counters move with the request, before a result is in.
void CSelectUserWnd::OnPagingButton(const std::string& name) {
    if (name == "searchTavloMoreBtn") {
        // The first search used page 0, so raising the counter first makes this click ask for page
        // 1. This branch stands before the check for a search service because it does not use it.
        SearchTavloMembers(m_searchText, ++m_tavloPage, kTavloPageSize);
        return;
    }
    ISearchService* search = m_parts.services.search;
    if (!search)
        return;
    if (name == "SearchMoreMobileContact") {
        search->SearchStore(StoreSearch::PhoneContacts, m_hWnd, m_searchText, ++m_phonePage);
        return;
    }
    if (name == "SearchMoreMucRoom") {
        search->SearchStore(StoreSearch::Rooms, m_hWnd, m_searchText, ++m_roomPage);
        return;
    }
    const int page = m_memberPage + 1;
    // What is left at this point are the three member buttons. One stays in the local store; the
    // other two, SearchMoreContact and ToServerSearchBtn, search the server with a pattern made
    // from the text.
    if (name == "loalNextPageBtn")
        search->SearchStore(StoreSearch::Members, m_hWnd, m_searchText, page);
    else
        search->SearchProfiles(m_hWnd, MemberSearchPattern(m_searchText), page);
    m_memberPage = page;
}
