// How received texts are shown: tokens, the markup a peer may use, times and the special messages.
#include <gtest/gtest.h>

#include <QUrl>

#include "confera_chat_logic/ChatDisplayRules.h"
#include "confera_chat_logic/ChatSendRules.h"

using namespace confera_chat;

namespace {

// Builds a token as it arrives in a message: mark, one kind character, payload, mark. The tests
// below use kinds 1 (face), 2 (picture) and 3, which the converter does not know.
QString chatDisplayTestToken(int kind, const QString& payload) {
    return QString(QChar(0x01)) + QChar(kind) + payload + QChar(0x01);
}

}  // namespace

TEST(ChatDisplayRules, TokensAndMarkup) {
    // Text and target are equal here, so this link serves as both input and expected output.
    const QString link = "<a href=\"http://x.org\" target=\"_blank\">http://x.org</a>";
    struct Case {
        QString content, html;
    };
    // A complete token of unknown kind vanishes with its payload, while a single 0x01 without a
    // partner stays in the text. Entities, line breaks and the format's own links pass; other
    // markup comes out escaped and so shows as plain characters.
    const Case cases[] = {
        {"a" + chatDisplayTestToken(3, "zzz") + "b", "ab"},
        {QString("a") + QChar(0x01) + "b", QString("a") + QChar(0x01) + "b"},
        {"x&nbsp;&amp;y<br/>z", "x&nbsp;&amp;y<br/>z"},
        {link, link},
        {"<img src=file:///etc/passwd>", "&lt;img src=file:///etc/passwd&gt;"},
        {"<img src=\"file:///etc/passwd\"/>", "&lt;img src=&quot;file:///etc/passwd&quot;/&gt;"},
        {"<b>bold</b> & more", "&lt;b&gt;bold&lt;/b&gt; &amp; more"},
        // A link whose text differs from its target is not the format's.
        {"<a href=\"http://evil.org\" target=\"_blank\">http://x.org</a>",
         "&lt;a href=&quot;http://evil.org&quot; target=&quot;_blank&quot;&gt;http://x.org&lt;/a&gt;"},
        {"<a href=\"javascript:alert(1)\" target=\"_blank\">javascript:alert(1)</a>",
         "&lt;a href=&quot;javascript:alert(1)&quot; "
         "target=&quot;_blank&quot;&gt;javascript:alert(1)&lt;/a&gt;"},
        // A face outside the resources is dropped.
        {chatDisplayTestToken(1, "/etc/passwd"), ""},
        {chatDisplayTestToken(1, ":/Res/../../etc/x"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chatContentToHtml(c.content, "/tmp/t").html, c.html) << c.content.toStdString();

    // The format's own output passes unchanged.
    const QString typed = chatTextPieceToHtml("a <b> www.x.org\tend");
    // Sanitizing has to leave its own kind of output alone, or "&lt;" would become "&amp;lt;" and
    // show wrongly. The typed sample covers an escaped bracket, a bare www link and a tab.
    EXPECT_EQ(chatSanitizeHtml(typed), typed);
}

TEST(ChatDisplayRules, FacesAndPictures) {
    const ChatDisplayHtml face =
        chatContentToHtml(chatDisplayTestToken(1, ":/Res/FaceImg/handclap2.png"), "/tmp/t/");
    EXPECT_EQ(face.faces, QStringList{":/Res/FaceImg/handclap2.png"});
    // The reported face keeps its full resource path, but the image source drops the "FaceImg"
    // folder.
    EXPECT_EQ(face.html, "<img src=\"" + QUrl::fromLocalFile(":/Res/handclap2.png").toString() + "\"/>");

    struct Case {
        QString remote, local;
    };
    // Only the last component of the remote name, after either kind of slash, goes into the local
    // path, so "chatpic/../../home/u/.bashrc" maps to "/tmp/t/.bashrc". When that component is
    // ".." or empty there is neither a download nor an image.
    const Case cases[] = {
        {"chatpic/cat.png", "/tmp/t/cat.png"},
        {"chatpic/../../home/u/.bashrc", "/tmp/t/.bashrc"},
        {"..\\..\\x.png", "/tmp/t/x.png"},
        {"a/..", ""},
        {"dir/", ""},
    };
    for (const Case& c : cases) {
        // The folder is passed without a trailing slash, so the expected local paths also check
        // that one is added.
        const ChatDisplayHtml shown = chatContentToHtml(chatDisplayTestToken(2, c.remote), "/tmp/t");
        if (c.local.isEmpty()) {
            EXPECT_TRUE(shown.downloads.isEmpty()) << c.remote.toStdString();
            EXPECT_EQ(shown.html, "");
            continue;
        }
        // The size must be asserted, because the next lines read element 0.
        ASSERT_EQ(shown.downloads.size(), 1) << c.remote.toStdString();
        // The download keeps the remote name exactly as received; only the local name is reduced.
        EXPECT_EQ(shown.downloads[0].remote, c.remote);
        EXPECT_EQ(shown.downloads[0].local, c.local);
        EXPECT_EQ(shown.html, "<img src=\"" + QUrl::fromLocalFile(c.local).toString() + "\"/>");
    }
}

TEST(ChatDisplayRules, SystemLines) {
    // The text is escaped before its newline turns into a tag; the other way round, the "<br/>"
    // would be escaped too.
    EXPECT_EQ(chatSystemTextToHtml("Failed to send msg(<b>)\nreason:x & y"),
              "Failed to send msg(&lt;b&gt;)<br/>reason:x &amp; y");
}

TEST(ChatDisplayRules, RowTimes) {
    // The current day is an argument, so the result does not depend on the clock of the machine
    // running the test.
    const QDate today(2026, 3, 5);
    EXPECT_EQ(chatRowTimeText(QDateTime(today, QTime(9, 8, 7)), today), "09:08:07");
    // One day's difference is enough to add the date, even when less than a day has passed.
    EXPECT_EQ(chatRowTimeText(QDateTime(today.addDays(-1), QTime(23, 59, 1)), today), "2026-03-04 23:59:01");
}

TEST(ChatDisplayRules, SpecialMessages) {
    struct Case {
        short from;
        QString content;
        ChatSpecialKind kind;
    };
    // The red packet mark is found after other text as well, and its "x" must be lower case.
    // Sender 0 stands for the system, so the same mark from it gives None.
    const Case cases[] = {
        {5, "red 0x10x4", ChatSpecialKind::RedPacket},
        {5, "0x10x5{\"info\":\"Gift\",\"num\":1234}", ChatSpecialKind::Reward},
        {0, "0x10x4", ChatSpecialKind::None},  // system lines are never special
        {5, "0X10X4", ChatSpecialKind::None},
        {5, "hello", ChatSpecialKind::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chatSpecialKind(c.from, c.content), c.kind) << c.content.toStdString();

    EXPECT_EQ(chatRedPacketText(QTime(7, 5, 3)),
              "System message [07:05:03]:\nPlease use phone to get red packets.");
    // The number counts hundredths: 1234 becomes "12.34", both in the amount and in the detail
    // line.
    const ChatReward reward = chatRewardOf("0x10x5{\"info\":\"Gift\",\"num\":1234}", "Ann");
    EXPECT_EQ(reward.title, "Gift");
    EXPECT_EQ(reward.amount, "12.34");
    EXPECT_EQ(reward.detail, "Ann awarded anchor 12.34 yuan");
    // Without readable JSON after the mark the reward still comes back, with an empty title and a
    // zero amount.
    const ChatReward broken = chatRewardOf("0x10x5 no json", "Ann");
    EXPECT_EQ(broken.title, "");
    EXPECT_EQ(broken.amount, "0.00");
}

TEST(ChatDisplayRules, LinksThatOpen) {
    struct Case {
        QString url;
        bool opens;
        QString opened;
    };
    const Case cases[] = {
        {"http://x.org/a", true, "http://x.org/a"}, {"https://x.org", true, "https://x.org"},
        {"ftp://x.org/f", true, "ftp://x.org/f"},   {"www.x.org", true, "http://www.x.org"},
        {"file:///etc/passwd", false, ""},          {"news://x.org", false, ""},
        {"javascript:alert(1)", false, ""},         {"http://x.org/<script>", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chatLinkMayOpen(c.url), c.opens) << c.url.toStdString();
        if (c.opens) {
            EXPECT_EQ(chatLinkToOpen(c.url), c.opened);
        }
    }
}
