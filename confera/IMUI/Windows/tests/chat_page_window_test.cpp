// The chat page over the engine stand-in: sending with its checks and results in order, resend,
// rows of other members, special messages, history pages, moderation and the export.
#include <QAction>
#include <QDateTime>
#include <QTest>
#include <QTextTable>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextBlock>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QToolButton>
#include <QWheelEvent>

#include "ChatPageFixture.h"
#include "confera_chat_windows/IMRecvTexthEdit.h"
#include "confera_chat_windows/IMUI.h"
#include "confera_chat_windows/ImForbidMgrDlg.h"
#include "confera_chat_windows/WidgetLoadMore.h"
#include "plenova/CFileTransfer.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/SystemFiles.h"
#include "testing/EventLoop.h"
#include "testing/FileDialogs.h"
#include "testing/WindowWaits.h"
#include "ui_controls/CToolTip.h"
#include "ui_controls/QArrowMenu.h"
#include "ui_controls/QClickedLabel.h"
#include "ui_controls/IMTexthEdit.h"
#include "ui_controls/QDataRemindCtrl.h"

using namespace chatpagetest;

namespace {

using ChatPageWindow = ChatPageTest;

// Sends without a button or key: replaces the whole input, then calls the page's send method. What
// the input holds afterwards tells the outcome, since a refused text stays and an accepted one is
// cleared.
void chatPageType(IMUI& page, const QString& text) {
    page.sendEdit()->setPlainText(text);
    page.sendIMMsg();
}

QString chatPageTip() {
    ui_controls::CToolTip* tip = ui_controls::CToolTip::current();
    // With no tip up this is an empty string, so a comparison with an expected text fails instead
    // of reading through a null pointer.
    return tip ? tip->label()->text() : QString();
}

// The link of the first resend badge in the view.
QString chatPageResendLink(IMUI& page) {
    // The link is a property of the character format, not part of the text, so the fragments have
    // to be visited. Going from block to block also enters the table cells, where the rows keep
    // their content, and the topmost badge wins. An empty result means that there is no badge.
    for (QTextBlock block = page.recvView()->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorHref().startsWith("npic_resend_"))
                return it.fragment().charFormat().anchorHref();
    return QString();
}

// A point of the viewport inside the frame's laid-out rectangle.
QPoint chatPagePointIn(IMUI& page, QTextFrame* frame) {
    IMRecvTexthEdit* view = page.recvView();
    // The layout answers in document coordinates, and taking off the scroll values turns them into
    // viewport ones. A row with top 600 and height 40 has its middle at 620; with the vertical bar
    // at 500 the point is at y 120. A row scrolled out of view gives a point outside the viewport.
    const QRectF box = view->document()->documentLayout()->frameBoundingRect(frame);
    const QPoint inDocument(int(box.left() + box.width() / 2), int(box.top() + box.height() / 2));
    return inDocument - QPoint(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
}

}  // namespace

// The tip tells which check refused the text, and the count of sendMsg calls, still 0 after the
// four refusals, shows that the checks run before the engine is asked.
TEST_F(ChatPageWindow, RefusesBeforeSending) {
    IMUI page;
    ASSERT_TRUE(vt::test::ShowAndWait(&page));
    chatPageType(page, "");
    EXPECT_EQ(chatPageTip(), "Send content cannot be empty, Please enter again.");
    // 4097 characters are one too many; the 4096 sent at the end of the test are the longest text
    // accepted.
    chatPageType(page, QString(4097, 'x'));
    EXPECT_EQ(chatPageTip(), "Your content is too long, Please enter again.");
    EXPECT_EQ(page.sendEdit()->toPlainText().size(), 4097) << "a refused input keeps its content";
    // Scripts the engine to deny the right asked for. The empty QVariant set afterwards withdraws
    // the script, so that the next refusal comes from the chat ban alone.
    PlenovaControl::instance().setAnswer("CMemberMgr::getMyRight", false);
    chatPageType(page, "see www.x.org");
    EXPECT_EQ(chatPageTip(), "Currently not allowed to send URL, Please enter again.");
    PlenovaControl::instance().setAnswer("CMemberMgr::getMyRight", QVariant());
    im()->setForbidChat(kChatPageLocal, true);
    chatPageType(page, "hi");
    EXPECT_EQ(chatPageTip(), "You have been forbidden chat.");
    im()->setForbidChat(kChatPageLocal, false);
    EXPECT_EQ(engineCalls("CIMMgr::sendMsg"), 0);

    chatPageType(page, QString(4096, 'y'));
    EXPECT_EQ(engineCalls("CIMMgr::sendMsg"), 1);
    EXPECT_TRUE(page.sendEdit()->toPlainText().isEmpty());
}

TEST_F(ChatPageWindow, ResultsSettleInOrderAndResendKeepsItsMessage) {
    IMUI page;
    // Holding the sends keeps both messages without a result, so the waiting rows can be counted
    // before they are replaced.
    im()->holdSends(true);
    chatPageType(page, "one");
    chatPageType(page, "two");
    EXPECT_EQ(page.sendQueue().pending().size(), 2);
    EXPECT_EQ(chatRowTables(page), 2);
    im()->holdSends(false);
    im()->releaseSends();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return chatRowBodies(page) == QStringList({"one", "two"}); }));
    EXPECT_TRUE(page.sendQueue().pending().isEmpty());
    // Each message has had a waiting row and then a final one; if the waiting rows stayed, the
    // count would be 4.
    EXPECT_EQ(chatRowTables(page), 2) << "the waiting rows are gone";
    EXPECT_EQ(chatRowSender(page.rowFrames()[0]), "Local One");

    // With this result a message stays in the failed list and gets a resend badge. The result 3
    // scripted further down ends differently: a line with the reason appears and nothing is kept
    // for resending.
    PlenovaControl::instance().setAnswer("CIMMgr::sendMsg", 12);
    chatPageType(page, "three");
    chatPageType(page, "four");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return page.sendQueue().failed().size() == 2; }));
    const QString link = chatPageResendLink(page);
    ASSERT_FALSE(link.isEmpty());
    // Withdraws the scripted failure first, otherwise the resend would fail again and "three"
    // would never become a row.
    PlenovaControl::instance().setAnswer("CIMMgr::sendMsg", QVariant());
    // Each badge names its own message: the first badge resends "three", not the oldest failure by chance.
    page.anchorClickedSlot(QUrl(link));
    // The click moves the message from failed to pending at once, while its result arrives through
    // the event loop. That is why these two counts are read before pumping.
    EXPECT_EQ(page.sendQueue().failed().size(), 1);
    EXPECT_EQ(page.sendQueue().pending().size(), 1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return chatRowBodies(page).size() == 3; }));
    EXPECT_EQ(chatRowBodies(page).last(), "three");
    EXPECT_EQ(page.sendQueue().failed().first().msg.content, "four");

    PlenovaControl::instance().setAnswer("CIMMgr::sendMsg", 3);
    chatPageType(page, "five");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return chatRowBodies(page).size() == 4; }));
    EXPECT_TRUE(chatRowBodies(page).last().startsWith("Failed to send msg(five)\nreason:"))
        << chatRowBodies(page).last().toStdString();
    // The rows are "one", "two", "three" and the line about "five", which makes 4; the failed
    // "four" still has its own table, which makes 5.
    EXPECT_EQ(chatRowTables(page), 5) << "four rows shown and the failed one waiting to be resent";
}

