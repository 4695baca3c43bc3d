#include "Logic/MessageStruct.h"

#include <memory>

#include "IClientCore.h"
#include "Logic/Bodies.h"

bool CMessageStruct::IsFromSelf() const
{
    IClientCore* core = GetClientCore();
    if (!core)
        return false;
    return sender.bare() == gloox::JID(core->GetClientJid()).bare();
}

bool CMessageStruct::PassesChatFilter() const
{
    return contentType != 64 && state != 2 && state != 6 && state != 10 && state != 11;
}

std::string CMessageStruct::GetPreviewText() const
{
    std::unique_ptr<CBody> body(CBody::CreateBody(contentType, content));
    return body ? body->GetPreviewText() : std::string();
}

std::string CMessageStruct::GetFileStatusText() const
{
    switch (state) {
    case 0:
    case 13: return "未下载";
    case 1: {
        std::string path;
        if (contentType == 3) {
            CFileBody file;
            file.Parse(content);
            if (IClientCore* core = GetClientCore())
                path = core->GetUserAvatarPath(file.fileUrl);
        } else {
            path = content;
        }
        return path.empty() ? "接收失败" : "已接收";
    }
    case 2: return "发送失败，请检查网络";
    case 3: return contentType == 3 ? "离线文件发送成功" : "发送成功";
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
