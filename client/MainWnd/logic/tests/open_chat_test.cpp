// Which session a request to chat with a person opens, and that a listed one is reused.
#include <gtest/gtest.h>

#include "MainWndLogic/OpenChat.h"

namespace {

TEST(OpenChatPlan, SessionKindAndReuse) {
    const std::string ownJid = "1001@z";
    const struct {
        const char* target;
        long mode;
        int existingKind;
        const char* sessionId;  // "" nothing opens
        unsigned kind;
        bool addSession;
    } cases[] = {
        {"3003", 0, -1, "3003@z", 1, true},                 // member id from a member menu
        {"3003@z", 0, -1, "3003@z", 1, true},               // bare JID from a personal card
        {"3003@z/pc", 0, -1, "3003@z", 1, true},            // resource dropped
        {"sec.z", 0, -1, "sec.z", 1, true},                 // the assistant
        {"13800000000", 1, -1, "13800000000@z", 64, true},  // text-message chat
        {"3003@z", 0, 1, "3003@z", 1, false},               // listed: reused, not added again
        {"3003", 1, 1, "3003@z", 1, false},                 // listed keeps its kind and page
        {"4004@z", 0, 64, "4004@z", 64, false},
        {"demo-room@muc.z", 4, -1, "demo-room@muc.z", 4, true},  // a room's conversation
        {"r1@conference.z/1001", 4, -1, "r1@conference.z", 4, true},
        {"demo-room@muc.z", 4, 4, "demo-room@muc.z", 4, false},  // its listed session
        {"", 0, -1, "", 1, false},
        {"1001", 0, -1, "", 1, false},  // never with oneself
        {"1001@z/pc", 0, 1, "", 1, false},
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
