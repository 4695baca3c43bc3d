// The document module as the chat pages use it, over Folvane's facade: its file-type icons, its
// forward picker and its table of the files received and sent in chats. Each loads the module on
// first use; without it there is no icon, no file is added and a picker counts as cancelled. UI
// thread.
#pragma once

#include "Services/DocumentsService.h"

class CDocumentModule;

class CFolvaneDocuments : public IDocumentsService {
public:
    explicit CFolvaneDocuments(CDocumentModule& module) : m_module(module) {}

    // The picker's limit of files chosen at once.
    static constexpr int kMaxForwardFiles = 100;

    std::string FileIconImage(const std::string& fileName) override;
    unsigned PickFilesToForward(HWND owner, const std::multimap<int, std::string>& targets) override;
    bool AddChatFile(const stChatFile& file) override;
    bool IsAutoOpenAllowed(const std::string& path) override;
    std::vector<stDocumentFile> DescribeFiles(
        const std::vector<std::shared_ptr<CFileDetail>>& files) override;
    unsigned PickFilesToShare(HWND owner, int max, std::vector<stDocumentFile>& files) override;
    bool PickFile(HWND owner, stDocumentFile& file) override;

private:
    CDocumentModule& m_module;
};
