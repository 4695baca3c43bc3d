#include "Wiring/FolvaneDocuments.h"

#include <memory>

#include "folvane/Folvane.h"

std::string CFolvaneDocuments::FileIconImage(const std::string& fileName) {
    const char* icon = CFolvane::GetInstance().GetFileIcon(fileName);
    return icon ? icon : std::string();
}

bool CFolvaneDocuments::AddChatFile(const stChatFile& file) {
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
    return CFolvane::GetInstance().AddFile(record);
}

bool CFolvaneDocuments::IsAutoOpenAllowed(const std::string& path) {
    return CFolvane::IsAutoOpenAllowed(path);
}

unsigned CFolvaneDocuments::PickFilesToForward(HWND owner, const std::multimap<int, std::string>& targets) {
    return CFolvane::GetInstance().ForwardFileDialog(owner, std::make_shared<ForwardTargets>(targets),
                                                     kMaxForwardFiles);
}
