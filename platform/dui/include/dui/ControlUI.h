// The base of every windowless control: geometry, look, state, attributes, events and painting.
// Controls live on the UI thread and belong to their parent container (or to the paint manager for
// the root); a control is deleted by whoever owns it, never by itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "dui/ControlTexts.h"
#include "dui/DuiString.h"
#include "dui/UIDefine.h"

class QPainter;

namespace DuiLib {

class CControlUI;
typedef CControlUI* (*FINDCONTROLPROC)(CControlUI*, void*);

class VTDUI_API CControlUI {
public:
    CControlUI();
    virtual ~CControlUI();
    CControlUI(const CControlUI&) = delete;
    CControlUI& operator=(const CControlUI&) = delete;

    // Controls come from the control heap (dui/ControlHeap.h).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    virtual std::string GetName() const;
    virtual void SetName(const std::string& name);
    // The class text ("ControlUI", "ButtonUI", ...).
    virtual const char* GetClass() const;
    // This control seen as the named interface ("Control", "Container", "Button", ...) or null.
    virtual void* GetInterface(const std::string& name);
    virtual UINT GetControlFlags() const;

    virtual bool Activate();
    virtual CPaintManagerUI* GetManager() const;
    virtual void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init = true);
    virtual CControlUI* GetParent() const;

    virtual std::string GetText() const;
    virtual void SetText(const std::string& text);

    // Look.
    DWORD GetBkColor() const { return m_dwBackColor; }
    void SetBkColor(DWORD color);
    DWORD GetBkColor2() const { return m_dwBackColor2; }
    void SetBkColor2(DWORD color);  // second colour of a vertical gradient
    std::string GetBkImage() const { return m_texts.Get(CControlTexts::kBkImage); }
    void SetBkImage(const std::string& image);
    std::string GetForeImage() const { return m_texts.Get(CControlTexts::kForeImage); }
    void SetForeImage(const std::string& image);
    DWORD GetBorderColor() const { return m_dwBorderColor; }
    void SetBorderColor(DWORD color);
    DWORD GetFocusBorderColor() const { return m_dwFocusBorderColor; }
    void SetFocusBorderColor(DWORD color);
    int GetBorderSize() const { return m_nBorderSize; }
    void SetBorderSize(int size);
    void SetBorderSize(RECT sizes);  // per side
    SIZE GetBorderRound() const { return m_cxyBorderRound; }
    void SetBorderRound(SIZE round);
    // Draws an image attribute text ("file='' source='' dest='' corner='' fade='' mask=''") over
    // the control's rectangle; modify overrides some of its parts.
    bool DrawImage(QPainter* painter, const std::string& image, const std::string& modify = "");

    // Geometry, in the window's client coordinates.
    virtual const RECT& GetPos() const;
    virtual void SetPos(RECT rc, bool needInvalidate = true);
    virtual void Move(SIZE offset, bool needInvalidate = true);
    // Moves the control's own rectangle and leaves its children to follow when one of them is next
    // laid out, drawn, hit or looked at: what a scroll does with rows outside the view. False when
    // the control moves whole only (Move).
    virtual bool MoveChildrenLater(SIZE offset);
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    virtual int GetX() const;
    virtual int GetY() const;
    virtual RECT GetPadding() const;
    virtual void SetPadding(RECT padding);
    virtual SIZE GetFixedXY() const;  // offset of a float control inside its parent
    virtual void SetFixedXY(SIZE xy);
    virtual TPercentInfo GetFloatPercent() const;
    virtual void SetFloatPercent(TPercentInfo percent);
    virtual int GetFixedWidth() const;  // 0: takes what the layout gives
    virtual void SetFixedWidth(int cx);
    virtual int GetFixedHeight() const;
    virtual void SetFixedHeight(int cy);
    // A fixed height that is an estimate until the control first comes into the view of the
    // vertical stack holding it: `settle` then sets the real one (a long list measures the rows it
    // shows, the others when they are scrolled to). Settled once; null drops a waiting one.
    void SetHeightToSettle(std::function<void()> settle);
    bool IsHeightUnsettled() const { return m_bHeightUnsettled; }
    // Runs the waiting measure, if any (the stack calling it places the control at its new height).
    void SettleHeight();
    virtual int GetMinWidth() const;
    virtual void SetMinWidth(int cx);
    virtual int GetMaxWidth() const;
    virtual void SetMaxWidth(int cx);
    virtual int GetMinHeight() const;
    virtual void SetMinHeight(int cy);
    virtual int GetMaxHeight() const;
    virtual void SetMaxHeight(int cy);

