// A control holding child controls, with inset, child padding and optional scroll bars. The
// children belong to the container (deleted with it unless auto-destroy is off).
#pragma once

#include <utility>
#include <vector>

#include "dui/ControlUI.h"

namespace DuiLib {

class CScrollBarUI;

class VTDUI_API IContainerUI {
public:
    virtual ~IContainerUI() = default;
    virtual CControlUI* GetItemAt(int index) const = 0;
    virtual int GetItemIndex(CControlUI* control) const = 0;
    virtual bool SetItemIndex(CControlUI* control, int newIndex) = 0;
    virtual int GetCount() const = 0;
    virtual bool Add(CControlUI* control) = 0;
    virtual bool AddAt(CControlUI* control, int index) = 0;
    virtual bool Remove(CControlUI* control, bool doNotDestroy = false) = 0;
    virtual bool RemoveAt(int index, bool doNotDestroy = false) = 0;
    virtual void RemoveAll() = 0;
};

class VTDUI_API CContainerUI : public CControlUI, public IContainerUI {
public:
    CContainerUI();
    ~CContainerUI() override;

    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;

    CControlUI* GetItemAt(int index) const override;
    int GetItemIndex(CControlUI* control) const override;
    bool SetItemIndex(CControlUI* control, int newIndex) override;
    int GetCount() const override;
    bool Add(CControlUI* control) override;
    bool AddAt(CControlUI* control, int index) override;
    bool Remove(CControlUI* control, bool doNotDestroy = false) override;
    bool RemoveAt(int index, bool doNotDestroy = false) override;
    void RemoveAll() override;

    bool IsAutoDestroy() const { return m_bAutoDestroy; }
    void SetAutoDestroy(bool autoDestroy) { m_bAutoDestroy = autoDestroy; }
    bool IsDelayedDestroy() const { return m_bDelayedDestroy; }
    void SetDelayedDestroy(bool delayed) { m_bDelayedDestroy = delayed; }

    virtual RECT GetInset() const;
    virtual void SetInset(RECT inset);
    virtual int GetChildPadding() const;
    virtual void SetChildPadding(int padding);
    virtual bool IsMouseChildEnabled() const;
    virtual void SetMouseChildEnabled(bool enable = true);

    // The control of that name at any depth below this container, or null.
    CControlUI* FindSubControl(const std::string& name);
    // Grows whenever a control at any depth below this container is added, removed, moved among
    // its siblings or renamed: a caller keeping controls it looked up below knows when to look again.
    unsigned GetTreeRevision() const { return m_treeRevision; }
    // Counts such a change here and in every container above.
    void NoteTreeChange();

    void SetVisible(bool visible = true) override;
    void SetInternVisible(bool visible = true) override;
    void SetEnabled(bool enable = true) override;
    void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init = true) override;
    CControlUI* FindControl(FINDCONTROLPROC proc, void* data, UINT flags) override;
    void SetPos(RECT rc, bool needInvalidate = true) override;
    void Move(SIZE offset, bool needInvalidate = true) override;
    bool MoveChildrenLater(SIZE offset) override;
    // Moves the children by the move they have to catch up with.
    void CatchUpChildren();
    // Whether some container's children have a move to catch up with (the position of any control
    // is then read through its containers).
    static bool AnyChildrenBehind();
    void DoEvent(TEventUI& event) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    void DoPaint(QPainter* painter, const RECT& rcPaint) override;

