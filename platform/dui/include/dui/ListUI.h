// Lists: a header of columns over a scrolling body of rows. Rows are list elements (label, text
// with one text per column, or a container of any controls, often built from an item template).
// The list sends "itemselect" (wParam: new index, lParam: old index) when its selection changes;
// rows send "itemclick", "itemdbclick" and "itemactivate"; header items send "headerclick".
#pragma once

#include <climits>
#include <vector>

#include "dui/ButtonUI.h"
#include "dui/HorizontalLayoutUI.h"
#include "dui/VerticalLayoutUI.h"

namespace DuiLib {

// Orders two rows (the controls, as UINT_PTR) for SortItems: negative, zero or positive.
typedef int (*PULVCompareFunc)(UINT_PTR first, UINT_PTR second, UINT_PTR context);

constexpr int UILIST_MAX_COLUMNS = 32;

// What the rows of a list share: columns and the look of the rows.
struct TListInfoUI {
    int nColumns = 0;
    RECT rcColumn[UILIST_MAX_COLUMNS] = {};
    int nFont = -1;
    UINT uTextStyle = DT_VCENTER | DT_SINGLELINE;
    RECT rcTextPadding = {};
    DWORD dwTextColor = 0;
    DWORD dwBkColor = 0;
    DWORD dwSelectedTextColor = 0;
    DWORD dwSelectedBkColor = 0;
    DWORD dwHotTextColor = 0;
    DWORD dwHotBkColor = 0;
    DWORD dwLineColor = 0;
    bool bShowHtml = false;
};

class VTDUI_API IListOwnerUI {
public:
    virtual ~IListOwnerUI() = default;
    virtual TListInfoUI* GetListInfo() = 0;
    virtual int GetCurSel() const = 0;
    virtual bool SelectItem(int index, bool takeFocus = false) = 0;
    virtual void DoEvent(TEventUI& event) = 0;
    // Brings the rows' indexes up to date: an owner may renumber its rows once, when an index is
    // read, instead of after every insertion.
    virtual void UpdateRowIndexes() {}
};

class VTDUI_API IListItemUI {
public:
    virtual ~IListItemUI() = default;
    virtual int GetIndex() const = 0;
    virtual void SetIndex(int index) = 0;
    virtual IListOwnerUI* GetOwner() = 0;
    virtual void SetOwner(CControlUI* owner) = 0;
    virtual bool IsSelected() const = 0;
    // Marks the row; with notify the owner's selection follows (and sends "itemselect").
    virtual bool Select(bool select = true, bool notify = true) = 0;
    virtual bool IsExpanded() const = 0;
    virtual bool Expand(bool expand = true) = 0;
};

class CListHeaderUI;
class CListBodyUI;

class VTDUI_API CListUI : public CVerticalLayoutUI, public IListOwnerUI {
public:
    CListUI();

    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    UINT GetControlFlags() const override;

    CListHeaderUI* GetHeader() const { return m_pHeader; }
    CListBodyUI* GetList() const { return m_pList; }
    TListInfoUI* GetListInfo() override { return &m_ListInfo; }

    // Rows (the header and its items go to the header).
    CControlUI* GetItemAt(int index) const override;
    int GetItemIndex(CControlUI* control) const override;
    bool SetItemIndex(CControlUI* control, int newIndex) override;
    int GetCount() const override;
    bool Add(CControlUI* control) override;
    bool AddAt(CControlUI* control, int index) override;
    bool Remove(CControlUI* control, bool doNotDestroy = false) override;
    bool RemoveAt(int index, bool doNotDestroy = false) override;
    void RemoveAll() override;

    int GetCurSel() const override { return m_iCurSel; }
    void UpdateRowIndexes() override;
    // Selects the row (-1: none) without moving the focus unless takeFocus.
    bool SelectItem(int index, bool takeFocus = false) override;
    // Drops the selection without a notification, so selecting the same row again notifies.
    void resetList();
    // Reorders the rows; the selected row stays selected.
    bool SortItems(PULVCompareFunc compare, UINT_PTR context);
    // Scrolls so the row is inside the view.
    void EnsureVisible(int index);

    // Rows without a fixed height get this one (0: their own).
    int GetItemFixedHeight() const { return m_nItemHeight; }
    void SetItemFixedHeight(int height);

    SIZE GetScrollPos() const override;
    SIZE GetScrollRange() const override;
    void SetScrollPos(SIZE pos, bool notify = true) override;
    void LineUp() override;
    void LineDown() override;
    void PageUp() override;
    void PageDown() override;
    void HomeUp() override;
    void EndDown() override;
    void EnableScrollBar(bool vertical = true, bool horizontal = false) override;
    CScrollBarUI* GetVerticalScrollBar() const override;
    CScrollBarUI* GetHorizontalScrollBar() const override;

