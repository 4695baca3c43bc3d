#include "MainWnd/JsBridgeHandlers.h"

#include <fstream>
#include <sstream>

#include "Services/AccountService.h"
#include "Services/ClientWindows.h"
#include "Services/OrgService.h"
#include "browser/CEFWebBrowserUI.h"
#include "win/Folders.h"

bool CGlobalMessageHander::OnQuery(CCEFWebBrowserUI* browser, int64_t, int64_t, const std::string& request,
                                   bool, std::shared_ptr<CClientHandler::Callback> callback) {
    if (!m_host)
        return false;
    HWND window = browser && browser->GetManager() ? browser->GetManager()->GetPaintWindow() : nullptr;
    stBridgeAnswer a = AnswerQuery(request, *m_host, window);
    if (!a.handled)
        return false;
    if (a.success)
        callback->Success(a.text);
    else
        callback->Failure(a.code, a.text);
    return true;
}

std::string& CV8ExtensionHandler::ExtensionFile() {
    static std::string file = GetProgramFolder() + "/cef/extension/veltis.extension";
    return file;
}

bool CV8ExtensionHandler::RegisterExtension() {
    std::ifstream f(ExtensionFile(), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    std::string source = s.str();
    if (!f || source.empty())
        return false;
    return CefRegisterExtension("v8/veltis", source, this);
}

bool CV8ExtensionHandler::Execute(const std::string& name, const QVariantList& arguments, QVariant& retval,
                                  std::string&) {
    bool oneText = arguments.size() == 1 && arguments[0].type() == QVariant::String;
    if (name == "GetMd5Hex") {
        if (oneText)
            retval = QString::fromStdString(Md5Hex(arguments[0].toString().toStdString()));
        return true;
    }
    if (name == "OpenUrl") {
        if (oneText)
            if (CCEFWebBrowserUI* b = GetCurrentBrowser())
                b->SendProcessMessage(kJsCallCppMessage, {"OpenUrl", arguments[0].toString().toStdString()});
        return true;
    }
    return false;
}

bool CClientBridgeHost::IsGuestAccount() { return m_account && m_account->IsGuest(); }

bool CClientBridgeHost::BindMobile(HWND over) {
    return m_windows && m_windows->ShowBindPhoneNumberWnd(over) == 1;
}

void CClientBridgeHost::OpenAddWindow(HWND over, int selected, const std::string& url) {
    if (m_windows)
        m_windows->ShowAddWnd(over, url, selected == 1 ? 1 : 0);
}

void CClientBridgeHost::OpenWebWindow(const std::string& url, const stWebWndOptions& options) {
    m_webWindows.Open(url, options, m_windows);
}

std::string CClientBridgeHost::GetLoginUserName() {
    return m_account ? m_account->LoginUserName() : std::string();
}

bool CClientBridgeHost::FindMemberMobile(const std::string& userPart, std::string* mobile) {
    std::shared_ptr<stMemberSummary> member = m_org ? m_org->FindMember(userPart) : nullptr;
    if (!member)
        return false;
    *mobile = member->mobile;
    return true;
}