    // Scrolling. Positions run from 0 to the range (content size less the view size).
    virtual SIZE GetScrollPos() const;
    virtual SIZE GetScrollRange() const;
    virtual void SetScrollPos(SIZE pos, bool notify = true);
    virtual void LineUp();
    virtual void LineDown();
    virtual void PageUp();
    virtual void PageDown();
    virtual void HomeUp();
    virtual void EndDown();  // also after a pending layout
    virtual void LineLeft();
    virtual void LineRight();
    virtual void PageLeft();
    virtual void PageRight();
    virtual void HomeLeft();
    virtual void EndRight();
    virtual void EnableScrollBar(bool vertical = true, bool horizontal = false);
    virtual CScrollBarUI* GetVerticalScrollBar() const;
    virtual CScrollBarUI* GetHorizontalScrollBar() const;
    int GetScrollStepSize() const { return m_nScrollStepSize; }
    void SetScrollStepSize(int size) { m_nScrollStepSize = size; }

protected:
    // Places a float child from its fixed XY, size and edge percentages.
    virtual void SetFloatPos(int index);
    // Shows, hides and sizes the scroll bars for the needed content size inside rc.
    virtual void ProcessScrollBar(RECT rc, int cxRequired, int cyRequired);
    // The rectangle inside the inset and the visible scroll bars.
    RECT GetInnerRect() const;
    // SetPos of the horizontal and vertical layouts: the children stacked along one axis, fixed
    // sizes first, the rest shared by the children without a fixed size along it (the last one
    // takes what rounding leaves); across the stack a child takes its fixed size or all there is.
    void SetStackPos(RECT rc, bool needInvalidate, bool horizontal);

    std::vector<CControlUI*> m_items;
    RECT m_rcInset;
    int m_iChildPadding = 0;
    bool m_bAutoDestroy = true;
    bool m_bDelayedDestroy = true;
    bool m_bMouseChildEnabled = true;
    bool m_bScrollToEnd = false;
    int m_nScrollStepSize = 0;
    CScrollBarUI* m_pVerticalScrollBar = nullptr;
    CScrollBarUI* m_pHorizontalScrollBar = nullptr;
    unsigned m_treeRevision = 0;
    bool m_bDestroying = false;
    SIZE m_childrenBehind{};            // the move the children have to catch up with
    bool m_bSettlingFromAbove = false;  // the children settling came into view from above
    // A long vertical stack moves through a scrolled view only the children it shows before or
    // after the move; every move adds to the shift, and a child takes what it has not yet taken
    // of it (its lag) when it is next needed.
    static constexpr size_t kLongStack = 64;  // from how many children
    SIZE m_shift{};
    bool m_bLagging = false;             // some children may lag
    std::vector<CControlUI*> m_stacked;  // a long stack's children as last laid out, top to bottom
    // Forgets the stacking order, as when the children change (until the next layout).
    void ForgetStacked() { m_stacked.clear(); }

private:
    friend class CControlUI;
    // The children behind no longer (laid out anew, or caught up); what they were behind by.
    SIZE TakeChildrenBehind();
    // What a child has still to move by to take all of the shift.
    SIZE LagOf(const CControlUI* child) const;
    // The children lag no longer (all moved or laid out).
    void NoLag();
    // Moves a child by offset and its lag; through a view, a container outside it before and after
    // only shifts its own rectangle and leaves its children behind.
    void MoveChild(CControlUI* child, SIZE offset, const RECT* view);
    // A long stack's move through the view: only the children seen before or after it move, the
    // others lag. False when the stack is short, or not laid out since its children changed.
    bool MoveStackedThrough(SIZE offset, const RECT& view, bool* unsettledInView);
    // The range of the stacked children whose rectangles, moved back by back, meet the rows of rc.
    std::pair<size_t, size_t> StackedMeeting(const RECT& rc, LONG back) const;
    // Makes the rectangle of a control and of the containers above it as they stand, where a
    // container above has its children behind or lagging; true when it moved one.
    static bool CatchUpAbove(const CControlUI* control);
    // Moves a lagging child by its lag, with all below it; true when it lagged.
    bool CatchUpChild(CControlUI* child);
    static bool AnyChildrenLagging();
};

// The container interface of a control; null for a null control or one that holds none.
VTDUI_API CContainerUI* ContainerOf(CControlUI* control);
// The control of that name at any depth below a container; null when missing or not a container.
VTDUI_API CControlUI* SubControlOf(CControlUI* parent, const std::string& name);

}  // namespace DuiLib