    void SetPos(RECT rc, bool needInvalidate = true) override;
    void Move(SIZE offset, bool needInvalidate = true) override;
    bool MoveChildrenLater(SIZE) override { return false; }  // its columns follow its header
    void DoEvent(TEventUI& event) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    void DoPaint(QPainter* painter, const RECT& rcPaint) override;

protected:
    // Puts rows (the rows now at from and after, in a new order) at from, keeping the selection.
    void PlaceRows(int from, const std::vector<CControlUI*>& rows);

private:
    // The columns follow the header items.
    void PlaceColumns();
    // The rows from this index on are numbered again when an index is next read.
    void Reindex(int from);
    void LayoutIfNeeded();

    CListHeaderUI* m_pHeader = nullptr;
    CListBodyUI* m_pList = nullptr;
    int m_iCurSel = -1;
    int m_iStaleFrom = INT_MAX;  // the first row whose index may be out of date
    int m_nItemHeight = 0;
    bool m_bHeaderHidden = false;
    TListInfoUI m_ListInfo;
};

// The scrolling part of a list.
class VTDUI_API CListBodyUI : public CVerticalLayoutUI {
public:
    explicit CListBodyUI(CListUI* owner);
    const char* GetClass() const override;
    void SortItems(PULVCompareFunc compare, UINT_PTR context);
    // Changes of the rows are the list's layout changes too.
    bool SetItemIndex(CControlUI* control, int newIndex) override;
    bool AddAt(CControlUI* control, int index) override;
    bool RemoveAt(int index, bool doNotDestroy = false) override;
    void RemoveAll() override;
    void DoEvent(TEventUI& event) override;
    // The rectangle the rows are seen through.
    RECT GetViewRect() const { return GetInnerRect(); }

private:
    friend class CListUI;
    // Writes rows over the items from from on (the same controls in another order).
    void PlaceItems(int from, const std::vector<CControlUI*>& rows);

    CListUI* m_pOwner;
};

// The column captions; hidden when it has no items.
class VTDUI_API CListHeaderUI : public CHorizontalLayoutUI {
public:
    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    SIZE EstimateSize(SIZE available) override;
};

// One column caption; a click sends "headerclick".
class VTDUI_API CListHeaderItemUI : public CButtonUI {
public:
    CListHeaderItemUI();
    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    bool Activate() override;
};

// A row drawn as text: the base of the label and text rows.
class VTDUI_API CListElementUI : public CLabelUI, public IListItemUI {
public:
    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    UINT GetControlFlags() const override;

    int GetIndex() const override;
    void SetIndex(int index) override { m_iIndex = index; }
    IListOwnerUI* GetOwner() override { return m_pOwner; }
    void SetOwner(CControlUI* owner) override;
    bool IsSelected() const override { return m_bSelected; }
    bool Select(bool select = true, bool notify = true) override;
    bool IsExpanded() const override { return false; }
    bool Expand(bool) override { return false; }

    bool Activate() override;
    void SetVisible(bool visible = true) override;
    void DoEvent(TEventUI& event) override;
    void PaintBkColor(QPainter* painter) override;

protected:
    DWORD CurrentTextColor() const override;

    int m_iIndex = -1;
    bool m_bSelected = false;
    UINT m_uButtonState = 0;
    IListOwnerUI* m_pOwner = nullptr;
};

// A row of one text in the list's row style.
class VTDUI_API CListLabelElementUI : public CListElementUI {
public:
    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    SIZE EstimateSize(SIZE available) override;
    void PaintText(QPainter* painter) override;
};

// A row with one text per header column.
class VTDUI_API CListTextElementUI : public CListLabelElementUI {
public:
    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    std::string GetText(int column) const;
    void SetText(int column, const std::string& text);
    using CListLabelElementUI::GetText;
    using CListLabelElementUI::SetText;
    void PaintText(QPainter* painter) override;

private:
    std::vector<std::string> m_aTexts;
};

// A row holding child controls laid out left to right.
class VTDUI_API CListContainerElementUI : public CHorizontalLayoutUI, public IListItemUI {
public:
    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    UINT GetControlFlags() const override;

    int GetIndex() const override;
    void SetIndex(int index) override { m_iIndex = index; }
    IListOwnerUI* GetOwner() override { return m_pOwner; }
    void SetOwner(CControlUI* owner) override;
    bool IsSelected() const override { return m_bSelected; }
    bool Select(bool select = true, bool notify = true) override;
    bool IsExpanded() const override { return false; }
    bool Expand(bool) override { return false; }

    bool Activate() override;
    void SetVisible(bool visible = true) override;
    void DoEvent(TEventUI& event) override;
    void PaintBkColor(QPainter* painter) override;

protected:
    int m_iIndex = -1;
    bool m_bSelected = false;
    UINT m_uButtonState = 0;
    IListOwnerUI* m_pOwner = nullptr;
};

}  // namespace DuiLib
