// The message elements' decisions without a window: item skins, file bubble pages, time items,
// department ids of room JIDs, sender keys and the feedback reply's RTF.
#include <gtest/gtest.h>

#include "ChatUILogic/ChatItemRules.h"

namespace {

// Neighbouring rows mostly differ in one input, so a failure points to one condition. The first
// two, for instance, differ only in the local copy, which moves an own sent file from page 1 to
// page 2.
TEST(ChatItemRules, FileBubblePages) {
    // Types and states are raw enum values, cast in the loop. The expected results need 3 to be
    // File and 64 PeerFile, and states 1, 3 and 13 to be Read, Sent and NotDownloaded; renumbering
    // the enums breaks the table.
    const struct {
        bool own;
        int type, state;
        bool local;
        bool visible;
        int page;
        bool transmit, sentPrompt;
    } cases[] = {
        // own
        {true, 3, 3, true, true, 1, false, false},
        {true, 3, 3, false, true, 2, true, false},
        {true, 3, 1, false, true, 1, false, true},
        {true, 64, 1, true, true, 1, false, true},
        {true, 3, 13, false, true, 2, true, false},
        {true, 64, 13, false, false, 0, false, false},
        {true, 64, 3, true, false, 0, false, false},
        {true, 3, 2, false, false, 0, false, false},
        // from others
        {false, 3, 1, true, true, 1, false, false},
        {false, 64, 3, true, true, 1, false, false},
        {false, 3, 0, false, true, 2, true, false},
        {false, 64, 13, false, true, 2, true, false},
        {false, 64, 1, false, true, 3, false, false},  // received, its file gone
        {false, 3, 1, false, true, 3, false, false},
        {false, 64, 4, false, true, 3, false, false},
        {false, 3, 4, false, true, 2, true, false},
        {false, 3, 7, false, true, 3, false, false},
    };
    for (const auto& c : cases) {
        const stFileBubblePage p = FileBubblePage(c.own, static_cast<ContentType>(c.type),
                                                  static_cast<MessageState>(c.state), c.local);
        // Names the failing row, for example "own 3/3 local" for the first one.
        const std::string what = std::string(c.own ? "own " : "other ") + std::to_string(c.type) + "/" +
                                 std::to_string(c.state) + (c.local ? " local" : "");
        EXPECT_EQ(p.visible, c.visible) << what;
        // The page of a hidden bubble has no meaning, so the 0 in those rows is a filler and is
        // not compared.
        if (c.visible)
            EXPECT_EQ(p.page, c.page) << what;
        // These two flags are compared for hidden bubbles as well, where both have to stay false.
        EXPECT_EQ(p.transmitContent, c.transmit) << what;
        EXPECT_EQ(p.sentPrompt, c.sentPrompt) << what;
    }
}

// The item skin by content, direction and sender; what the service put in place of a recalled
// message is a notice row whatever it was.
TEST(ChatItemRules, ItemSkins) {
    // The "sec.z" row has an ordinary sender, so its helper skin can come only from the
    // conversation. Type 7 stands for the types without a skin, which give an empty name.
    const struct {
        int type, state;
        bool own;
        const char* conversation;
        const char* skin;
    } cases[] = {
        {1, 1, false, "p@z", "chatitem_other.xml"},
        {1, 3, true, "p@z", "chatitem_self.xml"},
        {3, 3, true, "p@z", "chatitem_filetrans_self.xml"},
        {5, 1, false, "sec.z", "helperRichTextItem.xml"},
        {7, 1, false, "p@z", ""},
        {1, static_cast<int>(MessageState::Recalled), true, "p@z", "chatitem_notice.xml"},
        {1, static_cast<int>(MessageState::Recalled), false, "p@z", "chatitem_notice.xml"},
        {3, static_cast<int>(MessageState::Recalled), true, "p@z", "chatitem_notice.xml"},
    };
    for (const auto& c : cases) {
        CMessageStruct m;
        m.contentType = static_cast<ContentType>(c.type);
        m.state = static_cast<MessageState>(c.state);
        m.conversation = CJid(c.conversation);
        // Neither sender belongs to the school notice domain, so the notice skins are not reached
        // by this table.
        m.sender = CJid(c.own ? "me@z/pc_win" : "p@z/pc_win");
        EXPECT_EQ(ChatItemSkin(m, c.own), c.skin) << c.type << "/" << c.state;
    }
}

TEST(ChatItemRules, TimeItemsTwoMinutesApart) {
    const int64_t t = 1700000000;
    EXPECT_TRUE(NeedsTimeTip(false, 0, t));
    // A reference time of 0 counts as no reference, even when the caller says there is one.
    EXPECT_TRUE(NeedsTimeTip(true, 0, t));
    // The difference is -119 seconds, which divides to -1 minute; one second more gives -2 and a
    // time item.
    EXPECT_FALSE(NeedsTimeTip(true, t, t + 119));
    EXPECT_TRUE(NeedsTimeTip(true, t, t + 120));
    // A message older than the reference follows the same limit: 119 / 60 is 1, and 180 / 60 in
    // the next case is 3.
    EXPECT_FALSE(NeedsTimeTip(true, t, t - 119));
    EXPECT_TRUE(NeedsTimeTip(true, t, t - 180));
}

TEST(ChatItemRules, SenderKeys) {
    // This JID has no user part, so the domain itself serves as the key.
    EXPECT_EQ(ChatSenderKey(CJid("sec.z")), "sec.z");
    // The server "conference.z" contains "conference.", and neither the room nor the nickname is
    // used as a key.
    EXPECT_EQ(ChatSenderKey(CJid("r1@conference.z/nick")), "");
    EXPECT_EQ(ChatSenderKey(CJid("2002@z/pc_win")), "2002");
    // A school notice sender keeps its own user part as the key; only the skin choice treats its
    // domain specially.
    EXPECT_EQ(ChatSenderKey(CJid("77@schnotice.z")), "77");
    EXPECT_TRUE(IsSchoolNoticeSender(CJid("77@schnotice.z")));
    EXPECT_FALSE(IsSchoolNoticeSender(CJid("77@z")));
}

TEST(ChatItemRules, PictureNames) {
    const std::string url = "http://h/p";
    EXPECT_EQ(PictureFileName("a.png", url), "a.png");
    // Only the part behind the last slash survives, so the directories of a sender's path never
    // reach the file name.
    EXPECT_EQ(PictureFileName("/etc/passwd", url), "passwd");
    EXPECT_EQ(PictureFileName("..\\..\\x.png", url), "x.png");
    // Nothing is left behind the slash here, and ".." in the next case has no slash to cut at;
    // both names are refused and replaced by the hash of the url.
    EXPECT_EQ(PictureFileName("dir/", url), Md5FileName(url, ".png"));
    EXPECT_EQ(PictureFileName("..", url), Md5FileName(url, ".png"));
    EXPECT_EQ(Md5FileName("", ".amr"), "d41d8cd98f00b204e9800998ecf8427e.amr");
}

TEST(ChatItemRules, FeedbackReplyRtfEscapesItsTexts) {
    const std::string rtf = BuildFeedbackReplyRtf("谢谢{反馈}", "a\\b", "", 21);
    // The fragment runs from the font size to the closing brace, so it checks the order of reply
    // and feedback together with the escaping of braces in one and of a backslash in the other.
    EXPECT_NE(rtf.find("\\fs21 谢谢\\{反馈\\}\\par\\cf1意见反馈：a\\\\b\\cf0}"), std::string::npos) << rtf;
    // The order of the colours matters, because the texts refer to them by number: \cf1 is the
    // grey and \highlight2 the yellow.
    EXPECT_NE(rtf.find("\\colortbl ;\\red165\\green165\\blue165;\\red255\\green255\\blue0;"),
              std::string::npos);
    // the keyword is escaped as the texts are, so a backslash matches a backslash of the text
    const std::string marked = BuildFeedbackReplyRtf("x a\\b y", "none", "a\\b", 20);
    // Two blanks follow \highlight0: the first ends the control word, the second is the one before
    // "y" in the text.
    EXPECT_NE(marked.find("x \\highlight2 a\\\\b\\highlight0  y"), std::string::npos) << marked;
    // The keyword is marked in the reply and in the feedback alike, and its braces stay escaped;
    // bare ones would open and close an RTF group.
    const std::string braces = BuildFeedbackReplyRtf("{k}", "{k}", "{k}", 20);
    EXPECT_NE(
        braces.find(
            "\\highlight2 \\{k\\}\\highlight0 \\par\\cf1意见反馈：\\highlight2 \\{k\\}\\highlight0 \\cf0}"),
        std::string::npos)
        << braces;
}

}  // namespace
