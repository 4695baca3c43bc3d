// Results in sending order, history paging, the moderation menu and options, the input's keys and
// the export's rules.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include "confera_chat_logic/ChatExportRules.h"
#include "confera_chat_logic/ChatHistoryRules.h"
#include "confera_chat_logic/ChatInputKeys.h"
#include "confera_chat_logic/ChatModerationRules.h"
#include "confera_chat_logic/ChatSendQueue.h"

using namespace confera_chat;

namespace {

// Stands in for the engine's error texts, so that the expected failure text can be written out
// exactly.
QString chatFlowTestErrorText(int err) { return "error " + QString::number(err); }

ChatPendingEntry chatFlowTestEntry(int row, const QString& content) {
    ChatPendingEntry entry;
    entry.rowId = row;
    entry.msg.content = content;
    return entry;
}

}  // namespace

// A result carries only an error code and no row, so the queue gives it to the oldest pending
// entry. Adding entries in any order other than the sending order would settle the wrong rows.
TEST(ChatSendQueue, ResultsSettleInSendingOrder) {
    ChatSendQueue queue;
    // A result that arrives with nothing pending is ignored.
    EXPECT_EQ(queue.settle(0, chatFlowTestErrorText).kind, ChatSettle::Nothing);
    queue.addPending(chatFlowTestEntry(1, "one"));
    queue.addPending(chatFlowTestEntry(2, "two"));
    queue.addPending(chatFlowTestEntry(3, "three"));

    ChatSettleResult first = queue.settle(0, chatFlowTestErrorText);
    EXPECT_EQ(first.kind, ChatSettle::Settled);
    EXPECT_EQ(first.entry.rowId, 1);

    // Error 12 allows a resend, so entry 2 leaves the pending list but is kept in the failed list.
    ChatSettleResult second = queue.settle(12, chatFlowTestErrorText);
    EXPECT_EQ(second.kind, ChatSettle::Resend);
    EXPECT_EQ(second.entry.rowId, 2);
    ASSERT_EQ(queue.failed().size(), 1);

    // Error 3 does not allow a resend: the entry is dropped for good, and its content survives
    // only in the failure text.
    ChatSettleResult third = queue.settle(3, chatFlowTestErrorText);
    EXPECT_EQ(third.kind, ChatSettle::Dropped);
    EXPECT_EQ(third.failureText, "Failed to send msg(three)\nreason:error 3");
    EXPECT_TRUE(queue.pending().isEmpty());

    // No failed entry has row 7, so there is nothing to send again.
    EXPECT_FALSE(queue.resend(7).has_value());
    // A resend moves the entry from the failed list to the end of the pending one, where it waits
    // for a new result.
    const auto again = queue.resend(2);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->msg.content, "two");
    EXPECT_TRUE(queue.failed().isEmpty());
    ASSERT_EQ(queue.pending().size(), 1);
    queue.clear();
    EXPECT_TRUE(queue.pending().isEmpty());
}

TEST(ChatSendQueue, ResendErrorsAndNames) {
    // The loop goes past both ends of the range, so 5 and 15 check that only 6 to 14 allow a
    // resend.
    for (int err = 0; err <= 16; ++err)
        EXPECT_EQ(chatErrorAllowsResend(err), err >= 6 && err <= 14) << err;
    // The name carries its row number, which is how a click on the link finds the entry to resend.
    const QString four = chatResendName(4);
    const QString five = chatResendName(5);
    EXPECT_NE(four, five);
    EXPECT_TRUE(chatIsResendLink(four));
    EXPECT_EQ(chatResendRowOf(four), 4);
    EXPECT_EQ(chatResendRowOf(five), 5);
    // Other links give -1, even one that ends in a number, so they are not taken for a resend.
    EXPECT_EQ(chatResendRowOf("http://x.org#3"), -1);
    EXPECT_EQ(chatResendRowOf("npic_resend_x"), -1);
    // The link survives the view's URL handling.
    EXPECT_EQ(QUrl(four).toString(), four);
}

TEST(ChatHistoryRules, PagesAndBar) {
    // The next page is asked for before the smallest serial number shown, wherever it stands in
    // the list; 0 means that no message is shown yet.
    EXPECT_EQ(chatHistoryBeforeSn({}), 0);
    EXPECT_EQ(chatHistoryBeforeSn({40, 12, 77}), 12);
    // A full page of 50 suggests that older messages remain, while a shorter one, even by a single
    // message, ends the history.
    EXPECT_EQ(chatLoadStateAfter(50), kChatCanLoadMore);
    EXPECT_EQ(chatLoadStateAfter(49), kChatNoMoreData);
    EXPECT_EQ(chatLoadStateAfter(0), kChatNoMoreData);
}

