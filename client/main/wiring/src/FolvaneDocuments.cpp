#include "Wiring/FolvaneDocuments.h"

#include <memory>

#include "Wiring/DocumentModule.h"

std::string CFolvaneDocuments::FileIconImage(const std::string& fileName) {
    IDocumentModule* module = m_module.Get();
    const char* icon = module ? module->GetFileIcon(fileName) : nullptr;
    return icon ? icon : std::string();
}

bool CFolvaneDocuments::AddChatFile(const stChatFile& file) {
    IDocumentModule* module = m_module.Get();
    if (!module)
        return false;
    CFileDetail record(file.received ? CategoryReceived : CategorySent);
    record.SetName(file.name);
    record.SetSize(static_cast<uint64_t>(file.size < 0 ? 0 : file.size));
    record.SetDateTime(CDateTime(file.time));
    record.SetSourceType(file.momentId.empty() ? SourceMessage : SourceMoments);
    record.SetRelationId(file.momentId.empty() ? std::to_string(file.sequence) : file.momentId);
    if (file.received)
        record.SetFrom(file.peer);
    else
        record.SetTo(file.peer);
    record.SetLocalPath(file.localPath);
    record.SetRemotePath(file.remotePath);
    record.SetStatus(StatusAdded);
    return module->AddFile(record);
}

bool CFolvaneDocuments::IsAutoOpenAllowed(const std::string& path) {
    IDocumentModule* module = m_module.Get();
    return module && module->AutoOpenAllowed(path);
}

unsigned CFolvaneDocuments::PickFilesToForward(HWND owner, const std::multimap<int, std::string>& targets) {
    IDocumentModule* module = m_module.Get();
    return module
               ? module->ForwardFileDialog(owner, std::make_shared<ForwardTargets>(targets), kMaxForwardFiles)
               : 2;
}

namespace {

stDocumentFile Describe(const CFileDetail& file) {
    stDocumentFile d;
    d.name = file.GetName();
    d.localPath = file.GetLocalPath();
    d.cloudPath = file.GetRemotePath();
    d.size = static_cast<int64_t>(file.GetSize());
    d.cloud = file.IsPrivateFile();
    d.local = file.IsLocalFile();
    return d;
}

}  // namespace

std::vector<stDocumentFile> CFolvaneDocuments::DescribeFiles(
    const std::vector<std::shared_ptr<CFileDetail>>& files) {
    std::vector<stDocumentFile> out;
    for (const auto& file : files)
        if (file)
            out.push_back(Describe(*file));
    return out;
}

unsigned CFolvaneDocuments::PickFilesToShare(HWND owner, int max, std::vector<stDocumentFile>& files) {
    FileList chosen;
    IDocumentModule* module = m_module.Get();
    const unsigned result = module ? module->ShareFileDialog(owner, chosen, max) : 2;
    files.clear();
    for (const auto& file : chosen)
        if (file)
            files.push_back(Describe(*file));
    return result;
}

bool CFolvaneDocuments::PickFile(HWND owner, stDocumentFile& file) {
    FileList chosen;
    if (IDocumentModule* module = m_module.Get())
        module->GetFileDialog(owner, chosen, 1, true);
    if (chosen.empty() || !chosen.front())
        return false;
    file = Describe(*chosen.front());
    return true;
}
