// Which menu a click on a chat message opens: each part of a message element, both buttons, own and
// peer messages in each send state, online and offline; and what the chosen menu carries.
#include <gtest/gtest.h>

#include "MainWndLogic/BubbleMenu.h"
#include "Records/MenuRecords.h"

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
    {"avatar or voice", {P::None, true, true, 0, true, true}, false, M::Text, false},
    // a file bubble: its actions, and the recall of an own file the service numbered
    {"own sent file", {P::File, true, true, 0, true, true, {0}}, true, M::File, true},
    {"own sent file offline", {P::File, true, true, 0, true, false, {0}}, true, M::File, false},
    {"own file still sending", {P::File, true, true, 1, false, true}, false, M::File, false},
    {"peer file to receive", {P::File, true, false, -1, true, true, {1, 2}}, true, M::File, false},
    {"peer file coming in", {P::File, true, false, -1, true, true, {3}}, true, M::File, false},
    {"left button on a file", {P::File, false, false, -1, true, true, {1, 2}}, false, M::Text, false},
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

    // a file menu names its message and offers the bubble's actions
    r = BubbleMenuRequest({true, M::File, false, {1, 2}}, "m4", "1001@z/pc", "2002@z", 5, "");
    EXPECT_EQ(r.menu, M::File);
    EXPECT_EQ(r.messageId, "m4");
    EXPECT_EQ(r.fileActions, (std::vector<int>{1, 2}));
}

// The file menu's rows stand for the bubble's buttons: each action its button, the actions of the
// buttons shown in the menu's order.
TEST(BubbleMenu, FileRowsAreTheBubblesButtons) {
    EXPECT_STREQ(FileMenuButton(kFileMenuOpen), "chat_filetrans_openfile");
    EXPECT_STREQ(FileMenuButton(kFileMenuSave), "FileTrans_btnBubbleSave");
    EXPECT_STREQ(FileMenuButton(kFileMenuSaveAs), "FileTrans_btnBubbleSaveAs");
    EXPECT_STREQ(FileMenuButton(kFileMenuCancel), "FileTrans_btnBubbleCancle");
    EXPECT_STREQ(FileMenuButton(9), "");
    const auto shown = [](std::initializer_list<const char*> names) {
        return [names](const std::string& button) {
            for (const char* n : names)
                if (button == n)
                    return true;
            return false;
        };
    };
    EXPECT_EQ(FileMenuActionsShown(shown({"FileTrans_btnBubbleSaveAs", "FileTrans_btnBubbleSave"})),
              (std::vector<int>{kFileMenuSave, kFileMenuSaveAs}));
    EXPECT_EQ(FileMenuActionsShown(shown({"chat_filetrans_openfile"})), (std::vector<int>{kFileMenuOpen}));
    EXPECT_TRUE(FileMenuActionsShown(shown({})).empty());
}

}  // namespace
