// Trees kept as one flat list of rows: a node is a list row with an indent (the dotted-line
// width per level), an expand check box, a selection check box and an item button with a text
// postfix. Children follow their parent in the list and are shown only while every ancestor is
// expanded. Expanding or collapsing sends "treenodeexpanded" (wParam: 1 expanded, 0 collapsed).
#pragma once

#include <vector>

#include "dui/ListUI.h"
#include "dui/OptionUI.h"

namespace DuiLib {

class CTreeViewUI;

class VTDUI_API CTreeNodeUI : public CListContainerElementUI {
public:
    explicit CTreeNodeUI(CTreeNodeUI* parent = nullptr);
    // Frees the children it holds while it is not in a tree (in a tree the list owns every row).
    ~CTreeNodeUI() override;

    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    // A node added to a node becomes its child; other controls go into the row.
    bool Add(CControlUI* control) override;
    // Makes node a child at childIndex (-1: last), in the tree or not.
    bool AddChildAt(CTreeNodeUI* node, int childIndex);
    // Takes a child node (with its branch) out, and frees it unless doNotDestroy.
    bool RemoveChildNode(CTreeNodeUI* child, bool doNotDestroy = false);

    bool IsExpanded() const override { return m_bExpanded; }
    bool Expand(bool expand = true) override;

    CTreeNodeUI* GetParentNode() const { return m_pParentNode; }
    CTreeViewUI* GetTreeView() const { return m_pTreeView; }
    int GetCountChild() const { return int(m_children.size()); }
    CTreeNodeUI* GetChildNode(int index) const;
    int GetChildIndex(CTreeNodeUI* child) const;
    bool IsHasChild() const { return !m_children.empty(); }
    int GetTreeLevel() const;
    // The node and everything below it, in list order.
    std::vector<CTreeNodeUI*> GetBranch();
    // Shown: every ancestor is expanded.
    bool IsBranchShown() const;

    void SetItemText(const std::string& text);
    std::string GetItemText() const;
    void SetTextPostfix(const std::string& postfix);
    std::string GetTextPostfix() const { return m_sPostfix; }
    void SetVisibleFolderBtn(bool visible);
    void SetVisibleCheckBtn(bool visible);
    bool IsCheckBoxSelected() const;
    void SetCheckBoxSelected(bool selected);  // no propagation
    void SetDottedLineWidth(int width);
    // A node with fixed buttons shows its folder and check buttons as it set them: the tree's
    // settings and the coming and going of its children leave them alone.
    void SetButtonsFixed(bool fixed) { m_bButtonsFixed = fixed; }
    bool IsButtonsFixed() const { return m_bButtonsFixed; }

    CControlUI* GetDottedLine() const { return m_pDottedLine; }
    CCheckBoxUI* GetFolderButton() const { return m_pFolderButton; }
    CCheckBoxUI* GetCheckBox() const { return m_pCheckBox; }
    COptionUI* GetItemButton() const { return m_pItemButton; }

private:
    friend class CTreeViewUI;
    void UpdateIndent();
    void UpdateButtonText();

    CTreeNodeUI* m_pParentNode = nullptr;
    CTreeViewUI* m_pTreeView = nullptr;
    std::vector<CTreeNodeUI*> m_children;
    bool m_bExpanded = true;
    bool m_bButtonsFixed = false;
    int m_nDottedLineWidth = 16;
    std::string m_sItemText;
    std::string m_sPostfix;
    CControlUI* m_pDottedLine = nullptr;
    CCheckBoxUI* m_pFolderButton = nullptr;
    CCheckBoxUI* m_pCheckBox = nullptr;
    COptionUI* m_pItemButton = nullptr;
};

class VTDUI_API CTreeViewUI : public CListUI {
public:
    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;

    // A node (with its branch) at the top level; other controls as list rows.
    bool Add(CControlUI* control) override;
    bool AddAt(CControlUI* control, int index) override;
    bool Remove(CControlUI* control, bool doNotDestroy = false) override;
    bool RemoveAt(int index, bool doNotDestroy = false) override;
    void RemoveAll() override;

    // Inserts node (with its children) under parent (null: top level) at a child index (-1: last).
    bool InsertNode(CTreeNodeUI* node, CTreeNodeUI* parent, int childIndex = -1);
    // Moves node and its branch under another parent; false when that would put it below itself.
    // A move among its siblings keeps the selection.
    bool MoveNode(CTreeNodeUI* node, CTreeNodeUI* newParent, int childIndex = -1);
    // Puts the children of parent (null: the top level) named in order first, in that order, and
    // the others after them as they stood, each with its branch, in one pass; the selection stays.
    // The same as moving each in turn to the next place. False, with nothing changed, when order
    // names a node that is not such a child, or one twice, or the top level holds other rows.
    bool SetChildOrder(CTreeNodeUI* parent, const std::vector<CTreeNodeUI*>& order);
    int GetRootCount() const { return int(m_roots.size()); }
    CTreeNodeUI* GetRootNode(int index) const;

    bool SetItemExpand(bool expand, CTreeNodeUI* node);
    // Checks or clears the branch, then lets OnCheckChanged fix the ancestors.
    void SetItemCheckBox(bool selected, CTreeNodeUI* node);
    // Called after a node's check box changed through SetItemCheckBox (or a click): by default a
    // parent becomes checked when all its children are, and clear otherwise.
    virtual void OnCheckChanged(CTreeNodeUI* node);

    // These apply to the nodes already in the tree and to those inserted later.
    void SetVisibleFolderBtn(bool visible);
    void SetVisibleCheckBtn(bool visible);
    void SetDottedLineWidth(int width);
    void SetAttribute(const std::string& name, const std::string& value) override;

private:
    friend class CTreeNodeUI;
    int FlatIndexFor(CTreeNodeUI* parent, int childIndex) const;
    void AttachBranch(CTreeNodeUI* node, int flatIndex);
    void Detach(CTreeNodeUI* node);
    void UpdateVisibility(CTreeNodeUI* node);
    bool MoveAmongSiblings(CTreeNodeUI* node, int childIndex);

    std::vector<CTreeNodeUI*> m_roots;
    bool m_bVisibleFolderBtn = true;
    bool m_bVisibleCheckBtn = false;
    int m_nDottedLineWidth = 16;
};

}  // namespace DuiLib