TEST_F(ChatPageWindow, AnOwnMessageIsStampedWithTheTimeItWasSent) {
    IMUI page;
    // Taken before sending, so that the stamp can be compared with a moment known to the test.
    const QDateTime before = QDateTime::currentDateTime();
    chatPageType(page, "hello");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return chatRowBodies(page) == QStringList({"hello"}); }));
    // Parsing with a pattern for the time alone gives an invalid QTime when the text also carries
    // a date, as rows of an earlier day do.
    const QTime stamped = QTime::fromString(chatRowTime(page.rowFrames()[0]), "hh:mm:ss");
    ASSERT_TRUE(stamped.isValid()) << "today's time, not a date: "
                                   << chatRowTime(page.rowFrames()[0]).toStdString();
    // The stamp has whole seconds and the run may be slow, so a distance of up to 60 seconds in
    // either direction is accepted: 10:00:05 before and 10:00:07 stamped gives 2.
    EXPECT_LE(qAbs(before.time().secsTo(stamped)), 60);
}

namespace {

// The name of the picture a table's cell starts with.
QString chatCellImage(QTextTable* table, int row, int column) {
    if (!table)
        return QString();
    // A picture in a text document is a fragment whose character format carries the picture's
    // name. Just the first fragment of the cell's first block is read, so a picture that follows
    // text is not found.
    return table->cellAt(row, column)
        .firstCursorPosition()
        .block()
        .begin()
        .fragment()
        .charFormat()
        .toImageFormat()
        .name();
}

// The pass mark's picture of a row (the last cell of its name line), as the document draws it.
QImage chatRowPassMark(IMUI& page, QTextFrame* row) {
    // The name line is a table nested in the row's table, and the mark sits in its cell (0, 2). A
    // row without inner frames gives null here, which passes through the cast and ends as an empty
    // name.
    const QString name = chatCellImage(qobject_cast<QTextTable*>(row->childFrames().value(0)), 0, 2);
    return page.recvView()->document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
}

// One pixel that is not fully transparent is enough. A null image has no pixels and counts as not
// shown, so a missing picture can't be told from a hidden mark; tests should also check a row
// whose mark is expected to show.
bool chatMarkShows(const QImage& mark) {
    for (int y = 0; y < mark.height(); ++y)
        for (int x = 0; x < mark.width(); ++x)
            if (qAlpha(mark.pixel(x, y)) > 0)
                return true;
    return false;
}

}  // namespace

