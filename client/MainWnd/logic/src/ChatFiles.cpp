#include "MainWndLogic/ChatFiles.h"

#include "Common/AppFolders.h"
#include "utilix/FileUtil.h"

std::string ReceivedFileTarget(const std::string& folder, const std::string& offeredName,
                               const std::string& messageId) {
    // a name from the network: its last component only, and never one that leaves the folder
    const size_t cut = offeredName.find_last_of("/\\");
    std::string name = cut == std::string::npos ? offeredName : offeredName.substr(cut + 1);
    if (!IsSafePathComponent(name))
        name = messageId;
    return ReNameExistFilepath(folder + "/" + name);
}

std::optional<stChatFile> DocumentOfFileMessage(const CMessageStruct& msg, bool fromSelf,
                                                const stMessageFile& file) {
    // an offline file and one from peer to peer alike
    if ((msg.contentType != ContentType::File && msg.contentType != ContentType::PeerFile) ||
        file.localPath.empty() || file.name.empty())
        return std::nullopt;
    if (msg.state != (fromSelf ? MessageState::Sent : MessageState::Read))
        return std::nullopt;
    stChatFile out;
    out.received = !fromSelf;
    out.name = file.name;
    out.size = file.size;
    out.time = msg.datetime;
    out.sequence = msg.sequence;
    out.peer = fromSelf ? msg.conversation.bare() : msg.sender.bare();
    out.localPath = file.localPath;
    out.remotePath = file.url;
    return out;
}
