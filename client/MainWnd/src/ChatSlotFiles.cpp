// Files sent from the chat pages: the file button's menu and dialog, and the files pasted into or
// dropped on a page's input.
#include <QWidget>

#include "MainWnd/ChatSlot.h"
#include "Common/MsgPayloads.h"
#include "MainWnd/FileTransUI.h"
#include "MainWndLogic/ForwardedFiles.h"
#include "Services/ChatService.h"
#include "Services/DocumentsService.h"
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

void CChatSlot::ChooseCloudFilesToSend() {
    const std::string sessionId = GetCurSessionId();
    CControlUI* page = sessionId.empty() ? nullptr : FindChatPage(sessionId);
    if (!page || !m_services.documents)
        return;
    // the page's tag is its chat kind, its user data the conversation
    const std::multimap<int, std::string> targets{{static_cast<int>(page->GetTag()), page->GetUserData()}};
    m_services.documents->PickFilesToForward(m_hWnd, targets);
}

void CChatSlot::SendForwardedFiles(const stModuleFileList& list) {
    if (!m_services.chat)
        return;
    for (const stForwardedFileSend& send : ForwardedFileSends(list.targets, list.files)) {
        if (send.link) {
            m_services.chat->SendFileLink(send.source, send.name, send.size, send.to, send.kind);
            continue;
        }
        // a local copy goes up like a chosen file: with its transfer row when the chat is open
        if (CControlUI* page = FindChatPage(send.to))
            m_fileTrans->SendFile(page, send.source);
        else
            m_services.chat->SendOfflineFile(send.source, send.to, send.kind);
    }
}