TEST_F(ChatPageWindow, RowsOfOthersAndSpecialMessages) {
    IMUI page;
    // The hour, minute and second have one digit each, so the expected texts also check the
    // leading zeros. The two dates choose between the time alone and the date with the time.
    const int today = int(QDateTime(QDate::currentDate(), QTime(9, 8, 7)).toSecsSinceEpoch());
    const int yesterday = int(QDateTime(QDate::currentDate().addDays(-1), QTime(9, 8, 7)).toSecsSinceEpoch());
    playChat("hello&nbsp;there", kChatPageOther, CMemberMgr::kHost, 1, today);
    // Flags 0 means that the message has not been passed. The end of this test needs such a row to
    // see the state change.
    playChat("<img src=file:///etc/passwd>", kChatPageOther, CMemberMgr::kAssistant, 0, yesterday);
    playChat("plain", kChatPageOther, CMemberMgr::kPresenter, 1, today);
    playChat("red 0x10x4", kChatPageOther);
    playChat("0x10x5{\"info\":\"Gift\",\"num\":1234}", kChatPageOther);
    // Five messages are played but three rows awaited, because the last two are special messages,
    // which rowFrames() leaves out.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return page.rowFrames().size() == 3; }));
    const QList<QTextFrame*> rows = page.rowFrames();
    EXPECT_EQ(chatRowBody(rows[0]), "hello there");
    EXPECT_EQ(chatRowBody(rows[1]), "<img src=file:///etc/passwd>") << "a peer's markup shows as text";
    EXPECT_EQ(chatRowTime(rows[0]), "09:08:07");
    EXPECT_EQ(chatRowTime(rows[1]), QDate::currentDate().addDays(-1).toString("yyyy-MM-dd") + " 09:08:07");
    // Host and assistant get the host head; a presenter the member head.
    auto headOf = [](QTextFrame* row) { return chatCellImage(qobject_cast<QTextTable*>(row), 0, 0); };
    EXPECT_EQ(headOf(rows[0]), "npic_head_host");
    EXPECT_EQ(headOf(rows[1]), "npic_head_host");
    EXPECT_EQ(headOf(rows[2]), "npic_head_normal");
    EXPECT_EQ(page.shownSns().size(), 3) << "special messages get no row reference";
    const QString all = page.recvView()->document()->toPlainText();
    EXPECT_TRUE(all.contains("Please use phone to get red packets.")) << all.toStdString();

    // A second arrival of a shown message only passes it.
    EXPECT_FALSE(IMRecvTexthEdit::rowPassed(rows[1]));
    // The serial numbers stand in the order of the rows, so index 1 names the row that was played
    // as not passed.
    im()->passMsg(page.shownSns()[1]);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return IMRecvTexthEdit::rowPassed(rows[1]); }));
    EXPECT_EQ(page.rowFrames().size(), 3);
}

TEST_F(ChatPageWindow, HistoryPagesKeepTheirPlace) {
    // Stored before the page exists, so the page can get them only by asking for history. 99
    // messages make one full page of 50 and a second one of 49, after which nothing is left to
    // load.
    for (int i = 0; i < 99; ++i)
        addChatHistory(QString("old %1").arg(i), kChatPageOther, i == 60 ? 0 : 1);  // one not passed
    IMUI page;
    page.resize(360, 400);
    ASSERT_TRUE(vt::test::ShowAndWait(&page));
    emit getLoginMgrInstance()->s_afterLoginSuccess();
    EXPECT_EQ(PlenovaControl::instance().findCall("CIMMgr::getLastMsg"), "CIMMgr::getLastMsg(0,50)");
    // The answer comes through the event loop, so right after the signal the bar still shows the
    // loading state.
    EXPECT_EQ(page.loadMoreBar()->state(), confera_chat::kChatLoading);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return page.rowFrames().size() == 50; }));
    EXPECT_EQ(page.loadMoreBar()->state(), confera_chat::kChatCanLoadMore);
    // The newest 50 of the numbers 0 to 98 begin at 98 - 50 + 1 = 49.
    EXPECT_EQ(chatRowBodies(page).first(), "old 49");
    EXPECT_EQ(chatRowBodies(page).last(), "old 98");
    EXPECT_EQ(page.unreadCount(), 0) << "nothing unread while the page shows";

    // Wheel notches at the top: the first marks the time, the fifth further one loads a page.
    qint64 now = 10000;
    // The page takes the time of a wheel notch from this function, so the notches are exactly 100
    // ms apart however slowly the test runs.
    page.setWheelClock([&] { return now; });
    QScrollBar* bar = page.recvView()->verticalScrollBar();
    // The notches must arrive with the view at the top, since that is where turning the wheel
    // further asks for older messages.
    bar->setValue(0);
    auto notch = [&] {
        // An angle delta of 120 is one notch away from the user, which means scrolling up. The
        // event goes straight to the scroll bar, and the clock moves on after it.
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(bar, &wheel);
        now += 100;
    };
    // These five notches fall at 10000 to 10400 ms and load nothing, so the call count stays at 1.
    // The sixth, at 10500 ms, is the one that asks for the next page.
    for (int i = 0; i < 5; ++i)
        notch();
    EXPECT_EQ(engineCalls("CIMMgr::getLastMsg"), 1);
    // Read before the older page goes in, to find the same row again later.
    const QString topBody = chatRowBodies(page).first();
    notch();
    EXPECT_EQ(engineCalls("CIMMgr::getLastMsg"), 2);
    // The request starts from the oldest serial number shown. "old 0" carries number 1, as the end
    // of the test checks, so "old 49", the top row at this moment, carries 50.
    EXPECT_EQ(PlenovaControl::instance().callTexts().filter("getLastMsg").last(),
              "CIMMgr::getLastMsg(50,50)");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return page.rowFrames().size() == 99; }));
    EXPECT_EQ(page.loadMoreBar()->state(), confera_chat::kChatNoMoreData);
    EXPECT_EQ(chatRowBodies(page).first(), "old 0");
    // The second page puts 49 rows above, so the row that was at index 0 is now at index 49.
    EXPECT_EQ(chatRowBodies(page)[49], topBody);
    EXPECT_GT(bar->value(), 0) << "the rows in view stay in view";

    // a row of the first page passed after the second page went in above it shows its mark
    QTextFrame* passing = page.rowFrames()[60];
    ASSERT_EQ(chatRowBody(passing), "old 60");
    EXPECT_FALSE(chatMarkShows(chatRowPassMark(page, passing)));
    EXPECT_TRUE(chatMarkShows(chatRowPassMark(page, page.rowFrames()[61])));
    im()->passMsg(IMRecvTexthEdit::rowSn(passing));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return IMRecvTexthEdit::rowPassed(passing); }));
    EXPECT_TRUE(chatMarkShows(chatRowPassMark(page, passing)));
    // the rows in view are painted: light text on the dark page
    const QImage shot = page.recvView()->viewport()->grab().toImage();
    // Adding the comparison counts 1 for each pixel brighter than 200. More than 100 of them means
    // that text was really painted and the viewport is not just dark background.
    int light = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            light += qGray(shot.pixel(x, y)) > 200;
    EXPECT_GT(light, 100);

    // A system line is no serial number: the next page would still start at the oldest row.
    im()->playSysMsg("note");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return page.rowFrames().size() == 100; }));
    EXPECT_EQ(page.shownSns().first(), 1);
}

