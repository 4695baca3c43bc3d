/*
 * Pairs every usable target with every usable file, target by target, and makes one send of each
 * pair.
 */
#include "MainWndLogic/ForwardedFiles.h"

#include "Records/SelectorRecords.h"
#include "folvane/FileDetail.h"

std::vector<stForwardedFileSend> ForwardedFileSends(const std::multimap<int, std::string>& targets,
                                                    const std::vector<std::shared_ptr<CFileDetail>>& files) {
    std::vector<stForwardedFileSend> sends;
    for (const auto& [kind, to] : targets) {
        if (kind <= 0 || to.empty())
            continue;
        for (const auto& file : files) {
            if (!file)
                continue;
            stForwardedFileSend send;
            send.kind = ConversationKindOfSelected(kind);
            send.to = to;
            // The local copy is preferred. A local file without a path falls through to its remote
            // path and goes as a link with name and size; one with neither is left out.
            if (file->IsLocalFile() && !file->GetLocalPath().empty()) {
                send.source = file->GetLocalPath();
            } else if (!file->GetRemotePath().empty()) {
                send.link = true;
                send.source = file->GetRemotePath();
                send.name = file->GetName();
                send.size = static_cast<int64_t>(file->GetSize());
            } else {
                continue;
            }
            sends.push_back(std::move(send));
        }
    }
    return sends;
}
