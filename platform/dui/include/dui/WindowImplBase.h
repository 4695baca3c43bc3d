// The skinned window: builds its skin into its paint manager on creation, calls InitWindow, turns
// notifications into OnClick and the message map, and handles the caption, the size box and the
// default buttons "closebtn", "minbtn", "maxbtn" and "restorebtn".
#pragma once

#include <string>

#include "dui/NotifyPump.h"
#include "dui/PaintManagerUI.h"
#include "dui/WindowWnd.h"

namespace DuiLib {

class VTDUI_API WindowImplBase : public CWindowWnd,
                                 public CNotifyPump,
                                 public INotifyUI,
                                 public IMessageFilterUI,
                                 public IDialogBuilderCallback {
public:
    WindowImplBase();
    // flag is kept as given (GetFlag); the toolkit itself gives it no meaning.
    WindowImplBase(const std::string& className, const std::string& skinFile, bool flag = true);
    ~WindowImplBase() override;

    virtual void InitWindow() {}
    void OnFinalMessage(HWND hWnd) override;
    void Notify(TNotifyUI& msg) override;
    virtual void OnClick(TNotifyUI& msg);

    CPaintManagerUI* GetPaintManager() { return &m_PaintManager; }
    bool GetFlag() const { return m_bFlag; }

    DUI_DECLARE_MESSAGE_MAP()

protected:
    virtual std::string GetSkinFolder() { return {}; }
    virtual std::string GetSkinFile() { return m_sSkinFile; }
    const char* GetWindowClassName() const override { return m_sClassName.c_str(); }
    CControlUI* CreateControl(const std::string& pstrClass) override;
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
    // Return and Escape: TRUE swallows the key. By default Escape is swallowed.
    virtual LRESULT ResponseDefaultKeyEvent(WPARAM wParam);

    virtual LRESULT OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    // Setting bHandled keeps the window open.
    virtual LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnNcHitTest(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnChar(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnKeyDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnSetFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnLButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnLButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnMouseWheel(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnMouseHover(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // Messages the switch above does not take, before the paint manager sees them.
    virtual LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

    CPaintManagerUI m_PaintManager;
    std::string m_sClassName;
    std::string m_sSkinFile;
    bool m_bFlag = true;
};

}  // namespace DuiLib
