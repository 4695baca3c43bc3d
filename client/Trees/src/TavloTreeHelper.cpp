/*
 * Keeps one tree view per school in a container: the school is the top row, its classes lie under
 * it and their members under the classes. The Apply methods walk lists of records, let each
 * record's updateFlag decide between removing a row and adding or updating it, and then fit the
 * heights. A new school row asks the live-class service for its classes and a new class row for
 * its members; what the service has stored is posted to the window as a message. No index of rows
 * is kept, so lookups walk the trees. Init comes first, as the Apply methods do nothing without a
 * container.
 */
#include "Trees/TavloTreeHelper.h"

#include <cstring>
#include <filesystem>

#include "Common/IClientCore.h"
#include "NodeClass.h"
#include "Common/MsgPayloads.h"
#include "Services/AccountService.h"
#include "Services/FileService.h"
#include "Services/LiveClassService.h"
#include "dui/ButtonUI.h"
#include "dui/ContainerUI.h"
#include "dui/DialogBuilder.h"
#include "dui/PaintManagerUI.h"

using namespace DuiLib;

namespace {

// A tree is named by this prefix and its school's id, so school "12" has the tree "treeview_12",
// while the school's row inside it is named just "12".
constexpr char kTreePrefix[] = "treeview_";
constexpr char kTreeSkin[] = "CreatTreeHelper.xml";
constexpr char kHeadTeacher[] = "班主任";

}  // namespace

void CTavloTreeHelper::Init(CContainerUI* container, CPaintManagerUI* manager,
                            const ClientServices& services) {
    m_container = container;
    m_manager = manager;
    m_services = services;
}

// An empty result is fine for the callers: SetLogo then shows the default logo.
std::string CTavloTreeHelper::LogoFile(const std::string& url) const {
    return m_services.files ? m_services.files->GetAvatarPath(url) : std::string();
}

HWND CTavloTreeHelper::Window() const { return m_manager ? m_manager->GetPaintWindow() : nullptr; }

// The list is gathered afresh from the container's children on each call, so it holds no trees
// removed earlier. Children that are not tree views are passed over.
std::vector<CTreeViewUI*> CTavloTreeHelper::Trees() const {
    std::vector<CTreeViewUI*> out;
    if (!m_container)
        return out;
    for (int i = 0; i < m_container->GetCount(); ++i)
        if (CControlUI* c = m_container->GetItemAt(i))
            if (auto* tree = static_cast<CTreeViewUI*>(c->GetInterface("TreeView")))
                out.push_back(tree);
    return out;
}

// Returns the first row that matches both class and name, so a school and a class with the same id
// are not mixed up. The class check is also what lets callers cast the result to the node type
// they asked for.
CTreeNodeUI* CTavloTreeHelper::FindNode(const std::string& name, const char* nodeClass) const {
    for (CTreeViewUI* tree : Trees())
        for (int i = 0; i < tree->GetCount(); ++i) {
            CControlUI* row = tree->GetItemAt(i);
            if (IsClass(row, nodeClass) && row->GetName() == name)
                return static_cast<CTreeNodeUI*>(row);
        }
    return nullptr;
}

CTreeViewUI* CTavloTreeHelper::FindSchoolTree(const std::string& schoolId) const {
    for (CTreeViewUI* tree : Trees())
        if (tree->GetName() == kTreePrefix + schoolId)
            return tree;
    return nullptr;
}

void CTavloTreeHelper::ApplySchools(const SchoolList* schools) {
    if (!m_container)
        return;
    // A null list clears all the trees, whereas ApplyClasses and ApplyMembers ignore one. An empty
    // list removes nothing.
    if (!schools) {
        m_container->RemoveAll();
    } else {
        for (const auto& school : *schools) {
            if (!school)
                continue;
            // A flag of -1 removes the school's whole tree, 0 and 1 both add or update it, and a
            // record with another value is skipped. Classes and members follow the same rule.
            if (school->updateFlag == -1)
                RemoveSchoolTree(school->id);
            else if (school->updateFlag == 0 || school->updateFlag == 1)
                AddOrUpdateSchool(*school);
        }
    }
    UpdateTreeHeights();
}

void CTavloTreeHelper::ApplyClasses(const ClassList* classes) {
    if (!m_container || !classes)
        return;
    for (const auto& cls : *classes) {
        if (!cls)
            continue;
        if (cls->updateFlag == -1)
            RemoveNode(cls->id, CClassNode::kClass);
        else if (cls->updateFlag == 0 || cls->updateFlag == 1)
            AddOrUpdateClass(*cls);
    }
    UpdateTreeHeights();
}

void CTavloTreeHelper::ApplyMembers(const MemberList* members, int kind) {
    if (!m_container || !members)
        return;
    for (const auto& member : *members) {
        if (!member)
            continue;
        // Removal goes by the member's row id over all the trees, so the record's class id plays
        // no part in it.
        if (member->updateFlag == -1)
            RemoveNode(member->id, CMemberNode::kClass);
        else if (member->updateFlag == 0 || member->updateFlag == 1)
            AddOrUpdateMember(*member, kind);
    }
    UpdateTreeHeights();
}