TEST(ChatHistoryRules, WheelGesture) {
    // One wheel event: its time in milliseconds, its delta (positive is upward) and whether it
    // should trigger loading.
    struct Step {
        qint64 at;
        int delta;
        bool loads;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The first notch starts the gesture and the fifth upward one after it loads, hence six steps
    // in the first case. In the second, the notch at 2300 follows a pause of 1100 ms and becomes a
    // new first notch; without the restart, loading would come at 2500 instead of 2800. In the
    // third, the downward notch at 1100 cancels one upward notch, so two more steps are needed.
    const Case cases[] = {
        {"fifth notch within a second",
         {{1000, 120, false},
          {1100, 120, false},
          {1200, 120, false},
          {1300, 120, false},
          {1400, 120, false},
          {1500, 120, true}}},
        {"a pause starts again",
         {{1000, 120, false},
          {1100, 120, false},
          {1200, 120, false},
          {2300, 120, false},
          {2400, 120, false},
          {2500, 120, false},
          {2600, 120, false},
          {2700, 120, false},
          {2800, 120, true}}},
        {"downward notches count down",
         {{1000, 120, false},
          {1100, -120, false},
          {1200, 120, false},
          {1300, 120, false},
          {1400, 120, false},
          {1500, 120, false},
          {1600, 120, false},
          {1700, 120, true}}},
    };
    for (const Case& c : cases) {
        // The gesture keeps its count between calls, so each case needs a fresh one.
        ChatWheelGesture gesture;
        for (const Step& s : c.steps)
            EXPECT_EQ(gesture.onWheel(s.at, s.delta), s.loads) << c.name << " at " << s.at;
    }
}

TEST(ChatModerationRules, MenuEntriesByRow) {
    struct Case {
        bool hasRow;
        int sn;
        bool passed;
        bool pass, del;
    };
    // Pass and delete need a real serial number, which a waiting row with -1 does not have. A
    // passed row can still be deleted but not passed again.
    const Case cases[] = {
        {false, 0, false, false, false},  // empty space
        {true, -1, false, false, false},  // own waiting row
        {true, 7, false, true, true},
        {true, 7, true, false, true},
    };
    for (const Case& c : cases) {
        const ChatMenuEntries entries = chatMenuEntries(c.hasRow, c.sn, c.passed);
        EXPECT_EQ(entries.pass, c.pass) << c.sn;
        EXPECT_EQ(entries.del, c.del) << c.sn;
        // Clearing and exporting act on the whole view, so they are offered whatever was clicked.
        EXPECT_TRUE(entries.clear);
        EXPECT_TRUE(entries.exportIm);
    }
}

TEST(ChatModerationRules, OptionsAndTexts) {
    // The two options work in opposite senses: all-mute is checked while 9 is absent from the
    // list, need-check while 20 is present. An empty list therefore means that everyone is muted.
    EXPECT_TRUE(chatAllMuteChecked({}));
    EXPECT_FALSE(chatAllMuteChecked({9}));
    EXPECT_TRUE(chatNeedCheckChecked({9, 20}));
    // Switching all-mute on removes 9 and switching it off appends 9; other options such as 3 stay
    // in place.
    EXPECT_EQ(chatOptionsWithAllMute({9, 3}, true), (ChatOptions{3}));
    EXPECT_EQ(chatOptionsWithAllMute({3}, false), (ChatOptions{3, 9}));
    EXPECT_EQ(chatOptionsWithNeedCheck({3}, true), (ChatOptions{3, 20}));
    EXPECT_EQ(chatOptionsWithNeedCheck({3, 20}, false), (ChatOptions{3}));

    // Error 0 means success, and the reason text is then left out.
    EXPECT_EQ(chatForbidResultText(true, 0, "Ann", "x"), "Forbid \"Ann\" chat success!");
    EXPECT_EQ(chatForbidResultText(true, 5, "Ann", "x"), "Forbid \"Ann\" chat failed! (x)");
    EXPECT_EQ(chatForbidResultText(false, 0, "Ann", "x"), "Allow \"Ann\" to chat success!");
    EXPECT_EQ(chatForbidResultText(false, 5, "Ann", "x"), "Allow \"Ann\" to chat failed! (x)");
    EXPECT_EQ(chatForbidStatusText(true), "You have been forbidden chat.");
    EXPECT_EQ(chatForbidStatusText(false), "You have been allowed to chat.");
}

TEST(ChatInputKeys, KeysBySendMode) {
    // Held as plain integers, the form in which the cases store them and the function takes them.
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
    struct Case {
        int mode, key, modifiers;
        bool enabled;
        ChatKeyAction action;
    };
    // Return and the keypad's Enter count alike, and Shift does not stop Enter from sending. Ctrl
    // swaps its meaning with the mode: a line feed in one, sending in the other. Alt+S sends in
    // Ctrl+Enter mode too. When sending is disabled, the key is passed on and not swallowed.
    const Case cases[] = {
        {kChatSendByEnter, Qt::Key_Return, 0, true, ChatKeyAction::Send},
        {kChatSendByEnter, Qt::Key_Enter, shift, true, ChatKeyAction::Send},
        {kChatSendByEnter, Qt::Key_Return, 0, false, ChatKeyAction::PassOn},
        {kChatSendByEnter, Qt::Key_Return, ctrl, true, ChatKeyAction::LineFeed},
        {kChatSendByCtrlEnter, Qt::Key_Return, ctrl, true, ChatKeyAction::Send},
        {kChatSendByCtrlEnter, Qt::Key_Return, 0, true, ChatKeyAction::PassOn},
        {kChatSendByCtrlEnter, Qt::Key_S, alt, true, ChatKeyAction::Send},
        {kChatSendByEnter, Qt::Key_S, alt, false, ChatKeyAction::PassOn},
        {kChatSendByEnter, Qt::Key_S, 0, true, ChatKeyAction::PassOn},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chatKeyAction(c.mode, c.key, c.modifiers, c.enabled), c.action) << c.mode << " " << c.key;
    // A stored value of 0 falls back to sending by Enter, the same as 1.
    EXPECT_EQ(chatSendModeOf(0), kChatSendByEnter);
    EXPECT_EQ(chatSendModeOf(1), kChatSendByEnter);
    EXPECT_EQ(chatSendModeOf(2), kChatSendByCtrlEnter);
    EXPECT_EQ(chatUnreadToShow(true, 4), 0);
    EXPECT_EQ(chatUnreadToShow(false, 4), 4);
}

TEST(ChatExportRules, HeadFolderAndTargets) {
    const QByteArray head = chatExportHead();
    EXPECT_TRUE(head.startsWith("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\""));
    EXPECT_TRUE(head.contains("charset=utf-8"));
    // Bytes that are not valid UTF-8 would be replaced while decoding, and the round trip would
    // then differ.
    EXPECT_EQ(QString::fromUtf8(head).toUtf8(), head);  // one encoding throughout
    // The picture folder lies beside the exported file and has its name without the extension;
    // blanks are kept, and the slash at the end lets file names be appended directly.
    EXPECT_EQ(chatExportPictureFolder("/home/u/out/Meeting_Chat Log.html"), "/home/u/out/Meeting_Chat Log/");
    struct Case {
        QString source, target;
    };
    // The target is the last component of the source, be it a file URL, a resource path or a bare
    // image name. Names without an extension get ".png".
    const Case cases[] = {
        {"file:///tmp/t/cat.jpg", "/f/cat.jpg"},
        {"npic_head_host", "/f/npic_head_host.png"},
        {":/Res/FaceImg/QQ/2.gif", "/f/2.gif"},
        {"file:///tmp/t/noext", "/f/noext.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chatExportTarget("/f/", c.source), c.target) << c.source.toStdString();

    EXPECT_TRUE(chatExportSourceAllowed(":/Res/FaceImg/QQ/2.gif", "/tmp/t"));
    EXPECT_TRUE(chatExportSourceAllowed("file:///tmp/t/cat.jpg", "/tmp/t"));
    EXPECT_FALSE(chatExportSourceAllowed("file:///etc/passwd", "/tmp/t"));
    // This path begins with the permitted folder as text but leaves it through "..", so it must be
    // resolved before comparing.
    EXPECT_FALSE(chatExportSourceAllowed("/tmp/t/../../etc/passwd", "/tmp/t"));
    // "/tmp/tx" also begins with "/tmp/t", so the comparison has to stop at a folder boundary.
    EXPECT_FALSE(chatExportSourceAllowed("/tmp/tx/cat.jpg", "/tmp/t"));
}

TEST(ChatExportRules, FragmentRewrite) {
    const QString fragment =
        "<p><img src=\"npic_head_host\" /><img src=\"file:///tmp/t/a&amp;b\" />x"
        "<img src=\"broken\"></p>";
    QStringList written;
    // The callback receives each source and target, which lets the test record the pictures
    // without writing files.
    const QString out = chatRewriteExportFragment(
        fragment, "/f/", [&](const QString& s, const QString& t) { written << s + " -> " + t; });
    // "a&amp;b" is unescaped to "a&b" for the callback and escaped again in the rewritten tag. The
    // last image lacks the closing " />", so it is left as it stands and not reported.
    EXPECT_EQ(
        out,
        "<p><img src=\"/f/npic_head_host.png\" /><img src=\"/f/a&amp;b.png\" />x<img src=\"broken\"></p>");
    EXPECT_EQ(written,
              (QStringList{"npic_head_host -> /f/npic_head_host.png", "file:///tmp/t/a&b -> /f/a&b.png"}));
    // Only what lies between the body tags is kept: the attributes of the opening tag go, the line
    // break after it stays.
    EXPECT_EQ(chatExportBodyOf("<html><head></head><body style=\"x\">\n<p>row</p></body></html>"),
              "\n<p>row</p>");
}
