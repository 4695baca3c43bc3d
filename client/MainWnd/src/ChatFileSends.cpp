/*
 * Brings files from the chat's menu, its input and the document module to the service that sends
 * them. Chosen local files are handed to the input of the shown page rather than sent here, while
 * SendFilesToPage puts files straight into a page's transfer panel. The cloud row only opens a
 * picker for the shown conversation. Forwarded files may go to chats without an open page, so they
 * have a route through the chat service as well.
 */
#include "ChatFileSends.h"

#include <QWidget>

#include "Conversations/ConversationModel.h"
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

CChatFileSends::CChatFileSends(IChatSlotHost& host, CPaintManagerUI& manager, HWND hwnd,
                               const ClientServices& services,
                               std::shared_ptr<const CConversationModel> conversations,
                               CFileTransUI& fileTrans, PageFinder findPage)
    : m_host(host),
      m_manager(manager),
      m_hWnd(hwnd),
      m_services(services),
      m_conversations(std::move(conversations)),
      m_fileTrans(fileTrans),
      m_findPage(std::move(findPage)) {}

void CChatFileSends::OpenSendFileMenu(CControlUI* button) {
    const RECT rc = button->GetPos();
    // The menu opens at the button's lower left corner, turned from window into screen
    // coordinates.
    const QPoint at = m_host.HostWidget()->mapToGlobal(QPoint(rc.left, rc.bottom));
    if (ClientWindows* menus = m_services.windows)
        menus->OpenMenu(ClientMenu::SendFile, m_hWnd, at.x(), at.y());
}

namespace {

std::vector<std::string> ChooseInFileDialog(HWND owner) {
    std::vector<std::pair<std::string, std::string>> chosen;
    std::vector<std::string> paths;
    // The second string of each pair is the path. A dialog that returns false gives an empty list,
    // which the caller takes as nothing to send.
    if (GetMultiFileNameUtil(chosen, std::string(), owner))
        for (const auto& file : chosen)
            paths.push_back(file.second);
    return paths;
}

}  // namespace

void CChatFileSends::ChooseFilesToSend() {
    const std::string sessionId = m_conversations->Shown();
    CControlUI* page = sessionId.empty() ? nullptr : m_findPage(sessionId);
    auto* input = page ? dynamic_cast<CRichEditEx*>(SubOf(page, "richeditInputMsg")) : nullptr;
    // Checked before the chooser opens, so the user is not asked for files when no conversation is
    // shown or its page has no input.
    if (!input)
        return;
    const std::vector<std::string> paths = m_chooseFiles ? m_chooseFiles(m_hWnd) : ChooseInFileDialog(m_hWnd);
    if (!paths.empty())
        input->GiveFiles(paths);
}

void CChatFileSends::SendFilesToPage(const std::string& sessionId, const std::vector<std::string>& paths) {
    CControlUI* page = m_findPage(sessionId);
    // Without an open page there is no transfer panel to use, and the paths are dropped.
    if (!page)
        return;
    for (const std::string& path : paths)
        m_fileTrans.SendFile(page, path);
}

int CChatFileSends::FilesInTransfer() {
    auto* pages = static_cast<CContainerUI*>(m_manager.FindControl("personChat"));
    int files = 0;
    // The null test sits in the loop condition, so a window without the page container counts 0
    // files.
    for (int i = 0; pages && i < pages->GetCount(); ++i)
        files += CFileTransUI::CountRows(pages->GetItemAt(i));
    return files;
}

void CChatFileSends::ChooseCloudFilesToSend() {
    const std::string sessionId = m_conversations->Shown();
    CControlUI* page = sessionId.empty() ? nullptr : m_findPage(sessionId);
    if (!page || !m_services.documents)
        return;
    // The kind decides the key under which the session is given to the picker; if it is unknown,
    // no picker opens.
    const std::optional<ConversationKind> kind = m_conversations->PageKind(sessionId);
    if (!kind)
        return;
    const std::multimap<int, std::string> targets{{SelectKindOfConversation(*kind), sessionId}};
    m_services.documents->PickFilesToForward(m_hWnd, targets);
}

void CChatFileSends::SendForwardedFiles(const stModuleFileList& list) {
    if (!m_services.chat)
        return;
    for (const stForwardedFileSend& send : ForwardedFileSends(list.targets, list.files)) {
        // A link is sent by its source, name and size and needs no chat page, so it skips the page
        // lookup below.
        if (send.link) {
            m_services.chat->SendFileLink(send.source, send.name, send.size, send.to, send.kind);
            continue;
        }
        // a local copy goes up like a chosen file: with its transfer row when the chat is open
        if (CControlUI* page = m_findPage(send.to))
            m_fileTrans.SendFile(page, send.source);
        else
            m_services.chat->SendOfflineFile(send.source, send.to, send.kind);
    }
}
