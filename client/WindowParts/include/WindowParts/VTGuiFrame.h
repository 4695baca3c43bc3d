// The generic skinned frame of the client's small windows: loads a skin (with the default-skin flag
// "skin\VTGuiFrame.xml", whose "ChildWindow" container then receives the content fragment), turns
// notifications into one hook per type, runs tasks posted with MSG_TASK, and registers every frame
// so the main window can close them all. UI thread only.
#pragma once

#include <functional>
#include <string>

#include "dui/UIlib.h"

class CVTGuiFrame : public DuiLib::WindowImplBase {
public:
    // defaultSkin: text is the content fragment placed into "ChildWindow" of "skin\VTGuiFrame.xml";
    // otherwise text is the skin file and there is no fragment.
    CVTGuiFrame(const std::string& text, bool defaultSkin);
    ~CVTGuiFrame() override;

    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    // Inside the child container when there is one, else anywhere in the window.
    DuiLib::CControlUI* FindControl(const std::string& name);
    void SetCaptionRect(const RECT& rc);
    // Border width n and an inset of n on all sides of the root control.
    void SetBorderSize(int n);
    void SetBorderColor(DWORD color);
    DuiLib::CPaintManagerUI* GetPaintManager() { return &m_PaintManager; }

protected:
    virtual void InitControls() {}
    virtual void OnNotifyMenu(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyLink(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyTimer(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyReturn(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyScroll(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyDropDown(DuiLib::TNotifyUI&) {}
    virtual void OnNotifySetFocus(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyKillFocus(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyItemClick(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyTabSelect(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyItemSelect(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyItemExpand(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyWindowInit(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyButtonDown(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyMouseEnter(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyMouseLeave(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyTextChanged(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyHeaderClick(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyItemDbClick(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyShowActiveX(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyItemCollapse(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyItemActivate(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyValueChanged(DuiLib::TNotifyUI&) {}
    virtual void OnNotifySelectChanged(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyMoveValueChanged(DuiLib::TNotifyUI&) {}
    virtual void OnNotifyTreeNodeExpanded(DuiLib::TNotifyUI&) {}

    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

    DuiLib::CDialogBuilder m_contentBuilder;
    std::string m_content;
    DuiLib::CContainerUI* m_childContainer = nullptr;
};

// Shows or hides the named control inside a container; nothing when either is missing.
void ShowSubControl(DuiLib::CContainerUI* container, const std::string& name, bool visible);
// Shows the window normally and brings it to the front (restored when minimised).
void ShowAndBringToFront(HWND hwnd);
// The frame registry: every frame adds itself when it is initialised.
void RegisterFrameWnd(HWND hwnd);
// Closes every registered frame but keep (posted, or sent and waited for), then leaves only keep
// in the registry.
void CloseOtherWindows(HWND keep, bool post);
// The handles in the registry (tests).
std::vector<HWND> RegisteredFrameWnds();

// The guest-click filter of the main window: while the user is a guest, a click on any named
// control other than the pass names opens the phone-binding window instead.
class CTouristClickFilterUI : public DuiLib::IMessageFilterUI {
public:
    // isGuest: the organisation service's guest flag; bindPhone: opens the phone-binding window
    // modally over the given window.
    CTouristClickFilterUI(std::function<bool()> isGuest, std::function<void(HWND)> bindPhone);
    void Attach(DuiLib::CPaintManagerUI* manager);
    void AddPassName(const std::string& name);
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

private:
    std::vector<std::string> m_passNames{"minbtn", "maxbtn", "restorebtn", "closebtn"};
    DuiLib::CPaintManagerUI* m_manager = nullptr;
    std::function<bool()> m_isGuest;
    std::function<void(HWND)> m_bindPhone;
    bool m_binding = false;  // the binding window is open (m_bindPhone runs)
};
