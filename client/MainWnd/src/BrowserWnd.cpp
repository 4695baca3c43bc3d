/*
 * Hosts a web page in its own window with navigation, copy, forward and share commands. Page
 * events reach Notify, which keeps m_url, the progress bar and the buttons in step with the page.
 * Forwarding to a chat and sharing to moments use the same script: m_shareToMoments records the
 * goal, SCRIPT_GET_URL_DIGEST runs in the page, and OnExecuteJsCodeReturn later sends the result
 * the recorded way. Addresses given to an open window travel through ShowPage as a posted message.
 * The object must come from new, because OnFinalMessage deletes it.
 */
#include "MainWnd/BrowserWnd.h"

#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Common/Constants.h"
#include "MainWnd/BrowserPayloads.h"
#include "MainWnd/LoginInfo.h"
#include "Services/AccountService.h"
#include "Services/ChatService.h"
#include "Services/ClientWindows.h"
#include "MainWndLogic/BrowserRules.h"
#include "WindowParts/WebAddress.h"
#include "MainWndLogic/JsBridge.h"
#include "WindowParts/VTGuiFrame.h"
#include "browser/CEFWebBrowserUI.h"
#include "utilix/Clipboard.h"
#include "utilix_ui/MessageBox.h"
#include "utilix/QRCode.h"
#include "win/Shell.h"
#include "dui/SelfDeletingWindow.h"

using namespace DuiLib;

namespace {

constexpr UINT kProgressTimer = 1;
constexpr UINT kCopyTipTimer = 0;

// A key the page left out becomes an empty string: value() then returns an invalid QVariant, and
// toString() on that is empty.
stShareInfo ShareOf(const QVariantMap& d) {
    stShareInfo s;
    s.title = d.value("title").toString().toStdString();
    s.abstract = d.value("abstract").toString().toStdString();
    s.iconUrl = d.value("iconUrl").toString().toStdString();
    s.url = d.value("url").toString().toStdString();
    s.fromUrl = d.value("fromUrl").toString().toStdString();
    s.from = d.value("from").toString().toStdString();
    return s;
}

}  // namespace

// Answers "Dialog.getSelectUser" of this window's pages.
class CBrowserWnd::MessageHandler : public CClientHandler::Handler {
public:
    explicit MessageHandler(CBrowserWnd* wnd) : m_wnd(wnd) {}
    bool OnQuery(CCEFWebBrowserUI*, int64_t, int64_t, const std::string& request, bool,
                 std::shared_ptr<CClientHandler::Callback> callback) override {
        auto param = std::make_shared<stSelectUserParam>();
        // A request that does not parse is left untaken: false is returned and the callback is not
        // used.
        if (!ParseSelectUserRequest(request, param.get()))
            return false;
        // The lambda shares ownership of param and callback, so both are alive whenever the answer
        // comes. Success needs result 6 and a selection in param; any other outcome, such as the 0
        // passed below when there is no window service, reports failure -1 to the page.
        auto answer = [callback, param](int result) {
            if (result == 6 && param->selection)
                callback->Success(SelectionToJson(*param->selection));
            else
                callback->Failure(-1, "用户取消操作");
        };
        if (ClientWindows* windows = m_wnd->m_services.windows)
            windows->ShowSelectUserWnd(m_wnd->GetHWND(), param, answer);
        else
            answer(0);
        return true;
    }

private:
    CBrowserWnd* m_wnd;
};

CBrowserWnd::CBrowserWnd(std::string url, const ClientServices& services)
    : WindowImplBase("VeltisBrowserWnd", "skin\\BrowserWnd.xml", true),
      m_services(services),
      m_url(std::move(url)) {}

// The web control was given this object and a raw pointer to m_handler in InitWindow. Both are
// withdrawn here, before the unique_ptr frees the handler, so no later callback can reach them.
CBrowserWnd::~CBrowserWnd() {
    if (m_web) {
        m_web->SetJavascriptReturn(nullptr);
        if (m_handler && m_web->GetClientHandler())
            m_web->GetClientHandler()->RemoveMessageHandler(m_handler.get());
    }
}

void CBrowserWnd::InitWindow() {
    SetIcon(107);
    m_progress = static_cast<CProgressUI*>(m_PaintManager.FindControl("progress"));
    m_web = static_cast<CCEFWebBrowserUI*>(m_PaintManager.FindControl("web"));
    if (m_web) {
        // Registered before LoadUrl, so that queries from the first page already find the handler.
        m_handler = std::make_unique<MessageHandler>(this);
        if (m_web->GetClientHandler())
            m_web->GetClientHandler()->AddMessageHandler(m_handler.get());
        m_web->LoadUrl(m_url);
        m_web->SetJavascriptReturn(this);
    }
}

void CBrowserWnd::EnableHistoryButtons() {
    if (!m_web)
        return;
    if (CControlUI* c = m_PaintManager.FindControl("BackBtn"))
        c->SetEnabled(m_web->CanGoBack());
    if (CControlUI* c = m_PaintManager.FindControl("AheadBtn"))
        c->SetEnabled(m_web->CanGoForward());
}