// Returns the school's row, building its tree when there is none. Only a new tree triggers the
// loading of classes; an existing row comes back untouched. The result is null without a container
// or when the skin gives no tree view.
CTavloTreeHelper::CSchoolNode* CTavloTreeHelper::GetOrCreateSchoolTree(const std::string& schoolId) {
    if (!m_container)
        return nullptr;
    if (auto* node = static_cast<CSchoolNode*>(FindNode(schoolId, CSchoolNode::kClass)))
        return node;
    CDialogBuilder builder;
    CControlUI* built = builder.Create(kTreeSkin, nullptr, nullptr, m_manager);
    auto* tree = built ? static_cast<CTreeViewUI*>(built->GetInterface("TreeView")) : nullptr;
    if (!tree) {
        // The control has not been added to the container yet, so a skin with the wrong root must
        // be deleted here.
        delete built;
        return nullptr;
    }
    tree->SetName(kTreePrefix + schoolId);
    m_container->Add(tree);
    auto* node = new CSchoolNode;
    // The row joins the tree before Init, because insertion applies the tree's own rule to the
    // folder button, and Init makes that button visible again to show the logo.
    tree->Add(node);
    node->Init(schoolId);
    node->SetName(schoolId);
    LoadClassesOfSchool(schoolId);
    return node;
}

void CTavloTreeHelper::LoadClassesOfSchool(const std::string& schoolId) {
    ILiveClassService* mgr = m_services.liveClasses;
    if (!mgr)
        return;
    // Stored classes go to the window as a message instead of being applied here. The refresh
    // below is asked for whether or not any were stored.
    if (auto stored = mgr->SyncClasses(schoolId, Window(), true))
        PostPayloadMessage<MSG_TAVLO_CLASSES_SYNCED>(Window(), std::move(stored));
    mgr->RefreshSchoolInfo(schoolId, Window());
}

void CTavloTreeHelper::LoadMembersOfClass(const std::string& classId) {
    ILiveClassService* mgr = m_services.liveClasses;
    if (!mgr)
        return;
    if (auto stored = mgr->SyncMembers(classId, Window(), true))
        PostPayloadMessage<MSG_TAVLO_MEMBERS_SYNCED>(Window(), std::move(stored));
    mgr->RefreshClassInfo(classId, Window());
}

CTavloTreeHelper::CSchoolNode* CTavloTreeHelper::AddOrUpdateSchool(const stSchool& school) {
    CSchoolNode* node = GetOrCreateSchoolTree(school.id);
    if (node)
        node->SetSchool(&school, LogoFile(school.imageurl));
    return node;
}

// Creates the school's tree if need be, so a class may arrive before its school's record. The row
// then has the default logo and no name until the school's record comes.
CTavloTreeHelper::CClassNode* CTavloTreeHelper::AddOrUpdateClass(const stClass& cls) {
    CSchoolNode* school = GetOrCreateSchoolTree(cls.schoolid);
    if (!school)
        return nullptr;
    if (auto* node = static_cast<CClassNode*>(FindNode(cls.id, CClassNode::kClass))) {
        node->SetClass(&cls);
        return node;
    }
    auto* node = new CClassNode;
    school->Add(node);
    node->SetName(cls.id);
    node->SetClass(&cls);
    // Members are asked for only when the class row is new; an update of an existing row returns
    // above without loading them again.
    LoadMembersOfClass(cls.id);
    // A class added under a closed school stays hidden, as the school's folder button is selected
    // only while its branch is open.
    node->SetVisible(school->GetFolderButton()->IsSelected());
    return node;
}

// Unlike a class, a member does not create its parent: with no row for its class the record is
// dropped and null is returned. The kind decides whether a new row gets a select box; an existing
// row keeps the one it has or lacks.
CTavloTreeHelper::CMemberNode* CTavloTreeHelper::AddOrUpdateMember(const stTavloMember& member, int kind) {
    auto* cls = static_cast<CClassNode*>(FindNode(member.classid, CClassNode::kClass));
    if (!cls)
        return nullptr;
    // On the live-class page the user's own record controls the class's manage button: it shows
    // while the role is head teacher and is hidden for another role. This runs before the search
    // below, so it applies to new and existing rows alike.
    if (kind == kLiveClassPage && m_services.account &&
        member.profileid == JidUserPart(m_services.account->OwnJid()))
        cls->GetManageButton()->SetVisible(member.role == kHeadTeacher);
    // Only this class's children are searched, so a row with the same id under another class is
    // not taken for this one.
    for (int i = 0; i < cls->GetCountChild(); ++i) {
        CTreeNodeUI* child = cls->GetChildNode(i);
        if (IsClass(child, CMemberNode::kClass) && child->GetName() == member.id) {
            static_cast<CMemberNode*>(child)->SetMember(&member, m_services.org, m_services.presence);
            return static_cast<CMemberNode*>(child);
        }
    }
    auto* node = new CMemberNode(kind);
    cls->Add(node);
    node->SetMember(&member, m_services.org, m_services.presence);
    // the tree shows folder and check boxes by its own rule on insertion: avatar and box stay
    node->SetVisibleFolderBtn(true);
    node->SetVisibleCheckBtn(node->HasSelectBox());
    node->SetVisible(cls->GetFolderButton()->IsSelected());
    return node;
}

