// Which menu a click on a chat message opens: each part of a message element, both buttons, own and
// peer messages in each send state, online and offline; and what the chosen menu carries.
#include <gtest/gtest.h>

#include "MainWndLogic/BubbleMenu.h"

namespace {

using P = BubblePart;
using M = MessageMenu;

struct BubbleMenuCase {
    const char* what;
    stBubbleFacts facts;
    bool open;
    M menu;
    bool recallable;
};

// facts: part, right button, own, send page, delivered, online
const BubbleMenuCase kBubbleMenuCases[] = {
    {"own sent text", {P::Text, true, true, 0, true, true}, true, M::Text, true},
    {"own sent text offline", {P::Text, true, true, 0, true, false}, true, M::Text, false},
    {"own text not yet numbered", {P::Text, true, true, 0, false, true}, true, M::Text, false},
    {"own text still sending", {P::Text, true, true, 1, true, true}, true, M::Text, false},
    {"own failed text", {P::Text, true, true, 2, false, true}, true, M::Text, false},
    {"peer text", {P::Text, true, false, -1, true, true}, true, M::Text, false},
    {"own sent picture", {P::Picture, true, true, 0, true, true}, true, M::Picture, true},
    {"own failed picture", {P::Picture, true, true, 2, false, true}, true, M::Picture, false},
    {"peer picture", {P::Picture, true, false, -1, true, true}, true, M::Picture, false},
    {"own sent card", {P::Card, true, true, 0, true, true}, true, M::Recall, true},
    {"own card offline", {P::Card, true, true, 0, true, false}, false, M::Recall, false},
    {"own failed card", {P::Card, true, true, 2, false, true}, false, M::Recall, false},
    {"peer card", {P::Card, true, false, -1, true, true}, false, M::Recall, false},
    {"failed mark, right button", {P::SendState, true, true, 2, false, true}, true, M::SendFail, false},
    {"failed mark, left button", {P::SendState, false, true, 2, false, false}, true, M::SendFail, false},
    {"sending mark", {P::SendState, false, true, 1, false, true}, false, M::Text, false},
    {"mark of a sent message", {P::SendState, true, true, 0, true, true}, false, M::Text, false},
    {"left button on text", {P::Text, false, true, 0, true, true}, false, M::Text, false},
    {"left button on picture", {P::Picture, false, false, -1, true, true}, false, M::Text, false},
    {"avatar, voice or file", {P::None, true, true, 0, true, true}, false, M::Text, false},
};

TEST(BubbleMenu, EachPartAndStateOpensItsMenu) {
    for (const BubbleMenuCase& c : kBubbleMenuCases) {
        SCOPED_TRACE(c.what);
        const stBubbleMenuChoice choice = ChooseBubbleMenu(c.facts);
        EXPECT_EQ(choice.open, c.open);
        if (c.open) {
            EXPECT_EQ(choice.menu, c.menu);
        }
        EXPECT_EQ(choice.recallable, c.recallable);
    }
}

TEST(BubbleMenu, RequestCarriesWhatTheMenuActsOn) {
    const stBubbleMenuChoice picture{true, M::Picture, true};
    stMessageMenuRequest r = BubbleMenuRequest(picture, "m1", "1001@z/pc", "2002@z", 1700000000, "/p/a.png");
    EXPECT_EQ(r.menu, M::Picture);
    EXPECT_EQ(r.picturePath, "/p/a.png");
    EXPECT_TRUE(r.recallable);
    EXPECT_EQ(r.message.msgId, "m1");
    EXPECT_EQ(r.message.senderJid, "1001@z/pc");
    EXPECT_EQ(r.message.receiverJid, "2002@z");
    EXPECT_EQ(r.message.sendTime, 1700000000);

    // a message that may not be recalled names nothing a recall could use
    r = BubbleMenuRequest({true, M::Text, false}, "m2", "1001@z/pc", "room@conference.z", 5, "/p/b.png");
    EXPECT_EQ(r.menu, M::Text);
    EXPECT_FALSE(r.recallable);
    EXPECT_TRUE(r.message.msgId.empty());
    EXPECT_TRUE(r.picturePath.empty());

    r = BubbleMenuRequest({true, M::SendFail, false}, "m3", "1001@z/pc", "2002@z", 5, "");
    EXPECT_EQ(r.menu, M::SendFail);
    EXPECT_EQ(r.messageId, "m3");
}

}  // namespace