TEST_F(ChatPageWindow, ModerationActsOnTheEnginesNotices) {
    IMUI page;
    page.resize(360, 500);
    ASSERT_TRUE(vt::test::ShowAndWait(&page));
    emit getLoginMgrInstance()->s_afterLoginSuccess();
    // There is no stored history, so loading ends with no more data. Waiting for this settles the
    // login before messages are played.
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return page.loadMoreBar()->state() == confera_chat::kChatNoMoreData; }));
    // The three messages differ on purpose: the first is not passed, so its menu offers the pass
    // action, and the second comes from member 7, so it outlives the ban of the other sender. The
    // serial number is kept to look the row up after its deletion.
    const int first = playChat("first", kChatPageOther, 0, 0);
    playChat("second", 7, 0, 1);
    playChat("third", kChatPageOther, 0, 1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return page.rowFrames().size() == 3; }));
    IMRecvTexthEdit* view = page.recvView();
    view->setModerator(true);

    QTextFrame* row = page.rowFrames()[0];
    ASSERT_TRUE(view->prepareMenu(chatPagePointIn(page, row)));
    EXPECT_EQ(view->currentRow(), row);
    EXPECT_TRUE(view->passAction()->isVisible());
    EXPECT_TRUE(view->delAction()->isVisible());
    // The separator under a row acts on that row.
    QTextFrame* separator = page.recvView()->document()->rootFrame()->childFrames()[1];
    ASSERT_EQ(separator->frameFormat().intProperty(kChatRowMarker), kChatMarkSeparator);
    ASSERT_TRUE(view->prepareMenu(chatPagePointIn(page, separator)));
    EXPECT_EQ(view->currentRow(), row);
    // A passed row offers no pass; empty space offers clear and export only.
    ASSERT_TRUE(view->prepareMenu(chatPagePointIn(page, page.rowFrames()[1])));
    EXPECT_FALSE(view->passAction()->isVisible());
    EXPECT_TRUE(view->delAction()->isVisible());
    // Scrolls to the end, so that a point 2 pixels above the viewport's lower edge lies below the
    // last row.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    ASSERT_TRUE(view->prepareMenu(QPoint(5, view->viewport()->height() - 2)));
    EXPECT_EQ(view->currentRow(), nullptr);
    EXPECT_FALSE(view->passAction()->isVisible());
    EXPECT_FALSE(view->delAction()->isVisible());
    EXPECT_TRUE(view->clearAction()->isVisible());
    EXPECT_TRUE(view->exportAction()->isVisible());

    // Delete goes through the engine and its notice.
    view->prepareMenu(chatPagePointIn(page, page.rowFrames()[0]));
    view->delAction()->trigger();
    EXPECT_EQ(page.rowFrames().size(), 3) << "the view waits for the notice";
    ASSERT_TRUE(vt::test::PumpUntil([&] { return page.rowFrames().size() == 2; }));
    EXPECT_FALSE(page.rowsBySn().contains(first));
    EXPECT_EQ(chatRowBodies(page), QStringList({"second", "third"}));

    // A forbid notice removes that member's rows.
    im()->playForbidStatus(kChatPageLocal, kChatPageOther, true);
    // Members 5 and 7 have one row each left; the notice names member 5, so "third" goes and
    // "second" stays.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return page.rowFrames().size() == 1; }));
    EXPECT_EQ(chatRowBodies(page), QStringList({"second"}));

    // Clear asks; Escape is Cancel.
    whenModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    view->clearAction()->trigger();
    EXPECT_EQ(engineCalls("CIMMgr::clearAllMsg"), 0);
    whenModal([](QWidget* box) {
        // The button is found by its text, and both spellings of the label are accepted.
        for (QPushButton* button : box->findChildren<QPushButton*>())
            if (button->text() == "OK" || button->text() == "Ok") {
                button->click();
                return;
            }
    });
    view->clearAction()->trigger();
    EXPECT_EQ(engineCalls("CIMMgr::clearAllMsg"), 1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return page.rowFrames().isEmpty(); }));
    // rows after the clear still find their heads and badges in the document
    for (const char* picture : {"npic_head_host", "npic_head_normal"})
        EXPECT_FALSE(view->document()->resource(QTextDocument::ImageResource, QUrl(picture)).isNull())
            << picture;

    // "All Mute" follows option 9.
    QMenu* menu = page.moderationMenu();
    ASSERT_NE(menu, nullptr);
    // SetUp turned option 9 on, and the action is the reverse of it: unchecked while the option is
    // in the set, checked once the set is emptied.
    EXPECT_FALSE(menu->actions()[0]->isChecked());
    getMemberInstance()->setConferenceOptions({});
    ASSERT_TRUE(vt::test::PumpUntil([&] { return menu->actions()[0]->isChecked(); }));
    menu->actions()[1]->trigger();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return menu->actions()[1]->isChecked(); }));
    // The set was emptied above, so after the second action it holds nothing but the option which
    // that action adds.
    EXPECT_EQ(getMemberInstance()->getConferenceOptions(), (std::set<BYTE>{20}));
}

