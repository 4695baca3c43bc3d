// The checks before a message is sent and the conversion of the typed text into the message format.
#include <gtest/gtest.h>

#include "confera_chat_logic/ChatSendRules.h"

using namespace confera_chat;

namespace {

// The first member tells a picture (true) from text (false); the second holds the path or the
// text.
ChatInputPiece chatSendTestText(const QString& text) { return {false, text}; }
ChatInputPiece chatSendTestImage(const QString& path) { return {true, path}; }
const QChar kSendTestMark(0x01);

}  // namespace

TEST(ChatSendRules, ChecksInOrder) {
    struct Case {
        bool empty, forbidden;
        int length;
        ChatRefusal refusal;
    };
    // The first two rows break several rules at once and show which refusal wins: Empty before
    // Forbidden, Forbidden before TooLong. A length of 4096 is still accepted; 4097 is the first
    // one refused.
    const Case cases[] = {
        {true, true, 5000, ChatRefusal::Empty},  {false, true, 5000, ChatRefusal::Forbidden},
        {false, false, 4096, ChatRefusal::None}, {false, false, 4097, ChatRefusal::TooLong},
        {false, false, 1, ChatRefusal::None},  // one emoticon alone
    };
    for (const Case& c : cases)
        EXPECT_EQ(chatPreSendCheck(c.empty, c.forbidden, c.length), c.refusal) << c.length;
    EXPECT_EQ(chatRefusalText(ChatRefusal::Empty), "Send content cannot be empty, Please enter again.");
    EXPECT_EQ(chatRefusalText(ChatRefusal::Forbidden), "You have been forbidden chat.");
    EXPECT_EQ(chatRefusalText(ChatRefusal::TooLong), "Your content is too long, Please enter again.");
    EXPECT_EQ(chatRefusalText(ChatRefusal::Picture),
              "Currently not allowed to send Picture, Please enter again.");
    EXPECT_EQ(chatRefusalText(ChatRefusal::Link), "Currently not allowed to send URL, Please enter again.");
    // The two kinds of refusal differ in where they are shown: TooLong belongs at the input, Empty
    // does not.
    EXPECT_TRUE(chatRefusalAtInput(ChatRefusal::TooLong));
    EXPECT_FALSE(chatRefusalAtInput(ChatRefusal::Empty));
}

TEST(ChatSendRules, ConversionTable) {
    struct Case {
        // One inner list per paragraph, holding its text and picture pieces in order.
        QVector<ChatInputParagraph> paragraphs;
        QString text;
    };
    const Case cases[] = {
        {{{chatSendTestText("a")}, {chatSendTestText("b")}}, "a<br/>b"},
        {{{chatSendTestText(QString("a") + QChar(0x2028) + "b")}}, "a<br/>b"},
        {{{chatSendTestText("a\tb  c")}}, "a&nbsp;&nbsp;b&nbsp;&nbsp;c"},
        {{{chatSendTestText("<b>&'\"")}}, "&lt;b&gt;&amp;&apos;&quot;"},
        {{{chatSendTestText("see www.example.com and http://x.org/a?b=1 <end>")}},
         "see&nbsp;<a href=\"www.example.com\" target=\"_blank\">www.example.com</a>&nbsp;and&nbsp;"
         "<a href=\"http://x.org/a?b=1\" target=\"_blank\">http://x.org/a?b=1</a>&nbsp;&lt;end&gt;"},
        {{{chatSendTestImage(":/Res/FaceImg/QQ/2.gif"), chatSendTestText("hi")}},
         QString(kSendTestMark) + QChar(0x01) + ":/Res/FaceImg/QQ/2.gif" + kSendTestMark + "hi"},
        {{{chatSendTestImage("file:///tmp/pics/cat.jpg")}},
         QString(kSendTestMark) + QChar(0x02) + "chatpic/cat.jpg" + kSendTestMark},
    };
    for (const Case& c : cases) {
        // Both rights are granted, so no case can be refused and only the conversion is tested.
        const ChatConversion conversion = chatConvertInput(c.paragraphs, true, true, "chatpic/");
        EXPECT_EQ(conversion.refusal, ChatRefusal::None);
        EXPECT_EQ(conversion.text, c.text);
    }
}

TEST(ChatSendRules, RightsRefuseAfterQueuingEarlierPictures) {
    // The order matters: the picture comes before the link, so it is already queued when the link
    // is refused.
    const QVector<ChatInputParagraph> message = {
        {chatSendTestImage("/tmp/one.png"), chatSendTestText("look at http://x.org")}};
    const ChatConversion noLinks = chatConvertInput(message, true, false, "p/");
    EXPECT_EQ(noLinks.refusal, ChatRefusal::Link);
    // A caller that stops at the refusal still finds this upload in the result.
    ASSERT_EQ(noLinks.uploads.size(), 1);
    EXPECT_EQ(noLinks.uploads[0].remote, "p/one.png");
    EXPECT_EQ(noLinks.uploads[0].local, "/tmp/one.png");

    // Here the very first piece is refused, so nothing has been queued.
    const ChatConversion noPictures = chatConvertInput(message, false, true, "p/");
    EXPECT_EQ(noPictures.refusal, ChatRefusal::Picture);
    EXPECT_TRUE(noPictures.uploads.isEmpty());

    // Emoticons are no pictures; plain text is no link.
    const ChatConversion faces = chatConvertInput(
        {{chatSendTestImage(":/Res/FaceImg/QQ/1.gif"), chatSendTestText("plain")}}, false, false, "p/");
    EXPECT_EQ(faces.refusal, ChatRefusal::None);
}
