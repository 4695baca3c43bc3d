// Files sent from the chat pages: the file button's menu and dialog, and the files pasted into or
// dropped on a page's input.
#include <filesystem>
#include <system_error>

#include <QWidget>

#include "ChatUILogic/FileSendRules.h"
#include "LogFile/LogLine.h"
#include "MainWnd/ChatSlot.h"
#include "Services/ChatService.h"
#include "Services/MenuOpener.h"
#include "utilix_ui/FileDialog.h"
#include "utilix_ui/MessageBox.h"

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
    if (!page || !m_services.chat)
        return;
    for (const std::string& path : paths) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(std::filesystem::u8path(path), ec);
        const std::string refusal = FileSendRefusal(ec ? -1 : static_cast<int64_t>(size));
        VT_LOG_DEBUG("szFilePath = " << path);
        if (!refusal.empty()) {
            NimbrelMessageBox(refusal, m_hWnd, "提示");
            continue;
        }
        m_services.chat->SendOfflineFile(path, sessionId, static_cast<int>(page->GetTag()));
    }
}
