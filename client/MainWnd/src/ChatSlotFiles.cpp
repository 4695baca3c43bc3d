// Files sent from the chat pages: the file button's menu and dialog, and the files pasted into or
// dropped on a page's input.
#include <QWidget>

#include "MainWnd/ChatSlot.h"
#include "ControlBox.h"
#include "Face/RichEditEx.h"
#include "Common/MsgPayloads.h"
#include "MainWnd/FileTransUI.h"
#include "MainWndLogic/ForwardedFiles.h"
#include "Services/ChatService.h"
#include "Services/DocumentsService.h"
#include "Services/ClientWindows.h"
#include "utilix_ui/FileDialog.h"

using namespace DuiLib;

void CChatSlot::OpenSendFileMenu(CControlUI* button) {
    const RECT rc = button->GetPos();
    const QPoint at = GetWidget()->mapToGlobal(QPoint(rc.left, rc.bottom));
    if (ClientWindows* menus = m_services.windows)
        menus->OpenMenu(ClientMenu::SendFile, m_hWnd, at.x(), at.y());
}

namespace {

std::vector<std::string> ChooseInFileDialog(HWND owner) {
    std::vector<std::pair<std::string, std::string>> chosen;
    std::vector<std::string> paths;
    if (GetMultiFileNameUtil(chosen, std::string(), owner))
        for (const auto& file : chosen)
            paths.push_back(file.second);
    return paths;
}

}  // namespace

void CChatSlot::ChooseFilesToSend() {
    const std::string sessionId = GetCurSessionId();
    CControlUI* page = sessionId.empty() ? nullptr : FindChatPage(sessionId);
    auto* input = page ? dynamic_cast<CRichEditEx*>(SubOf(page, "richeditInputMsg")) : nullptr;
    if (!input)
        return;
    const std::vector<std::string> paths = m_chooseFiles ? m_chooseFiles(m_hWnd) : ChooseInFileDialog(m_hWnd);
    if (!paths.empty())
        input->GiveFiles(paths);
}

void CChatSlot::SendFilesToPage(const std::string& sessionId, const std::vector<std::string>& paths) {
    CControlUI* page = FindChatPage(sessionId);
    if (!page)
        return;
    for (const std::string& path : paths)
        m_fileTrans->SendFile(page, path);
}

int CChatSlot::FilesInTransfer() {
    auto* pages = static_cast<CContainerUI*>(m_PaintManager.FindControl("personChat"));
    int files = 0;
    for (int i = 0; pages && i < pages->GetCount(); ++i)
        files += CFileTransUI::CountRows(pages->GetItemAt(i));
    return files;
}

void CChatSlot::ChooseCloudFilesToSend() {
    const std::string sessionId = GetCurSessionId();
    CControlUI* page = sessionId.empty() ? nullptr : FindChatPage(sessionId);
    if (!page || !m_services.documents)
        return;
    const std::multimap<int, std::string> targets{{m_conversations->PageKind(sessionId), sessionId}};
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
