#include "MainWndLogic/OpenChat.h"

#include "Common/Constants.h"
#include "Common/MsgPayloads.h"
#include "Records/Jid.h"
#include "Records/MessageKinds.h"

std::string OpenChatSessionId(const std::string& target) {
    if (target.empty())
        return std::string();
    // a bare member id names a person of the service's domain; "sec.z" and JIDs are kept
    if (target.find('@') == std::string::npos && target.find('.') == std::string::npos &&
        target.find('/') == std::string::npos)
        return target + "@" + SERVICE_DOMAIN;
    return CJid(target).bare();
}

stOpenChatPlan PlanOpenChat(const std::string& target, long mode,
                            std::optional<ConversationKind> existingKind, const std::string& ownBareJid) {
    stOpenChatPlan plan;
    plan.sessionId = OpenChatSessionId(target);
    if (plan.sessionId.empty() || plan.sessionId == ownBareJid) {
        plan.sessionId.clear();
        return plan;
    }
    if (existingKind) {
        plan.kind = *existingKind;
        return plan;
    }
    plan.kind = mode == kOpenSmsChat    ? ConversationKind::Sms
                : mode == kOpenRoomChat ? ConversationKind::GroupChat
                                        : ConversationKind::Chat;
    plan.addSession = true;
    return plan;
}
