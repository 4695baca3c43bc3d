#include "Wiring/FolvaneDocuments.h"

#include <memory>

#include "folvane/Folvane.h"

std::string CFolvaneDocuments::FileIconImage(const std::string& fileName) {
    const char* icon = CFolvane::GetInstance().GetFileIcon(fileName);
    return icon ? icon : std::string();
}

unsigned CFolvaneDocuments::PickFilesToForward(HWND owner, const std::multimap<int, std::string>& targets) {
    return CFolvane::GetInstance().ForwardFileDialog(owner, std::make_shared<ForwardTargets>(targets),
                                                     kMaxForwardFiles);
}
