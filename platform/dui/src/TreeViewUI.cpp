#include "dui/TreeViewUI.h"

#include <string_view>

#include <algorithm>
#include <unordered_set>

#include "UIUtil.h"
#include "dui/DialogBuilder.h"
#include "dui/PaintManagerUI.h"

namespace DuiLib {

using namespace detail;

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    CDialogBuilder::RegisterControl("TreeView", []() -> CControlUI* { return new CTreeViewUI; });
    CDialogBuilder::RegisterControl("TreeNode", []() -> CControlUI* { return new CTreeNodeUI; });
    return true;
}();

// The expand box: checked while the node is expanded.
class FolderButton : public CCheckBoxUI {
public:
    explicit FolderButton(CTreeNodeUI* node) : node_(node) {}
    void Selected(bool selected, bool triggerEvent = true) override {
        COptionUI::Selected(selected, triggerEvent);
        if (triggerEvent && node_->IsExpanded() != selected)
            node_->Expand(selected);
    }

private:
    CTreeNodeUI* node_;
};

// The selection box: a change by the user goes through the tree's propagation.
class CheckButton : public CCheckBoxUI {
public:
    explicit CheckButton(CTreeNodeUI* node) : node_(node) {}
    void Selected(bool selected, bool triggerEvent = true) override {
        COptionUI::Selected(selected, triggerEvent);
        if (triggerEvent && node_->GetTreeView())
            node_->GetTreeView()->SetItemCheckBox(selected, node_);
    }

private:
    CTreeNodeUI* node_;
};

// The last row of a node's branch.
CTreeNodeUI* LastOfBranch(CTreeNodeUI* node) {
    while (node->GetCountChild() > 0)
        node = node->GetChildNode(node->GetCountChild() - 1);
    return node;
}

}  // namespace

// ---- CTreeNodeUI ----

CTreeNodeUI::CTreeNodeUI(CTreeNodeUI* parent) {
    SetFixedHeight(22);
    m_pDottedLine = new CControlUI;
    m_pDottedLine->SetVisible(false);
    m_pFolderButton = new FolderButton(this);
    m_pFolderButton->SetFixedWidth(16);
    m_pFolderButton->SetVisible(false);
    m_pFolderButton->Selected(true, false);
    m_pCheckBox = new CheckButton(this);
    m_pCheckBox->SetFixedWidth(16);
    m_pCheckBox->SetVisible(false);
    m_pItemButton = new COptionUI;
    m_pItemButton->SetMouseEnabled(false);  // clicks on the text select the row
    CListContainerElementUI::Add(m_pDottedLine);
    CListContainerElementUI::Add(m_pFolderButton);
    CListContainerElementUI::Add(m_pCheckBox);
    CListContainerElementUI::Add(m_pItemButton);
    if (parent)
        parent->Add(this);
}

const char* CTreeNodeUI::GetClass() const { return "TreeNodeUI"; }

void* CTreeNodeUI::GetInterface(const std::string& name) {
    if (name == "TreeNode")
        return static_cast<CTreeNodeUI*>(this);
    return CListContainerElementUI::GetInterface(name);
}

bool CTreeNodeUI::Add(CControlUI* control) {
    auto* node = control ? static_cast<CTreeNodeUI*>(control->GetInterface("TreeNode")) : nullptr;
    if (!node)
        return CListContainerElementUI::Add(control);
    if (node == this || node->m_pParentNode)
        return false;
    return AddChildAt(node, -1);
}

bool CTreeNodeUI::AddChildAt(CTreeNodeUI* node, int childIndex) {
    if (!node || node == this || node->m_pParentNode)
        return false;
    if (m_pTreeView)
        return m_pTreeView->InsertNode(node, this, childIndex);
    node->m_pParentNode = this;
    const int n = int(m_children.size());
    m_children.insert(m_children.begin() + (childIndex < 0 || childIndex > n ? n : childIndex), node);
    if (!m_bButtonsFixed)
        m_pFolderButton->SetVisible(true);
    return true;
}

