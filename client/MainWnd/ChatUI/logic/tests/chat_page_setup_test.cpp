// How a chat page is set up for each kind of conversation.
#include <gtest/gtest.h>

#include "ChatUILogic/ChatPageSetup.h"

namespace {

TEST(ChatPageSetup, EachKindOfConversation) {
    // Stands for an optional without a value, so that the table can hold all three outcomes of
    // feedback in one int.
    constexpr int kUntouched = -1;
    const struct {
        const char* sessionId;
        // Raw enum values: the expected flags need 4 to be GroupChat and 64 to be Sms.
        unsigned kind;
        const char* skin;
        bool helperHeader, hideSendFile;
        int feedback;  // -1 untouched, 0 hidden, 1 shown
        bool smsInput, hideInputTabs, askProfile, room;
    } cases[] = {
        {"3003@z", 1, "skin\\personchatLayout.xml", false, false, kUntouched, false, false, false, false},
        {"4004@z", 64, "skin\\personchatLayout.xml", false, false, kUntouched, true, false, true, false},
        {"sec.z", 1, "skin\\personchatLayout.xml", true, true, 1, false, false, false, false},
        {"mail@service.z", 1, "skin\\personchatLayout.xml", false, true, kUntouched, false, false, false,
         false},
        {"n1@schnotice.z", 1, "skin\\personchatLayout.xml", true, true, kUntouched, false, true, false,
         false},
        {"5005@conference.z", 4, "skin\\groupchatLayout.xml", false, false, 0, false, false, false, true},
        {"sec.z", 4, "skin\\groupchatLayout.xml", true, false, 0, false, false, false, true},
    };
    for (const auto& c : cases) {
        // The failures below do not name their row, so the trace adds the session id and kind.
        SCOPED_TRACE(std::string(c.sessionId) + " kind " + std::to_string(c.kind));
        const stChatPageSetup setup = ChatPageSetupOf(c.sessionId, static_cast<ConversationKind>(c.kind));
        // skin is a C string, so its characters are compared, not the pointers.
        EXPECT_STREQ(setup.skin, c.skin);
        // Kind 4 is the only one in the table that is not a person's page; a new row of another
        // such kind would need this line and the next changed.
        EXPECT_EQ(setup.person, c.kind != 4);
        EXPECT_EQ(setup.hideReliableNotice, c.kind != 4);
        EXPECT_EQ(setup.helperHeader, c.helperHeader);
        EXPECT_EQ(setup.hideSendFile, c.hideSendFile);
        // Flattens the optional: no value becomes -1, false 0 and true 1.
        EXPECT_EQ(setup.feedback.has_value() ? int(*setup.feedback) : kUntouched, c.feedback);
        EXPECT_EQ(setup.smsInput, c.smsInput);
        EXPECT_EQ(setup.hideInputTabs, c.hideInputTabs);
        EXPECT_EQ(setup.askProfile, c.askProfile);
        EXPECT_EQ(setup.room, c.room);
    }
}

TEST(ChatPageSetup, TheNoticeButtonShowsForAKnownRoomOfANoticeOrganisation) {
    const std::vector<std::string> orgs{"7001", "7002"};
    // The match is the second entry, so looking at the first alone would fail.
    EXPECT_TRUE(ShowsReliableNoticeButton(std::string("7002"), orgs));
    EXPECT_FALSE(ShowsReliableNoticeButton(std::string("7003"), orgs));
    EXPECT_FALSE(ShowsReliableNoticeButton(std::nullopt, orgs)) << "an unknown room";
    // The list holds an empty id on purpose: a plain search would find it, and only the check for
    // an empty organisation gives false.
    EXPECT_FALSE(ShowsReliableNoticeButton(std::string(), {""})) << "a self-built room has no organisation";
    EXPECT_FALSE(ShowsReliableNoticeButton(std::string("7001"), {}));
}

}  // namespace
