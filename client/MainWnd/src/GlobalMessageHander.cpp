#include "MainWnd/JsBridgeHandlers.h"

#include "browser/CEFWebBrowserUI.h"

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