bool CTreeNodeUI::RemoveChildNode(CTreeNodeUI* child, bool doNotDestroy) {
    if (!child || child->m_pParentNode != this)
        return false;
    if (m_pTreeView)
        return m_pTreeView->Remove(child, doNotDestroy);
    m_children.erase(std::find(m_children.begin(), m_children.end(), child));
    child->m_pParentNode = nullptr;
    if (!m_bButtonsFixed && m_children.empty())
        m_pFolderButton->SetVisible(false);
    if (!doNotDestroy)
        delete child;
    return true;
}

CTreeNodeUI* CTreeNodeUI::GetChildNode(int index) const {
    return index >= 0 && index < int(m_children.size()) ? m_children[size_t(index)] : nullptr;
}

int CTreeNodeUI::GetChildIndex(CTreeNodeUI* child) const {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    return it == m_children.end() ? -1 : int(it - m_children.begin());
}

int CTreeNodeUI::GetTreeLevel() const {
    int level = 0;
    for (CTreeNodeUI* p = m_pParentNode; p; p = p->m_pParentNode)
        ++level;
    return level;
}

std::vector<CTreeNodeUI*> CTreeNodeUI::GetBranch() {
    std::vector<CTreeNodeUI*> out{this};
    for (CTreeNodeUI* c : m_children) {
        auto sub = c->GetBranch();
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

bool CTreeNodeUI::IsBranchShown() const {
    for (CTreeNodeUI* p = m_pParentNode; p; p = p->m_pParentNode)
        if (!p->m_bExpanded)
            return false;
    return true;
}

bool CTreeNodeUI::Expand(bool expand) {
    if (m_bExpanded == expand)
        return true;
    m_bExpanded = expand;
    m_pFolderButton->Selected(expand, false);
    if (m_pTreeView)
        m_pTreeView->UpdateVisibility(this);
    if (m_pManager)
        m_pManager->SendNotify(this, DUI_MSGTYPE_TREENODEEXPANDED, WPARAM(expand ? 1 : 0));
    return true;
}

void CTreeNodeUI::SetItemText(const std::string& text) {
    m_sItemText = text;
    UpdateButtonText();
}

std::string CTreeNodeUI::GetItemText() const { return m_sItemText; }

void CTreeNodeUI::SetTextPostfix(const std::string& postfix) {
    m_sPostfix = postfix;
    UpdateButtonText();
}

void CTreeNodeUI::UpdateButtonText() { m_pItemButton->SetText(m_sItemText + m_sPostfix); }

void CTreeNodeUI::SetVisibleFolderBtn(bool visible) {
    if (!m_bButtonsFixed)
        m_pFolderButton->SetVisible(visible);
}
void CTreeNodeUI::SetVisibleCheckBtn(bool visible) {
    if (!m_bButtonsFixed)
        m_pCheckBox->SetVisible(visible);
}
bool CTreeNodeUI::IsCheckBoxSelected() const { return m_pCheckBox->IsSelected(); }
void CTreeNodeUI::SetCheckBoxSelected(bool selected) { m_pCheckBox->Selected(selected, false); }

void CTreeNodeUI::SetDottedLineWidth(int width) {
    m_nDottedLineWidth = std::max(0, width);
    UpdateIndent();
}

void CTreeNodeUI::UpdateIndent() {
    int indent = GetTreeLevel() * m_nDottedLineWidth;
    m_pDottedLine->SetFixedWidth(std::max(1, indent));
    m_pDottedLine->SetVisible(indent > 0);
}

void CTreeNodeUI::DoEvent(TEventUI& event) {
    CListContainerElementUI::DoEvent(event);
    if (event.Type == UIEVENT_DBLCLICK && IsEnabled() && IsHasChild())
        Expand(!m_bExpanded);
}

void CTreeNodeUI::SetAttribute(const std::string& name, const std::string& value) {
    const std::string_view n = name;  // compared by length first
    if (n == "text" || n == "itemtext")
        SetItemText(value);
    else if (n == "textpostfix" || n == "postfix")
        SetTextPostfix(value);
    else if (n == "itemattr")
        m_pItemButton->ApplyAttributeList(value);
    else if (n == "folderattr")
        m_pFolderButton->ApplyAttributeList(value);
    else if (n == "checkboxattr")
        m_pCheckBox->ApplyAttributeList(value);
    else if (n == "expand" || n == "isexpand")
        Expand(ParseBool(value));
    else if (n == "checkboxselected")
        SetCheckBoxSelected(ParseBool(value));
    else if (n == "visiblefolderbtn")
        SetVisibleFolderBtn(ParseBool(value));
    else if (n == "visiblecheckbtn")
        SetVisibleCheckBtn(ParseBool(value));
    else if (n == "dottedlinewidth")
        SetDottedLineWidth(ParseInt(value));
    else
        CListContainerElementUI::SetAttribute(name, value);
}

// ---- CTreeViewUI ----

const char* CTreeViewUI::GetClass() const { return "TreeViewUI"; }

void* CTreeViewUI::GetInterface(const std::string& name) {
    if (name == "TreeView")
        return static_cast<CTreeViewUI*>(this);
    return CListUI::GetInterface(name);
}

CTreeNodeUI* CTreeViewUI::GetRootNode(int index) const {
    return index >= 0 && index < int(m_roots.size()) ? m_roots[size_t(index)] : nullptr;
}

bool CTreeViewUI::Add(CControlUI* control) {
    auto* node = control ? static_cast<CTreeNodeUI*>(control->GetInterface("TreeNode")) : nullptr;
    if (!node)
        return CListUI::Add(control);
    return InsertNode(node, nullptr);
}

bool CTreeViewUI::AddAt(CControlUI* control, int index) {
    auto* node = control ? static_cast<CTreeNodeUI*>(control->GetInterface("TreeNode")) : nullptr;
    if (!node)
        return CListUI::AddAt(control, index);
    // A top-level node goes before the top-level node at or after that row.
    int child = int(m_roots.size());
    for (int i = 0; i < int(m_roots.size()); ++i)
        if (GetItemIndex(m_roots[size_t(i)]) >= index) {
            child = i;
            break;
        }
    return InsertNode(node, nullptr, child);
}

int CTreeViewUI::FlatIndexFor(CTreeNodeUI* parent, int childIndex) const {
    const auto& siblings = parent ? parent->m_children : m_roots;
    int n = int(siblings.size());
    int k = childIndex < 0 || childIndex > n ? n : childIndex;
    if (k < n)
        return GetItemIndex(siblings[size_t(k)]);
    if (k == 0)
        return parent ? GetItemIndex(parent) + 1 : GetCount();
    return GetItemIndex(LastOfBranch(siblings[size_t(k - 1)])) + 1;
}

bool CTreeViewUI::InsertNode(CTreeNodeUI* node, CTreeNodeUI* parent, int childIndex) {
    if (!node || node->m_pTreeView || (parent && parent->m_pTreeView != this))
        return false;
    if (node->m_pParentNode && node->m_pParentNode != parent)
        return false;
    int flat = FlatIndexFor(parent, childIndex);
    auto& siblings = parent ? parent->m_children : m_roots;
    int k = childIndex < 0 || childIndex > int(siblings.size()) ? int(siblings.size()) : childIndex;
    if (parent && node->m_pParentNode == parent)  // a child from before the parent joined the tree
        siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
    siblings.insert(siblings.begin() + std::min<int>(k, int(siblings.size())), node);
    node->m_pParentNode = parent;
    if (parent && m_bVisibleFolderBtn)
        parent->SetVisibleFolderBtn(true);
    AttachBranch(node, flat);
    return true;
}

void CTreeViewUI::AttachBranch(CTreeNodeUI* node, int flatIndex) {
    for (CTreeNodeUI* n : node->GetBranch()) {
        n->m_pTreeView = this;
        n->m_nDottedLineWidth = m_nDottedLineWidth;
        n->SetVisibleFolderBtn(m_bVisibleFolderBtn && n->IsHasChild());
        n->SetVisibleCheckBtn(m_bVisibleCheckBtn);
        CListUI::AddAt(n, flatIndex++);
        n->UpdateIndent();
        n->SetVisible(n->IsBranchShown());
    }
}

void CTreeViewUI::Detach(CTreeNodeUI* node) {
    auto& siblings = node->m_pParentNode ? node->m_pParentNode->m_children : m_roots;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
    if (node->m_pParentNode && !node->m_pParentNode->IsHasChild())
        node->m_pParentNode->SetVisibleFolderBtn(false);
    // The branch's rows stand together: taken out from the last, each at its place.
    const std::vector<CTreeNodeUI*> branch = node->GetBranch();
    const int from = GetItemIndex(node);
    for (size_t i = branch.size(); i-- > 0;) {
        CTreeNodeUI* n = branch[i];
        if (n->IsSelected())
            resetList();
        const int at = GetItemAt(from + int(i)) == n ? from + int(i) : GetItemIndex(n);
        CListUI::RemoveAt(at, true);
        n->m_pTreeView = nullptr;
        // Out of the window until inserted again (it may outlive the list in a delayed cleanup).
        n->SetManager(nullptr, nullptr, false);
    }
    node->m_pParentNode = nullptr;
}

bool CTreeViewUI::MoveNode(CTreeNodeUI* node, CTreeNodeUI* newParent, int childIndex) {
    if (!node || node->m_pTreeView != this || (newParent && newParent->m_pTreeView != this))
        return false;
    for (CTreeNodeUI* p = newParent; p; p = p->m_pParentNode)
        if (p == node)
            return false;
    if (node->m_pParentNode == newParent)
        return MoveAmongSiblings(node, childIndex);
    Detach(node);
    return InsertNode(node, newParent, childIndex);
}

bool CTreeViewUI::MoveAmongSiblings(CTreeNodeUI* node, int childIndex) {
    auto& siblings = node->m_pParentNode ? node->m_pParentNode->m_children : m_roots;
    const int n = int(siblings.size());
    const int old = int(std::find(siblings.begin(), siblings.end(), node) - siblings.begin());
    const int k = childIndex < 0 || childIndex >= n ? n - 1 : childIndex;
    if (k == old)
        return true;
    siblings.erase(siblings.begin() + old);
    siblings.insert(siblings.begin() + k, node);
    // The rows of the branch go, in order, to where the branch starts once it is in place.
    const std::vector<CTreeNodeUI*> branch = node->GetBranch();
    const int rows = int(branch.size());
    const int from = GetItemIndex(node);
    int to = k + 1 < n ? GetItemIndex(siblings[size_t(k + 1)])
                       : GetItemIndex(LastOfBranch(siblings[size_t(k - 1)])) + 1;
    if (to > from)
        to -= rows;
    if (to < from)
        for (int i = 0; i < rows; ++i)
            CListUI::SetItemIndex(branch[size_t(i)], to + i);
    else
        for (int i = rows; i-- > 0;)
            CListUI::SetItemIndex(branch[size_t(i)], to + i);
    return true;
}

bool CTreeViewUI::SetChildOrder(CTreeNodeUI* parent, const std::vector<CTreeNodeUI*>& order) {
    if (parent && parent->m_pTreeView != this)
        return false;
    auto& siblings = parent ? parent->m_children : m_roots;
    std::unordered_set<CTreeNodeUI*> named;
    for (CTreeNodeUI* n : order)
        if (!n || n->m_pTreeView != this || n->m_pParentNode != parent || !named.insert(n).second)
            return false;
    std::vector<CTreeNodeUI*> next = order;
    for (CTreeNodeUI* n : siblings)
        if (!named.count(n))
            next.push_back(n);
    if (next.size() != siblings.size())
        return false;
    if (next == siblings)
        return true;
    std::vector<CControlUI*> rows;
    for (CTreeNodeUI* n : next) {
        const std::vector<CTreeNodeUI*> branch = n->GetBranch();
        rows.insert(rows.end(), branch.begin(), branch.end());
    }
    // The children's branches are the rows from the first child to the last one's last row.
    const int from = GetItemIndex(siblings.front());
    if (from < 0 || GetItemIndex(LastOfBranch(siblings.back())) + 1 - from != int(rows.size()))
        return false;
    siblings = std::move(next);
    PlaceRows(from, rows);
    return true;
}

bool CTreeViewUI::Remove(CControlUI* control, bool doNotDestroy) {
    auto* node = control ? static_cast<CTreeNodeUI*>(control->GetInterface("TreeNode")) : nullptr;
    if (!node || node->m_pTreeView != this)
        return CListUI::Remove(control, doNotDestroy);
    Detach(node);
    if (!doNotDestroy) {
        // Later when inside an event (the node may be the sender); the node frees its children.
        if (m_pManager)
            m_pManager->AddDelayedCleanup(node);
        else
            delete node;
    }
    return true;
}

bool CTreeViewUI::RemoveAt(int index, bool doNotDestroy) {
    CControlUI* c = GetItemAt(index);
    return c ? Remove(c, doNotDestroy) : false;
}

void CTreeViewUI::RemoveAll() {
    m_roots.clear();
    CListUI::RemoveAll();
}

bool CTreeViewUI::SetItemExpand(bool expand, CTreeNodeUI* node) {
    return node && node->m_pTreeView == this && node->Expand(expand);
}

void CTreeViewUI::UpdateVisibility(CTreeNodeUI* node) {
    for (CTreeNodeUI* n : node->GetBranch())
        if (n != node)
            n->SetVisible(n->IsBranchShown() && node->IsVisible());
    NeedUpdate();
}

void CTreeViewUI::SetItemCheckBox(bool selected, CTreeNodeUI* node) {
    if (!node)
        return;
    for (CTreeNodeUI* n : node->GetBranch())
        n->SetCheckBoxSelected(selected);
    OnCheckChanged(node);
}

void CTreeViewUI::OnCheckChanged(CTreeNodeUI* node) {
    for (CTreeNodeUI* p = node->GetParentNode(); p; p = p->GetParentNode()) {
        bool all = true;
        for (int i = 0; i < p->GetCountChild(); ++i)
            all = all && p->GetChildNode(i)->IsCheckBoxSelected();
        p->SetCheckBoxSelected(all);
    }
}

namespace {
template <class F>
void ForEachNode(CTreeViewUI* tree, const F& f) {
    for (int i = 0; i < tree->GetCount(); ++i)
        if (auto* n = static_cast<CTreeNodeUI*>(tree->GetItemAt(i)->GetInterface("TreeNode")))
            f(n);
}
}  // namespace

void CTreeViewUI::SetVisibleFolderBtn(bool visible) {
    m_bVisibleFolderBtn = visible;
    ForEachNode(this, [&](CTreeNodeUI* n) { n->SetVisibleFolderBtn(visible && n->IsHasChild()); });
}

void CTreeViewUI::SetVisibleCheckBtn(bool visible) {
    m_bVisibleCheckBtn = visible;
    ForEachNode(this, [&](CTreeNodeUI* n) { n->SetVisibleCheckBtn(visible); });
}

void CTreeViewUI::SetDottedLineWidth(int width) {
    m_nDottedLineWidth = std::max(0, width);
    ForEachNode(this, [&](CTreeNodeUI* n) { n->SetDottedLineWidth(m_nDottedLineWidth); });
}

void CTreeViewUI::SetAttribute(const std::string& name, const std::string& value) {
    const std::string_view n = name;  // compared by length first
    if (n == "visiblefolderbtn")
        SetVisibleFolderBtn(ParseBool(value));
    else if (n == "visiblecheckbtn")
        SetVisibleCheckBtn(ParseBool(value));
    else if (n == "dottedlinewidth")
        SetDottedLineWidth(ParseInt(value));
    else
        CListUI::SetAttribute(name, value);
}

CTreeNodeUI::~CTreeNodeUI() {
    if (!m_pTreeView)
        for (CTreeNodeUI* c : m_children)
            delete c;
}

}  // namespace DuiLib