void CBrowserWnd::Notify(TNotifyUI& msg) {
    const std::string& name = msg.pSender ? msg.pSender->GetName() : std::string();
    // This timer fires periodically by nature, so the tip ends it by hand after hiding itself.
    if (msg.sType == "timer" && name == "copylinkerOk") {
        msg.pSender->SetVisible(false);
        m_PaintManager.KillTimer(msg.pSender, kCopyTipTimer);
        return;
    }
    // While a page loads, each tick takes the bar from its present value to NextProgress, until
    // that asks to stop. The bar then waits at its value for UrlLoadEnd.
    if (msg.sType == "timer" && name == "progress" && m_progress) {
        bool stop = false;
        m_progress->SetValue(NextProgress(m_progress->GetValue(), &stop));
        if (stop)
            m_PaintManager.KillTimer(m_progress, kProgressTimer);
        return;
    }
    if (msg.sType == "UrlLoadStart") {
        if (m_progress) {
            m_progress->SetVisible(true);
            // The bar starts at 60 at once and moves on from there every 500 ms.
            m_progress->SetValue(60);
            m_PaintManager.SetTimer(m_progress, kProgressTimer, 500);
        }
        // Forwarding and sharing work on the loaded page and its address, so both buttons stay
        // disabled until UrlLoadEnd enables them again.
        for (const char* b : {"ForwardBtn", "SharedBtn"})
            if (CControlUI* c = m_PaintManager.FindControl(b))
                c->SetEnabled(false);
        m_loginScript.OnLoadStart(GetHWND(), m_web, CCEFWebBrowserUI::NotifyText(msg), GetLoginInfoSource());
        return;
    }
    if (msg.sType == "UrlLoadEnd") {
        if (m_progress) {
            // Stops the timer first, so no later tick changes the finished bar. This is also
            // needed when the load ends before NextProgress asked to stop.
            m_PaintManager.KillTimer(m_progress, kProgressTimer);
            m_progress->SetValue(100);
            m_progress->SetVisible(false);
        }
        EnableHistoryButtons();
        for (const char* b : {"refreshBtn", "ForwardBtn", "SharedBtn"})
            if (CControlUI* c = m_PaintManager.FindControl(b))
                c->SetEnabled(true);
        return;
    }
    // m_url follows the page as it navigates. Copying the link, the QR code and opening the
    // default browser therefore use the address now shown, not the one the window was opened with.
    if (msg.sType == "AddressChange") {
        m_url = CCEFWebBrowserUI::NotifyText(msg);
        return;
    }
    if (msg.sType == "MenuCopySelection") {
        WriteTextToClipboard(CCEFWebBrowserUI::NotifyText(msg));
        return;
    }
    if (msg.sType == "MSG_OPENURL") {
        if (m_web)
            m_web->LoadUrl(CCEFWebBrowserUI::NotifyText(msg));
        return;
    }
    WindowImplBase::Notify(msg);
}

void CBrowserWnd::ShowCopyTip() {
    CControlUI* tip = m_PaintManager.FindControl("copylinkerOk");
    if (!tip)
        return;
    // A tip still on screen keeps its place and only has its timer restarted, so it stays for two
    // seconds after the last copy, not the first.
    if (tip->IsVisible()) {
        m_PaintManager.KillTimer(tip, kCopyTipTimer);
    } else if (m_web) {
        RECT rc = m_web->GetPos();
        // Centres a box 200 wide and 50 high near the top of the page: with the web control
        // spanning 0 to 1000, left is 400 and the right edge 600.
        int left = (rc.left + rc.right) / 2 - 100;
        tip->SetFloat(true);
        tip->SetPos(RECT{left, rc.top + 30, left + 200, rc.top + 80});
        tip->SetVisible(true);
    }
    m_PaintManager.SetTimer(tip, kCopyTipTimer, 2000);
}

