// Files sent from the chat pages: the file button's menu and dialog, and the files pasted into or
// dropped on a page's input.
#include <QWidget>

#include "MainWnd/ChatSlot.h"
#include "MainWnd/FileTransUI.h"
#include "Services/MenuOpener.h"
#include "utilix_ui/FileDialog.h"

using namespace DuiLib;

void CChatSlot::OpenSendFileMenu(CControlUI* button) {
    const RECT rc = button->GetPos();
    const QPoint at = GetWidget()->mapToGlobal(QPoint(rc.left, rc.bottom));
    if (IMenuOpener* menus = m_host.MenuOpener())
        menus->OpenMenu(ClientMenu::SendFile, m_hWnd, at.x(), at.y());
}

void CChatSlot::ChooseFilesToSend() {
    const std::string sessionId = GetCurSessionId();
    if (sessionId.empty())
        return;
    std::vector<std::pair<std::string, std::string>> chosen;
    if (!GetMultiFileNameUtil(chosen, std::string(), m_hWnd))
        return;
    std::vector<std::string> paths;
    for (const auto& file : chosen)
        paths.push_back(file.second);
    SendFilesToPage(sessionId, paths);
}

void CChatSlot::SendFilesToPage(const std::string& sessionId, const std::vector<std::string>& paths) {
    CControlUI* page = FindChatPage(sessionId);
    if (!page)
        return;
    for (const std::string& path : paths)
        m_fileTrans->SendFile(page, path);
}