TEST_F(ChatPageWindow, ExportWritesPassedRowsAndTheirPictures) {
    IMUI page;
    playChat("kept & shown", kChatPageOther, CMemberMgr::kHost, 1);
    playChat("not passed", kChatPageOther, 0, 0);
    // QChar(1) opens and closes a picture inside a message, and the character after the opening
    // one gives its kind: 1 goes with a built-in picture's path, 2, used in the download tests,
    // with the name of a remote file.
    playChat(QString("face ") + QChar(1) + QChar(1) + ":/Res/handclap2.png" + QChar(1), kChatPageOther, 0, 1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return page.rowFrames().size() == 3; }));
    const QString path = m_folder.filePath("out/Meeting_Chat Log.html");
    QDir().mkpath(m_folder.filePath("out"));
    ASSERT_TRUE(page.exportTo(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString html = QString::fromUtf8(bytes);
    // Decoding turns invalid bytes into replacement characters, which encode to other bytes than
    // before. Equality after the round trip therefore shows that the file held valid UTF-8.
    EXPECT_EQ(html.toUtf8(), bytes) << "the file is UTF-8 throughout";
    EXPECT_TRUE(html.contains("charset=utf-8"));
    EXPECT_TRUE(html.contains("kept &amp; shown"));
    EXPECT_FALSE(html.contains("not passed"));
    EXPECT_TRUE(html.endsWith("</body></html>"));
    // The pictures go into a folder beside the page, named like the file without its extension.
    const QDir pictures(m_folder.filePath("out/Meeting_Chat Log"));
    EXPECT_TRUE(pictures.exists("npic_head_host.png"));
    EXPECT_TRUE(pictures.exists("npic_head_normal.png"));
    EXPECT_TRUE(pictures.exists("handclap2.png"));
    // The page refers to the picture by its full path in that folder, not by the resource name
    // used in the view.
    EXPECT_TRUE(html.contains(pictures.filePath("npic_head_host.png")));
}

TEST_F(ChatPageWindow, SendModeKeysAndUnreadCount) {
    // Written before the page is built, since the page takes its send mode from this setting at
    // construction. "2" selects Ctrl+Enter; 1, written below by the action, and "0" both go with
    // plain Enter.
    qtutil::NBIniDatFile::instance().writeString("imSendType", "2", "CFG");
    {
        // The inner scope destroys this page before the second one is built, so the second can
        // know the mode from the setting alone.
        IMUI page;
        EXPECT_TRUE(page.ctrlEnterAction()->isChecked());
        page.sendEdit()->setPlainText("by keys");
        QTest::keyClick(page.sendEdit(), Qt::Key_Return);
        EXPECT_EQ(engineCalls("CIMMgr::sendMsg"), 0) << "plain Enter makes a new line";
        QTest::keyClick(page.sendEdit(), Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(engineCalls("CIMMgr::sendMsg"), 1);
        // Alt+S, the send button's own key too, sends once.
        page.sendEdit()->setPlainText("by Alt+S");
        QTest::keyClick(page.sendEdit(), Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(engineCalls("CIMMgr::sendMsg"), 2);
        page.enterAction()->trigger();
        EXPECT_EQ(qtutil::NBIniDatFile::instance().readInt("imSendType", 0, "CFG"), 1);

        // Hidden, received messages (the two own echoes too) count; shown, the count is 0.
        playChat("unread");
        ASSERT_TRUE(vt::test::PumpUntil([&] { return page.unreadCount() == 3; }));
        // The count is held by the page and by the shared reminder control. Both are read before
        // and after showing, because a reset of just one would leave the two in disagreement.
        EXPECT_EQ(
            ui_controls::QDataRemindCtrl::instance()->remindCount(ui_controls::RemindItemInfo::RemindChat),
            3);
        ASSERT_TRUE(vt::test::ShowAndWait(&page));
        EXPECT_EQ(page.unreadCount(), 0);
        EXPECT_EQ(
            ui_controls::QDataRemindCtrl::instance()->remindCount(ui_controls::RemindItemInfo::RemindChat),
            0);
    }
    qtutil::NBIniDatFile::instance().writeString("imSendType", "0", "CFG");
    IMUI again;
    EXPECT_TRUE(again.enterAction()->isChecked());
}

TEST_F(ChatPageWindow, Picture) {
    IMUI page;
    page.resize(360, 560);
    ASSERT_TRUE(vt::test::ShowAndWait(&page));
    // One moment of today is used for the played messages, so their rows show the time without a
    // date.
    const int now = int(QDateTime::currentSecsSinceEpoch());
    playChat("Good morning, everyone!", 7, CMemberMgr::kHost, 1, now);
    playChat(
        "Slides&nbsp;are&nbsp;at&nbsp;<a href=\"www.example.com/slides\" target=\"_blank\">"
        "www.example.com/slides</a>",
        kChatPageOther, 0, 1, now);
    playChat(QString("Thanks ") + QChar(1) + QChar(1) + ":/Res/handclap2.png" + QChar(1), kChatPageOther, 0,
             0, now);
    playChat("0x10x5{\"info\":\"Thank you\",\"num\":1234}", kChatPageOther);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return page.rowFrames().size() == 3; }));
    // The failing result leaves the own message with its resend badge, which puts that badge into
    // the saved picture too. The server time is scripted to the same moment that the other rows
    // carry.
    PlenovaControl::instance().setAnswer("CIMMgr::sendMsg", 12);
    PlenovaControl::instance().setAnswer("CLoginMgr::getCurrentSvrTime", now);
    chatPageType(page, "Can you hear me?");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return page.sendQueue().failed().size() == 1; }));
    vt::test::SaveGrab(&page, "chat-page");

    IMRecvTexthEdit* view = page.recvView();
    view->setModerator(true);
    // Calls the slot directly with a viewport point. The third row was played with flags 0, so the
    // menu offers the pass action. The slot returns while the menu is open, which lets the test
    // wait for it, grab it and close it.
    view->customContextMenuRequestedSlot(chatPagePointIn(page, page.rowFrames()[2]));
    ASSERT_TRUE(vt::test::WaitShown(view->menu()));
    EXPECT_TRUE(view->passAction()->isVisible());
    vt::test::SaveGrab(view->menu(), "chat-moderation-menu");
    view->menu()->close();
}

