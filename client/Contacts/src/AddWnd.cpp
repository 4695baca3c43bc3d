/*
 * Runs the window for adding contacts, with one page that searches for a person by mobile number
 * and one that shows a web page. Show brings an open window forward or creates a new one, whose
 * InitControls builds the search model and finds the controls. The search button, the return key
 * and text changes all end in Search; the model supplies the tip text, and a later answer arrives
 * as MSG_USER_NAME_RESULT. The window deletes itself in its final message.
 */
#include "Contacts/AddWnd.h"

#include "Common/MsgDefine.h"
#include "Common/NotifyUI.h"
#include "LogFile/LogLine.h"
#include "Services/AccountService.h"
#include "Services/ClientWindows.h"
#include "WindowParts/WebAddress.h"
#include "browser/CEFWebBrowserUI.h"
#include "browser/ClientHandler.h"
#include "dui/SelfDeletingWindow.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

CAddWnd::CAddWnd(const ClientServices& services, std::string url, std::string webBase,
                 std::shared_ptr<ILoginInfoSource> loginInfo)
    : CVTGuiFrame("skin\\AddWnd.xml", true),
      m_services(services),
      m_url(SearchPageAddress(url, &CClientHandler::IsUrlAuthorized, webBase)),
      m_loginInfo(std::move(loginInfo)) {}

// InitControls gave the browser control a pointer to this object for script results, and the
// control would otherwise keep it after the window is gone.
CAddWnd::~CAddWnd() {
    if (m_web)
        m_web->SetJavascriptReturn(nullptr);
}

// An open window is just raised, so the url, page and other arguments have no effect then. Missing
// services end the call before anything is built, because InitControls dereferences org and
// windows without a check. Page 1 is the web page; another value, say 7, falls back to 0.
HWND CAddWnd::Show(CKeptWindow<CAddWnd>& kept, const ClientServices& services, const std::string& url,
                   int page, const std::string& webBase, std::shared_ptr<ILoginInfoSource> loginInfo) {
    if (HWND open = kept.Handle()) {
        ShowAndBringToFront(open);
        return open;
    }
    if (!services.org || !services.windows)
        return nullptr;
    auto* wnd = new CAddWnd(services, url, webBase, std::move(loginInfo));
    HWND h = CreateSelfDeleting(wnd, nullptr, kAddWndCaption, 0x10080000, 0x60000);
    kept.Keep(wnd, h);
    if (!h)
        return nullptr;
    wnd->ShowPage(page == 1 ? 1 : 0);
    wnd->CenterWindow();
    wnd->ShowWindow(true);
    return h;
}

void CAddWnd::InitControls() {
    if (auto notify = m_services.notify)
        notify->AddWnd(GetHWND());
    ResizeClient(560, 480);
    m_model = std::make_unique<CAddContactModel>(*m_services.org, *m_services.windows, GetHWND());
    m_edit = FindControl("search_user_by_mobile_Edt");
    m_tip = FindControl("search_user_tip");
    m_web = static_cast<CCEFWebBrowserUI*>(FindControl("search_tavlo_page"));
    if (m_web)
        m_web->SetJavascriptReturn(this);
}

// The delete has to stay last, since no member may be touched after it; the window leaves the
// notify list before that.
void CAddWnd::OnFinalMessage(HWND hWnd) {
    if (auto notify = m_services.notify)
        notify->RemoveWnd(hWnd);
    CVTGuiFrame::OnFinalMessage(hWnd);
    delete this;
}

void CAddWnd::ShowPage(int page) {
    if (auto* tab = static_cast<CTabLayoutUI*>(FindControl("MainTab")))
        tab->SelectItem(page, false);
    const char* options[] = {"searchfriendOpt", "searchTavloOpt"};
    for (int i = 0; i < 2; ++i)
        if (auto* option = static_cast<COptionUI*>(FindControl(options[i]))) {
            if (i == page)
                option->Selected(true);
            option->SetAttribute("font", i == page ? "1" : "0");
        }
    // Linux counts as a recent system: the live-class page always opens
    if (page == 1 && m_web)
        m_web->LoadUrl(m_url);
}

void CAddWnd::Notify(TNotifyUI& msg) {
    if (msg.sType == "UrlLoadStart")
        m_loginScript.OnLoadStart(GetHWND(), m_web, CCEFWebBrowserUI::NotifyText(msg), m_loginInfo);
    CVTGuiFrame::Notify(msg);
}

void CAddWnd::OnClick(TNotifyUI& msg) {
    const std::string& name = msg.pSender->GetName();
    if (name == "searchfriendOpt")
        ShowPage(0);
    else if (name == "searchTavloOpt")
        ShowPage(1);
    else if (name == "search_user_by_mobile_Btn")
        Search(true);
    else
        CVTGuiFrame::OnClick(msg);
}

// The placeholder is real text in the edit, so GetText returns it like typed input. It is removed
// on focus and put back when the edit is left empty.
void CAddWnd::OnNotifySetFocus(TNotifyUI& msg) {
    if (msg.pSender == m_edit && m_edit->GetText() == kMobilePlaceholder)
        m_edit->SetText(std::string());
}

void CAddWnd::OnNotifyKillFocus(TNotifyUI& msg) {
    if (msg.pSender == m_edit && m_edit->GetText().empty())
        m_edit->SetText(kMobilePlaceholder);
}

void CAddWnd::OnNotifyTextChanged(TNotifyUI& msg) {
    if (msg.pSender == m_edit)
        Search(false);
}

void CAddWnd::OnNotifyReturn(TNotifyUI& msg) {
    if (msg.pSender == m_edit)
        Search(true);
}

// submit is true for the button and the return key and false for text changes. Without an account
// service the user counts as offline. That outcome returns early and leaves the tip as it was.
void CAddWnd::Search(bool submit) {
    if (!m_model || !m_edit)
        return;
    const bool online = m_services.account && m_services.account->IsOnline();
    if (m_model->Search(m_edit->GetText(), submit, online) == CAddContactModel::Outcome::Offline) {
        NimbrelMessageBox(kAddOfflineText, GetHWND(), "提示");
        return;
    }
    if (m_tip) {
        m_tip->SetText(m_model->Tip());
        m_tip->SetVisible(!m_model->Tip().empty());
    }
}

LRESULT CAddWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    if (uMsg == MSG_USER_NAME_RESULT && m_model) {
        m_model->OnAnswer(wParam != 0);
        if (m_tip) {
            m_tip->SetText(m_model->Tip());
            m_tip->SetVisible(!m_model->Tip().empty());
        }
        bHandled = TRUE;
        return 0;
    }
    return CVTGuiFrame::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}

void CAddWnd::OnExecuteJsCodeReturn(const std::string&, const QVariant&) {
    VT_LOG_WARN("The method or operation is not implemented.");
}

void CAddWnd::OnCallJSFunctionReturn(const std::string&, const QVariant&) {
    VT_LOG_WARN("The method or operation is not implemented.");
}

// The address is the second argument, so the size is tested before it is read. Another function
// name or a refused address does nothing.
void CAddWnd::OpenUrl(const std::string& function, const std::vector<std::string>& arguments) {
    if (function == "OpenUrl" && arguments.size() > 1 && IsOpenableWebAddress(arguments[1]) &&
        m_services.windows)
        m_services.windows->OpenPage(arguments[1]);
}
