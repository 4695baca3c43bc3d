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
    case 0:
    case 13: return "未下载";
    case 1: {
        std::string path;
        if (msg.contentType == 3) {
            CFileBody file;
            ReadBody(file, msg.content);
            if (files)
                path = files->GetUserAvatarPath(file.fileUrl);
        } else {
            path = msg.content;
        }
        return path.empty() ? "接收失败" : "已接收";
    }
    case 2: return "发送失败，请检查网络";
    case 3: return msg.contentType == 3 ? "离线文件发送成功" : "发送成功";
    case 4: return "接收失败，您取消了接收";
    case 5: return "发送失败，对方拒绝接收";
    case 6: return "发送失败，您取消了发送";
    case 7: return "接收失败，请检查网络";
    case 8:
    case 11: return "接收失败，对方取消发送";
    case 9: return "发送失败，对方取消接收";
    case 10: return "发送失败，打开文件失败";
    case 12: return "对方转用离线方式发送";
    case 15: return "网络错误，请检查网络";
    default: return std::string();
    }
}

std::string MessageSearchKey(int contentType, const std::string& content) {
    return BodyPlainText(contentType, content);
}

std::string SessionPreviewText(const CSessionStruct& session, COrgCache& names) {
    const bool notices = session.conversation.bare() == MakeReliableNoticeName("z");
    std::string prefix;
    if (notices || (session.msgType == 4 && session.contentType != 6))
        prefix = names.GetMemberNameAndAvatar(session.sender.username(), nullptr, false) + "：";
    if (notices)
        return prefix + session.content;
    return prefix + PreviewOf(CreateBody(session.contentType, session.content).get(), names);
}

std::string DraftPreviewText(const CSessionStruct& session, COrgCache& names) {
    const int type = session.draft.find("<sms>") != std::string::npos ? 4 : 1;
    return PreviewOf(CreateBody(type, session.draft).get(), names);
}