// Under the input, from left to right: the settings gear, room, the face and the send button with
// its mode arrow; both pictures show, and the texts are the plug-in's (before, text buttons
// "Face" and "Settings" sat above the input and "Send" alone below it).
TEST_F(ChatPageWindow, TheButtonRowLiesUnderTheInput) {
    // Declared before the page, so it is in place when the page is built and, as locals are
    // destroyed in reverse order, still there when the page goes.
    vt::test::PluginLooks looks(QStringLiteral("NBLive"));
    ASSERT_TRUE(looks.loaded) << "Res/ of the program folder lacks a file the plug-in loads";
    IMUI page;
    page.resize(313, 510);
    ASSERT_TRUE(vt::test::ShowAndWait(&page));
    EXPECT_EQ(page.windowTitle(), QString::fromUtf8("聊天"));
    QWidget* input = page.sendEdit();
    // The widgets may have different parents; mapped to the page, their positions can be compared
    // with each other.
    const auto topIn = [&](QWidget* w) { return w->mapTo(&page, QPoint(0, 0)); };
    const QRect edit(topIn(input), input->size());
    for (QWidget* button :
         {static_cast<QWidget*>(page.settingsButton()), static_cast<QWidget*>(page.faceButton()),
          static_cast<QWidget*>(page.sendButton())}) {
        EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
        // QRect::bottom() is top + height - 1. An input from y 0 with height 100 gives 99, so a
        // button placed directly below, at 100, passes.
        EXPECT_GE(topIn(button).y(), edit.bottom()) << button->objectName().toStdString();
        EXPECT_LE(topIn(button).y() + button->height(), page.height());
    }
    // At a width of 313 the gear has to start left of x 78 and the face button right of x 156.
    EXPECT_LT(topIn(page.settingsButton()).x(), page.width() / 4) << "the gear at the left";
    EXPECT_LT(topIn(page.faceButton()).x() + page.faceButton()->width(), topIn(page.sendButton()).x());
    EXPECT_GT(topIn(page.faceButton()).x(), page.width() / 2) << "the face beside the send button";
    EXPECT_EQ(page.sendButton()->text(), QString::fromUtf8("发送(&S)"));
    EXPECT_EQ(page.faceButton()->toolTip(), QString::fromUtf8("选择表情"));
    EXPECT_TRUE(page.settingsButton()->text().isEmpty());
    EXPECT_EQ(page.faceButton()->iconSize(), QSize(20, 20));
    EXPECT_TRUE(vt::test::MarkShown(page.settingsButton()));
    EXPECT_TRUE(vt::test::MarkShown(page.faceButton()));
    EXPECT_EQ(page.findChild<QWidget*>("ImEditPage"), input->parentWidget());
}

