// Files sent from the chat pages: the file button's menu with its local-files dialog and its
// cloud-document picker, files pasted into or dropped on a page's input, and the files the document
// module forwards (0xA094). The chat slot owns one. UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Services/ClientServices.h"
#include "dui/UIlib.h"

class CConversationModel;
class CFileTransUI;
class IChatSlotHost;
struct stModuleFileList;

class CChatFileSends {
public:
    // Chooses the files the "local files" row sends (local paths, UTF-8; none when nothing was
    // chosen); an empty chooser is the file dialog.
    using LocalFileChooser = std::function<std::vector<std::string>(HWND owner)>;
    // The page of an opened conversation, or null.
    using PageFinder = std::function<DuiLib::CControlUI*(const std::string& conversation)>;

    CChatFileSends(IChatSlotHost& host, DuiLib::CPaintManagerUI& manager, HWND hwnd,
                   const ClientServices& services, std::shared_ptr<const CConversationModel> conversations,
                   CFileTransUI& fileTrans, PageFinder findPage);

    // The send-file menu below the file button.
    void OpenSendFileMenu(DuiLib::CControlUI* button);
    // The "local files" row: the chooser's files go to the shown page's input, as pasted ones.
    void ChooseFilesToSend();
    // The "cloud document" row: the document manager's picker for the shown chat; what it forwards
    // comes back as 0xA094.
    void ChooseCloudFilesToSend();
    // Sends the files the document module handed over to their targets.
    void SendForwardedFiles(const stModuleFileList& list);
    // Sends local files to the conversation of a chat page through its transfer panel.
    void SendFilesToPage(const std::string& conversation, const std::vector<std::string>& paths);
    void SetLocalFileChooser(LocalFileChooser chooser) { m_chooseFiles = std::move(chooser); }
    // The files the pages' transfer panels list, not yet through.
    int FilesInTransfer();

private:
    IChatSlotHost& m_host;
    DuiLib::CPaintManagerUI& m_manager;
    HWND m_hWnd;
    ClientServices m_services;
    std::shared_ptr<const CConversationModel> m_conversations;
    CFileTransUI& m_fileTrans;
    PageFinder m_findPage;
    LocalFileChooser m_chooseFiles;
};
