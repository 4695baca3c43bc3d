// Which session a request to chat with a person opens, and that a listed one is reused.
#include <gtest/gtest.h>

#include "MainWndLogic/OpenChat.h"

namespace {

TEST(OpenChatPlan, SessionKindAndReuse) {
    const std::string ownJid = "1001@z";
    const struct {
        const char* target;
        long mode;
        std::optional<ConversationKind> existingKind;
        const char* sessionId;  // "" nothing opens
        ConversationKind kind;
        bool addSession;
    } cases[] = {
        {"3003", 0, std::nullopt, "3003@z", ConversationKind::Chat, true},    // member id from a member menu
        {"3003@z", 0, std::nullopt, "3003@z", ConversationKind::Chat, true},  // bare JID from a personal card
        {"3003@z/pc", 0, std::nullopt, "3003@z", ConversationKind::Chat, true},          // resource dropped
        {"sec.z", 0, std::nullopt, "sec.z", ConversationKind::Chat, true},               // the assistant
        {"13800000000", 1, std::nullopt, "13800000000@z", ConversationKind::Sms, true},  // text-message chat
        {"3003@z", 0, ConversationKind::Chat, "3003@z", ConversationKind::Chat,
         false},  // listed: reused, not added again
        {"3003", 1, ConversationKind::Chat, "3003@z", ConversationKind::Chat,
         false},  // listed keeps its kind and page
        {"4004@z", 0, ConversationKind::Sms, "4004@z", ConversationKind::Sms, false},
        {"demo-room@muc.z", 4, std::nullopt, "demo-room@muc.z", ConversationKind::GroupChat,
         true},  // a room's conversation
        {"r1@conference.z/1001", 4, std::nullopt, "r1@conference.z", ConversationKind::GroupChat, true},
        {"demo-room@muc.z", 4, ConversationKind::GroupChat, "demo-room@muc.z", ConversationKind::GroupChat,
         false},  // its listed session
        {"", 0, std::nullopt, "", ConversationKind::Chat, false},
        {"1001", 0, std::nullopt, "", ConversationKind::Chat, false},  // never with oneself
        {"1001@z/pc", 0, ConversationKind::Chat, "", ConversationKind::Chat, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " mode " + std::to_string(c.mode));
        const stOpenChatPlan plan = PlanOpenChat(c.target, c.mode, c.existingKind, ownJid);
        EXPECT_EQ(plan.sessionId, c.sessionId);
        if (plan.sessionId.empty())
            continue;
        EXPECT_EQ(plan.kind, c.kind);
        EXPECT_EQ(plan.addSession, c.addSession);
    }
}

TEST(OpenChatPlan, SessionIdOfTargets) {
    EXPECT_EQ(OpenChatSessionId("3003"), "3003@z");
    EXPECT_EQ(OpenChatSessionId("sec.z"), "sec.z");
    EXPECT_EQ(OpenChatSessionId("n1@schnotice.z"), "n1@schnotice.z");
    EXPECT_EQ(OpenChatSessionId(""), "");
}

}  // namespace
