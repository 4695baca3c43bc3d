/*
 * Hosts one web page in a frame whose look comes from stWebWndOptions. InitControls finds the
 * title bar and the browser in the skin and loads the address, and ApplyOptions then dresses the
 * frame. Each load start is passed to the login script, and addresses a page asks to open go to
 * ClientWindows.
 */
#include "MainWnd/WebWnd.h"

#include "LogFile/LogLine.h"
#include "Services/ClientWindows.h"
#include "MainWnd/LoginInfo.h"
#include "browser/CEFWebBrowserUI.h"
#include "dui/SelfDeletingWindow.h"

using namespace DuiLib;

CWebWnd::CWebWnd(std::string url, ClientWindows* windows)
    : CVTGuiFrame("skin\\WebWnd.xml", true), m_url(std::move(url)), m_windows(windows) {}

CWebWnd::~CWebWnd() {
    // The browser control was given a pointer to this object in InitControls; clearing it keeps
    // late script results from reaching a destroyed window.
    if (m_web)
        m_web->SetJavascriptReturn(nullptr);
}

void CWebWnd::InitControls() {
    m_titleBar = static_cast<CContainerUI*>(FindControl("titlebar"));
    m_web = static_cast<CCEFWebBrowserUI*>(FindControl("web"));
    if (m_web) {
        m_web->SetJavascriptReturn(this);
        if (!m_url.empty())
            m_web->LoadUrl(m_url);
    }
}

void CWebWnd::SetTitle(const std::string& title) {
    if (m_titleBar)
        if (CControlUI* t = m_PaintManager.FindSubControlByName(m_titleBar, "title"))
            t->SetText(title);
}

void CWebWnd::SetTitleColor(DWORD color) {
    if (m_titleBar)
        if (auto* t = static_cast<CLabelUI*>(m_PaintManager.FindSubControlByName(m_titleBar, "title")))
            t->SetTextColor(color);
}

void CWebWnd::ApplyOptions(const std::string& caption, const stWebWndOptions& o) {
    SetTitle(caption);
    SetBorderSize(o.borderSize);
    SetBorderColor(o.borderColor);
    if (!m_titleBar)
        return;
    m_titleBar->SetVisible(o.titleBarVisible);
    m_titleBar->SetFixedHeight(o.titleBarHeight);
    m_titleBar->SetBkColor(o.titleBarColor);
    SetTitleColor(o.titleTextColor);
    ShowSubControl(m_titleBar, "refreshbtn", o.refreshButton);
    ShowSubControl(m_titleBar, "minbtn", o.minButton);
    ShowSubControl(m_titleBar, "maxbtn", o.maxButton);
    ShowSubControl(m_titleBar, "restorebtn", o.restoreButton);
    ShowSubControl(m_titleBar, "closebtn", o.closeButton);
    // The caption area, by which the window is dragged, has to match the bar's height set above.
    SetCaptionRect(RECT{0, 0, 0, o.titleBarHeight});
}

void CWebWnd::Notify(TNotifyUI& msg) {
    if (msg.sType == "UrlLoadStart")
        m_loginScript.OnLoadStart(GetHWND(), m_web, CCEFWebBrowserUI::NotifyText(msg), GetLoginInfoSource());
    CVTGuiFrame::Notify(msg);
}

void CWebWnd::OnClick(TNotifyUI& msg) {
    if (msg.pSender->GetName() == "refreshbtn") {
        if (m_web)
            m_web->ReloadIgnoreCache();
        return;
    }
    CVTGuiFrame::OnClick(msg);
}

void CWebWnd::OnFinalMessage(HWND hWnd) {
    CVTGuiFrame::OnFinalMessage(hWnd);
    // The object was created with new and ends with its window, so this must stay the last
    // statement.
    delete this;
}

void CWebWnd::OnExecuteJsCodeReturn(const std::string&, const QVariant&) {
    VT_LOG_WARN("not implementation");
}

void CWebWnd::OnCallJSFunctionReturn(const std::string&, const QVariant&) {
    VT_LOG_WARN("not implementation");
}

void CWebWnd::OpenUrl(const std::string& function, const std::vector<std::string>& arguments) {
    // The first argument repeats the function name, as in {"OpenUrl", address}, so the address is
    // at index 1 and two arguments are needed.
    if (function == "OpenUrl" && arguments.size() > 1)
        if (m_windows)
            m_windows->OpenPage(arguments[1]);
}