    virtual std::string GetToolTip() const;
    virtual void SetToolTip(const std::string& text);
    virtual bool IsContextMenuUsed() const;
    virtual void SetContextMenuUsed(bool used);  // right button sends "menu"

    virtual std::string GetUserData() const;
    virtual void SetUserData(const std::string& text);
    virtual UINT_PTR GetTag() const;
    virtual void SetTag(UINT_PTR tag);

    // Visible means shown by itself and by every parent (internal visibility).
    virtual bool IsVisible() const;
    virtual void SetVisible(bool visible = true);
    virtual void SetInternVisible(bool visible = true);
    virtual bool IsEnabled() const;
    virtual void SetEnabled(bool enable = true);
    virtual bool IsMouseEnabled() const;
    virtual void SetMouseEnabled(bool enable = true);
    virtual bool IsKeyboardEnabled() const;
    virtual void SetKeyboardEnabled(bool enable = true);
    virtual bool IsFocused() const;
    virtual void SetFocus();
    virtual bool IsFloat() const;
    virtual void SetFloat(bool isFloat = true);

    virtual CControlUI* FindControl(FINDCONTROLPROC proc, void* data, UINT flags);

    void Invalidate();
    bool IsUpdateNeeded() const;
    void NeedUpdate();
    void NeedParentUpdate();

    virtual void Init();
    virtual void DoInit();

    // Sends the event to DoEvent; the base DoEvent hands unhandled events to the parent.
    virtual void Event(TEventUI& event);
    virtual void DoEvent(TEventUI& event);

    virtual void SetAttribute(const std::string& name, const std::string& value);
    CControlUI* ApplyAttributeList(const std::string& list);

    // Size this control wants; 0 in a direction means "stretch".
    virtual SIZE EstimateSize(SIZE available);

    virtual void DoPaint(QPainter* painter, const RECT& rcPaint);
    virtual void PaintBkColor(QPainter* painter);
    virtual void PaintBkImage(QPainter* painter);
    virtual void PaintStatusImage(QPainter* painter);
    virtual void PaintText(QPainter* painter);
    virtual void PaintBorder(QPainter* painter);

protected:
    CPaintManagerUI* m_pManager = nullptr;
    CControlUI* m_pParent = nullptr;
    std::string m_sName;
    bool m_bUpdateNeeded = true;
    bool m_bMenuUsed = false;
    bool m_bHeightUnsettled = false;  // its measure waits in a table beside the controls
    uint32_t m_nameSlot = 0;          // where its manager lists it under its name (NamedControls)
    friend class NamedControls;
    RECT m_rcItem;
    RECT m_rcPadding;
    SIZE m_cXY;
    SIZE m_cxyFixed;
    SIZE m_cxyMin;
    SIZE m_cxyMax;
    bool m_bVisible = true;
    bool m_bInternVisible = true;
    bool m_bEnabled = true;
    bool m_bMouseEnabled = true;
    bool m_bKeyboardEnabled = true;
    bool m_bFocused = false;
    bool m_bFloat = false;
    TPercentInfo m_piFloatPercent;
    bool m_bSetPos = false;          // guards against layout recursion
    bool m_bChildrenBehind = false;  // the children have a move to catch up with (containers)
    SIZE m_shiftSeen{};              // how much of its parent's shift its rectangle has taken
    static SIZE& ShiftSeenOf(CControlUI* control) { return control->m_shiftSeen; }
    static const SIZE& ShiftSeenOf(const CControlUI* control) { return control->m_shiftSeen; }
    // The rectangle as it stands, without the children of containers above catching up.
    static const RECT& PosOf(const CControlUI* control) { return control->m_rcItem; }
    bool m_bContainer = false;  // a CContainerUI
    static bool IsContainer(const CControlUI* control) { return control->m_bContainer; }

    std::string m_sText;
    CControlTexts m_texts;
    UINT_PTR m_pTag = 0;

    DWORD m_dwBackColor = 0;
    DWORD m_dwBackColor2 = 0;
    DWORD m_dwBorderColor = 0;
    DWORD m_dwFocusBorderColor = 0;
    int m_nBorderSize = 0;
    RECT m_rcBorderSize;  // per-side sizes when set
    bool m_bSideBorders = false;
    SIZE m_cxyBorderRound;
    RECT m_rcPaint;
};

}  // namespace DuiLib
