#include "Logic/MessageTexts.h"

#include <memory>

#include <gloox/jid.h>

#include "Common/ClientText.h"
#include "Common/IClientCore.h"
#include "Codec/BodyXml.h"
#include "Bodies/Bodies.h"
#include "Bodies/NormalBody.h"
#include "Logic/OrgCache.h"

namespace {

std::string PreviewOf(const CBody* body, COrgCache& names) {
    if (!body)
        return std::string();
    if (const auto* normal = dynamic_cast<const CNormalBody*>(body))
        return normal->GetPreviewText([&names](const std::string& userId) {
            return names.GetMemberNameAndAvatar(userId, nullptr, false);
        });
    return body->GetPreviewText();
}

}  // namespace

bool IsFromSelf(IOwnAccount* account, const CMessageStruct& msg) {
    if (!account)
        return false;
    return msg.sender.bare() == gloox::JID(account->GetClientJid()).bare();
}

std::string MessagePreviewText(const CMessageStruct& msg, COrgCache& names) {
    return PreviewOf(CreateBody(msg.contentType, msg.content).get(), names);
}

std::string FileStatusText(IAvatarFiles* files, const CMessageStruct& msg) {
    switch (msg.state) {
    case MessageState::Unhandled:
    case MessageState::NotDownloaded: return "未下载";
    case MessageState::Read: {
        std::string path;
        if (msg.contentType == ContentType::File) {
            CFileBody file;
            ReadBody(file, msg.content);
            if (files)
                path = files->GetUserAvatarPath(file.fileUrl);
        } else {
            path = msg.content;
        }
        return path.empty() ? "接收失败" : "已接收";
    }
    case MessageState::Sending: return "发送失败，请检查网络";
    case MessageState::Sent: return msg.contentType == ContentType::File ? "离线文件发送成功" : "发送成功";
    case MessageState::ReceiveCancelled: return "接收失败，您取消了接收";
    case MessageState::PeerRefused: return "发送失败，对方拒绝接收";
    case MessageState::SendCancelled: return "发送失败，您取消了发送";
    case MessageState::ReceiveFailed: return "接收失败，请检查网络";
    case MessageState::PeerCancelledSend:
    case MessageState::Hidden: return "接收失败，对方取消发送";
    case MessageState::PeerCancelledReceive: return "发送失败，对方取消接收";
    case MessageState::FileOpenFailed: return "发送失败，打开文件失败";
    case MessageState::PeerWentOffline: return "对方转用离线方式发送";
    case MessageState::NetworkError: return "网络错误，请检查网络";
    default: return std::string();
    }
}

std::string MessageSearchKey(ContentType contentType, const std::string& content) {
    return BodyPlainText(contentType, content);
}

std::string SessionPreviewText(const CSessionStruct& session, COrgCache& names) {
    const bool notices = session.conversation.bare() == MakeReliableNoticeName("z");
    std::string prefix;
    if (notices ||
        (session.msgType == ConversationKind::GroupChat && session.contentType != ContentType::Announcement))
        prefix = names.GetMemberNameAndAvatar(session.sender.username(), nullptr, false) + "：";
    if (notices)
        return prefix + session.content;
    return prefix + PreviewOf(CreateBody(session.contentType, session.content).get(), names);
}

std::string DraftPreviewText(const CSessionStruct& session, COrgCache& names) {
    const ContentType type =
        session.draft.find("<sms>") != std::string::npos ? ContentType::Sms : ContentType::Text;
    return PreviewOf(CreateBody(type, session.draft).get(), names);
}