void CTavloTreeHelper::RemoveSchoolTree(const std::string& schoolId) {
    if (CTreeViewUI* tree = FindSchoolTree(schoolId))
        m_container->Remove(tree);
}

// Takes the node out through its tree view. A node without a parent node or a tree is left alone.
void CTavloTreeHelper::Remove(CTreeNodeUI* node) {
    CTreeNodeUI* parent = node->GetParentNode();
    CTreeViewUI* tree = node->GetTreeView();
    if (!parent || !tree)
        return;
    tree->Remove(node);
    // a school keeps its logo without classes
    if (IsClass(parent, CSchoolNode::kClass))
        parent->SetVisibleFolderBtn(true);
}

void CTavloTreeHelper::RemoveNode(const std::string& name, const char* nodeClass) {
    if (CTreeNodeUI* node = FindNode(name, nodeClass))
        Remove(node);
}

void CTavloTreeHelper::UpdateSchoolLogo(const std::string& schoolId, const std::string& logoUrl) {
    auto* node = static_cast<CSchoolNode*>(FindNode(schoolId, CSchoolNode::kClass));
    if (node)
        node->SetLogo(LogoFile(logoUrl));
}

// Refreshes a row that is already there; unlike AddOrUpdateSchool it never builds a tree.
void CTavloTreeHelper::UpdateSchool(const stSchool* school) {
    if (!school)
        return;
    if (auto* node = static_cast<CSchoolNode*>(FindNode(school->id, CSchoolNode::kClass)))
        node->SetSchool(school, LogoFile(school->imageurl));
}

void CTavloTreeHelper::UpdateClass(const stClass* cls) {
    if (!cls)
        return;
    if (auto* node = static_cast<CClassNode*>(FindNode(cls->id, CClassNode::kClass)))
        node->SetClass(cls);
}

// Fits each tree to its shown rows and the container to the sum of the trees. With rows of 34, an
// open school with two closed classes takes 102 and a closed school 34, so the container gets 136.
void CTavloTreeHelper::UpdateTreeHeights() {
    if (!m_container)
        return;
    int sum = 0;
    for (CTreeViewUI* tree : Trees()) {
        tree->SetFixedHeight(ShownRowsHeight(tree));
        sum += tree->GetFixedHeight();
    }
    // DuiLib reads a fixed height of 0 as "take the free space", so an empty container is given 1
    // to stay collapsed.
    m_container->SetFixedHeight(sum == 0 ? 1 : sum);
}

// Matches by jid and does not stop at the first hit, since one person can have a row in several
// classes.
void CTavloTreeHelper::SetMemberSelected(const std::string& jid, bool checked) {
    for (CTreeViewUI* tree : Trees())
        for (int i = 0; i < tree->GetCount(); ++i) {
            CControlUI* row = tree->GetItemAt(i);
            if (IsClass(row, CMemberNode::kClass) && row->GetUserData() == jid)
                static_cast<CTreeNodeUI*>(row)->SetCheckBoxSelected(checked);
        }
}

void CTavloTreeHelper::UpdateMemberPicture(const std::string& jid, const std::string& pictureFile) {
    std::error_code ec;
    // Without an existing file the rows keep the picture they have.
    if (pictureFile.empty() || !std::filesystem::is_regular_file(pictureFile, ec))
        return;
    for (CTreeViewUI* tree : Trees())
        for (int i = 0; i < tree->GetCount(); ++i) {
            CControlUI* row = tree->GetItemAt(i);
            if (IsClass(row, CMemberNode::kClass) && row->GetUserData() == jid)
                static_cast<CMemberNode*>(row)->SetPicture("file='" + pictureFile + "'");
        }
}

void CTavloTreeHelper::RemoveMemberNodes(const std::string& jid) {
    for (CTreeViewUI* tree : Trees()) {
        // The matches are collected first, because removing a row while walking the tree would
        // shift the indexes and skip the row after it.
        std::vector<CTreeNodeUI*> matches;
        for (int i = 0; i < tree->GetCount(); ++i) {
            CControlUI* row = tree->GetItemAt(i);
            if (IsClass(row, CMemberNode::kClass) && row->GetUserData() == jid)
                matches.push_back(static_cast<CTreeNodeUI*>(row));
        }
        for (CTreeNodeUI* node : matches)
            Remove(node);
    }
}