void CBrowserWnd::OnClick(TNotifyUI& msg) {
    const std::string& name = msg.pSender->GetName();
    if (name == "BackBtn" || name == "AheadBtn" || name == "refreshBtn") {
        if (m_web) {
            if (name == "BackBtn")
                m_web->GoBack();
            else if (name == "AheadBtn")
                m_web->GoForward();
            else
                m_web->Reload();
        }
        return;
    }
    if (name == "ForwardBtn") {
        if (!m_services.account || !m_services.account->IsOnline()) {
            NimbrelMessageBox("您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录",
                              GetActiveWindow(), "提示", 0);
            return;
        }
        // Each forward starts with a new, empty selection, so targets of an earlier one cannot be
        // used again. The picker shares it, and OnExecuteJsCodeReturn reads it after the script
        // has answered.
        m_selection = std::make_shared<stSelection>();
        if (!m_services.windows)
            return;
        m_services.windows->ShowSelectUserToForward(GetHWND(), m_selection, [this](int result) {
            if (result != 6)
                return;
            // The goal changes only once the choice is confirmed with 6; a cancelled picker starts
            // no script and leaves the flag alone.
            m_shareToMoments = false;
            if (m_web)
                m_web->ExecuteJsCodeAsync(SCRIPT_GET_URL_DIGEST);
        });
        return;
    }
    if (name == "SharedBtn") {
        auto* share = new CBrowserShareWnd(GetHWND(), m_url);
        if (!CreateSelfDeleting(share, GetHWND(), "BrowserShareWnd", 0x00040000, 0x00000080))
            return;
        RECT rc = msg.pSender->GetPos();
        // The button's position is in client coordinates but the popup is placed in screen
        // coordinates, hence the conversion. A button with left 300 and bottom 40 gives client
        // point (315, 55) before it.
        POINT pt{rc.left + 15, rc.bottom + 15};
        ClientToScreen(GetHWND(), &pt);
        MoveWindow(share->GetHWND(), pt.x, pt.y, 200, 250, FALSE);
        share->ShowWindow(true, true);
        return;
    }
    if (name == "DefaultOpenBtn") {
        // only web addresses go to the default browser
        if (IsOpenableWebAddress(m_url))
            ShellOpen(m_url);
        return;
    }
    if (name == "CopyLinkBtn") {
        if (WriteTextToClipboard(m_url))
            ShowCopyTip();
        return;
    }
    WindowImplBase::OnClick(msg);
}

LRESULT CBrowserWnd::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    // The state from before the base call is kept to see whether the command changed it. On a
    // change, zoomed is the old state: a window that was maximized now shows maxbtn and hides
    // restorebtn, and the other way round.
    bool zoomed = IsZoomed(GetHWND());
    LRESULT r = WindowImplBase::OnSysCommand(uMsg, wParam, lParam, bHandled);
    if (IsWindow(GetHWND()) && zoomed != static_cast<bool>(IsZoomed(GetHWND()))) {
        if (CControlUI* c = m_PaintManager.FindControl("maxbtn"))
            c->SetVisible(zoomed);
        if (CControlUI* c = m_PaintManager.FindControl("restorebtn"))
            c->SetVisible(!zoomed);
    }
    return r;
}

LRESULT CBrowserWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    if (uMsg == MSG_TASK) {
        CNotifyUI::RunTaskMessage(wParam);
        bHandled = TRUE;
        return 0;
    }
    if (uMsg == MSG_OPEN_IN_BROWSER) {
        // Takes the posted string out of wParam. Without a payload nothing loads, but the message
        // still counts as handled.
        if (auto url = TakeMessagePayload<MSG_OPEN_IN_BROWSER>(wParam)) {
            m_url = *url;
            if (m_web) {
                m_web->LoadUrl(m_url);
                EnableHistoryButtons();
                if (CControlUI* c = m_PaintManager.FindControl("refreshBtn"))
                    c->SetEnabled(!m_web->IsLoading());
            }
        }
        bHandled = TRUE;
        return 0;
    }
    if (uMsg == MSG_SHARE_TO_MOMENTS) {
        // The script answers later, so the goal has to be stored before it starts;
        // OnExecuteJsCodeReturn has no other way to tell a share from a forward.
        m_shareToMoments = true;
        if (m_web)
            m_web->ExecuteJsCodeAsync(SCRIPT_GET_URL_DIGEST);
        bHandled = TRUE;
        return 0;
    }
    return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}

// Results of other scripts, and results that are not a map, are dropped. The rest goes to moments
// or to the chosen chat, depending on the flag set when the script was started.
void CBrowserWnd::OnExecuteJsCodeReturn(const std::string& code, const QVariant& result) {
    if (code != SCRIPT_GET_URL_DIGEST || !result.isValid() || result.type() != QVariant::Map)
        return;
    stShareInfo share = ShareOf(result.toMap());
    if (m_shareToMoments) {
        if (m_services.windows)
            m_services.windows->ShareToMoments(GetHWND(), share);
    } else if (m_selection && !m_selection->empty() && m_services.chat) {
        // Just the first entry of the selection receives the page, even if it holds more.
        auto first = m_selection->begin();
        m_services.chat->SendPageMessage(first->second, first->first, share);
    }
}

void CBrowserWnd::OpenUrl(const std::string& function, const std::vector<std::string>& arguments) {
    // The address is the second argument, so a call with fewer than two is ignored.
    if (function == "OpenUrl" && arguments.size() > 1)
        ShowPage(arguments[1]);
}

// The address is not loaded here: it is posted with its own copy of the string and loaded when
// HandleCustomMessage receives it. The window comes to the front without waiting for that.
void CBrowserWnd::ShowPage(const std::string& url) {
    PostPayloadMessage<MSG_OPEN_IN_BROWSER>(GetHWND(), std::make_unique<std::string>(url));
    ShowAndBringToFront(GetHWND());
}

void CBrowserWnd::OnFinalMessage(HWND hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}
