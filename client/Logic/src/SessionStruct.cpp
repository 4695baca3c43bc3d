#include "Logic/SessionStruct.h"

#include <memory>

#include "ClientText.h"
#include "Logic/Body.h"
#include "Logic/OrgCache.h"

std::string CSessionStruct::GetPreviewText() const
{
    const bool notices = conversation.bare() == MakeReliableNoticeName("z");
    std::string prefix;
    if (notices || (msgType == 4 && contentType != 6))
        prefix = COrgCache::GetMemberNameAndAvatar(sender.username(), nullptr, false) + "：";
    if (notices)
        return prefix + content;
    std::unique_ptr<CBody> body(CBody::CreateBody(contentType, content));
    return prefix + (body ? body->GetPreviewText() : std::string());
}

std::string CSessionStruct::GetDraftPreviewText() const
{
    std::unique_ptr<CBody> body(CBody::CreateBody(draft.find("<sms>") != std::string::npos ? 4 : 1, draft));
    return body ? body->GetPreviewText() : std::string();
}