TEST_F(ChatPageWindow, FaceButtonOpensThePickerAndAFaceGoesIntoTheInput) {
    IMUI page;
    ASSERT_TRUE(vt::test::ShowAndWait(&page));
    // Checking the button is enough to open the picker, so no mouse click is needed.
    page.faceButton()->setChecked(true);
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        // The picker is recognised by its class name among the page's direct children, which
        // spares the test its header. Visibility is tested too, because a hidden picker must not
        // count as open.
        for (QWidget* child : page.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->inherits("FaceWidget") && child->isVisible())
                return true;
        return false;
    }));
    // Hands the page a chosen face without clicking in the picker. textToHtml then writes the
    // input in the form used for messages, with the path between the picture marks.
    page.faceSelSlot(":/Res/handclap2.png");
    QString text;
    EXPECT_EQ(page.textToHtml(&text), 0);
    EXPECT_EQ(text, QString(QChar(1)) + QChar(1) + ":/Res/handclap2.png" + QChar(1));
    page.faceButton()->setChecked(false);
}

TEST_F(ChatPageWindow, ExportAsksForTheFileAndWritesNothingWhenCancelled) {
    IMUI page;
    playChat("to the file", kChatPageOther, 0, 1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return page.rowFrames().size() == 1; }));
    // The suggested name is relative: the dialog starts in the working folder.
    const QString folder = m_folder.filePath("export");
    // The export gets a folder of its own, so the list of its entries is exactly what the export
    // has written.
    ASSERT_TRUE(QDir().mkpath(folder));
    // The working folder belongs to the whole process, so later tests would inherit the change.
    // The destructor puts it back even when a failed ASSERT leaves the test early.
    struct RestoreWorkingFolder {
        QString path = QDir::currentPath();
        ~RestoreWorkingFolder() { QDir::setCurrent(path); }
    } restore;
    ASSERT_TRUE(QDir::setCurrent(folder));
    auto written = [&] { return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); };

    bool asked = false;
    // Arranged before the export starts, because slot_exportAllMsg returns only after the dialog
    // has closed. The flag shows that the dialog really appeared; without it, an export that did
    // nothing at all would pass as well.
    vt::test::WhenFileDialogShown([&](QFileDialog* dialog) {
        asked = true;
        dialog->reject();
    });
    page.slot_exportAllMsg();
    EXPECT_TRUE(asked);
    EXPECT_EQ(written(), QStringList()) << "neither the file nor its picture folder";

    vt::test::WhenFileDialogShown([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Export IM");
        vt::test::TypeFileName(dialog, QDir(folder).filePath("chat.html"));
        // QFileDialog declares accept() as protected, while in QDialog it is public. The call
        // through the base class is virtual and still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
    page.slot_exportAllMsg();
    EXPECT_EQ(written(), (QStringList{"chat", "chat.html"}));
    QFile file(QDir(folder).filePath("chat.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("to the file"));
}

// A downloaded picture replaces its placeholder: a view at (or within 2 pixels of) the bottom
// follows the grown content, one scrolled further up stays where it was.
TEST_F(ChatPageWindow, DownloadedPictureKeepsTheViewAtTheBottomOrWhereItWas) {
    // At 900 pixels the picture is far taller than the growth of 500 that the test waits for, so a
    // small change of the layout can't be taken for its arrival.
    QImage tall(100, 900, QImage::Format_RGB32);
    tall.fill(Qt::darkCyan);
    const QString local = m_folder.filePath("tall.png");
    ASSERT_TRUE(tall.save(local));
    ASSERT_TRUE(QDir().mkpath(qtutil::getTmpDirPath()));  // where the engine writes downloads
    CFileTransfer* files = getFileTransferInstance();
    // Transfers begin paused, so that the row is laid out with its placeholder and the scroll
    // position is set before the picture comes. setFileTranPause with false then lets the download
    // run.
    PlenovaControl::instance().setAnswer("CFileTransfer::startPaused", true);

    IMUI page;
    page.resize(360, 400);
    ASSERT_TRUE(vt::test::ShowAndWait(&page));
    // Enough lines to make the view scroll; the last case needs a range of more than 200 pixels.
    for (int i = 0; i < 20; ++i)
        playChat(QString("line %1").arg(i));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return page.rowFrames().size() == 20; }));
    QScrollBar* bar = page.recvView()->verticalScrollBar();

    struct ScrollCase {
        const char* remote;
        int fromBottom;  // the view's distance from the bottom when the picture arrives
        bool followsBottom;
    };
    // Distances 2 and 3 lie on either side of the limit: 2 still follows the bottom, 3 already
    // stays in place.
    const ScrollCase cases[] = {
        {"pictureAtBottom.png", 0, true},
        {"pictureNearBottom.png", 2, true},
        {"pictureAbove.png", 3, false},
        {"pictureFarAbove.png", 200, false},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.remote);
        // Each case has a remote name of its own, so the picture downloaded for one case can't
        // already be there for the next.
        files->uploadFile(nullptr, c.remote, local, 0);
        const int rows = page.rowFrames().size();
        playChat(QString("see ") + QChar(1) + QChar(2) + c.remote + QChar(1));
        ASSERT_TRUE(vt::test::PumpUntil([&] { return page.rowFrames().size() == rows + 1; }));
        ASSERT_GT(bar->maximum(), c.fromBottom);
        // With a maximum of 1000 and a distance of 3 the view stands at 997 and must still be
        // there afterwards; with a distance of 2 it starts at 998 and must move to the new
        // maximum.
        const int before = bar->maximum() - c.fromBottom;
        bar->setValue(before);
        const int oldMax = bar->maximum();
        files->setFileTranPause(c.remote, false);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return bar->maximum() > oldMax + 500; }));
        if (c.followsBottom)
            EXPECT_EQ(bar->value(), bar->maximum());
        else
            EXPECT_EQ(bar->value(), before);
    }
}

// On a first start the temporary folder does not exist yet; a picture of the chat still arrives and
// shows (before, its download had nowhere to go and the row kept the missing picture's icon).
TEST_F(ChatPageWindow, APictureArrivesBeforeTheTemporaryFolderExists) {
    // The test means something only without the folder, so one left behind by another test stops
    // it here.
    ASSERT_FALSE(QFileInfo::exists(qtutil::getTmpDirPath()));
    QImage board(120, 80, QImage::Format_RGB32);
    board.fill(Qt::darkYellow);
    const QString local = m_folder.filePath("board.png");
    ASSERT_TRUE(board.save(local));
    getFileTransferInstance()->uploadFile(nullptr, QStringLiteral("chat/whiteboard.png"), local, 0);

    IMUI page;
    page.resize(360, 400);
    ASSERT_TRUE(vt::test::ShowAndWait(&page));
    playChat(QString("the board: ") + QChar(1) + QChar(2) + "chat/whiteboard.png" + QChar(1));
    // The local file keeps just the last part of the remote name: "chat/whiteboard.png" becomes
    // "whiteboard.png" in the temporary folder. The address of that file is the name under which
    // the document looks up the picture.
    const QUrl shown = QUrl::fromLocalFile(qtutil::getTmpDirPath() + QStringLiteral("whiteboard.png"));
    QTextDocument* doc = page.recvView()->document();
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return !doc->resource(QTextDocument::ImageResource, shown).value<QImage>().isNull(); }));
    // The size tells the downloaded picture from a placeholder icon, which would not be null
    // either.
    EXPECT_EQ(doc->resource(QTextDocument::ImageResource, shown).value<QImage>().size(), QSize(120, 80));
}

TEST_F(ChatPageWindow, OneForbiddenListDialogAtATimeTheNewestWithTheListReadAgain) {
    IMUI page;
    im()->setForbidChat(kChatPageOther, true);
    auto dialogs = [&] { return page.findChildren<ImForbidMgrDlg*>(); };
    page.imForbidMgrSlot();
    ASSERT_EQ(dialogs().size(), 1);
    // A QPointer becomes null when its object is deleted, so the test can see the dialog go
    // without touching freed memory.
    QPointer<ImForbidMgrDlg> first = dialogs().first();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->table()->rowCount(), 1);

    MemberLocalData gil;
    gil.member.termID = 7;
    gil.member.name = "Gil";
    getMemberInstance()->addMember(gil, 0);
    // Forbidden after the first dialog had filled its table, so a second row can appear only if
    // the list is read again.
    im()->setForbidChat(7, true);
    page.imForbidMgrSlot();
    // deleteLater() waits for the event loop. Sending the pending deletion events here carries the
    // deletion out at once, and the checks below can count on it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "the earlier dialog goes";
    ASSERT_EQ(dialogs().size(), 1);
    QPointer<ImForbidMgrDlg> second = dialogs().first();
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->table()->rowCount(), 2) << "the newer dialog reads the list anew";

    // A closed dialog is forgotten: the next one is the only one.
    second->closeButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    page.imForbidMgrSlot();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A closed dialog that was still remembered, or not deleted, would show up here as a second
    // entry or as trouble when the page opens the next one.
    ASSERT_EQ(dialogs().size(), 1);
    EXPECT_TRUE(dialogs().first()->isVisible());
}
