/*
 * Brackets each test with the start and shutdown of the engine, builds the messages that tests
 * play, and reads the page's rows back as plain text. The chat is reset on both ends, so messages
 * of one test don't reach the next. The row readers rely on a fixed table layout: column 1 holds
 * the sender, the body and the time in rows 0, 1 and 2.
 */
#include "ChatPageFixture.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "confera_chat_windows/IMRecvTexthEdit.h"
#include "confera_chat_windows/IMUI.h"
#include "confera_logic/ErrorTexts.h"
#include "confera_services/EngineTexts.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"

namespace chatpagetest {

void ChatPageTest::SetUp() {
    MeetingWindowsTest::SetUp();
    ASSERT_EQ(getPlenova()->init(Plenova::SDKInitDat(), nullptr), PLENOVA_OK);
    confera::setEngineTexts(confera::getSDKErrDesc, nullptr);
    im()->resetChat();
    makeLocalMember(kChatPageLocal, CMemberMgr::kHost);
    MemberLocalData other;
    other.member.termID = kChatPageOther;
    other.member.name = "Ann";
    getMemberInstance()->addMember(other, 0);
    getMemberInstance()->setConferenceOptions({9});
}

// Undoes SetUp in reverse: the chat is reset and the error texts are unhooked while the engine
// still runs, and the base class goes last.
void ChatPageTest::TearDown() {
    im()->resetChat();
    confera::setEngineTexts(nullptr, nullptr);
    getPlenova()->uninit();
    MeetingWindowsTest::TearDown();
}

CIMMgr* ChatPageTest::im() { return getIMMgrInstance(); }

namespace {

Plenova::OutIMMsgInfo chatFixtureMessage(const QString& content, short from, char actor, int flags,
                                         int sendTime) {
    Plenova::OutIMMsgInfo msg;
    msg.fromTermId = from;
    // A sender other than kChatPageOther, such as member 7 in the tests, gets the nickname
    // "Someone".
    msg.fromNickname = from == kChatPageOther ? "Ann" : "Someone";
    msg.actor = BYTE(actor);
    msg.flags = BYTE(flags);
    msg.msgInfo.content = content.toStdString();
    msg.msgInfo.sendTime = sendTime;
    return msg;
}

QString chatFixtureCellText(const QTextTableCell& cell) {
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    // selectedText() gives paragraph and line breaks as U+2029 and U+2028. Both become a newline
    // below, so a cell with the paragraphs "a" and "b" compares equal to "a\nb".
    QString text = cursor.selectedText();
    text.replace(QChar(0x2029), QLatin1Char('\n')).replace(QChar(0x2028), QLatin1Char('\n'));
    text.replace(QChar(QChar::Nbsp), QLatin1Char(' '));
    // Frame boundaries of inner tables and pictures are no text.
    text.remove(QChar(0xFDD0)).remove(QChar(0xFDD1)).remove(QChar(QChar::ObjectReplacementCharacter));
    return text;
}

}  // namespace

int ChatPageTest::playChat(const QString& content, short from, char actor, int flags, int sendTime) {
    return im()->playMessage(chatFixtureMessage(content, from, actor, flags, sendTime));
}

int ChatPageTest::addChatHistory(const QString& content, short from, int flags) {
    return im()->addHistory(chatFixtureMessage(content, from, 0, flags, 0));
}

QString chatRowBody(QTextFrame* row) {
    // The cast gives null for a null frame as well as for a frame that is no table, and both read
    // as an empty string.
    auto* table = qobject_cast<QTextTable*>(row);
    return table ? chatFixtureCellText(table->cellAt(1, 1)) : QString();
}

QString chatRowSender(QTextFrame* row) {
    auto* table = qobject_cast<QTextTable*>(row);
    return table ? chatFixtureCellText(table->cellAt(0, 1))
                       .remove(QChar(QChar::ObjectReplacementCharacter))
                       .trimmed()
                 : QString();
}

QString chatRowTime(QTextFrame* row) {
    auto* table = qobject_cast<QTextTable*>(row);
    return table ? chatFixtureCellText(table->cellAt(2, 1)).remove(QChar(QChar::ObjectReplacementCharacter))
                 : QString();
}

QStringList chatRowBodies(IMUI& page) {
    QStringList bodies;
    for (QTextFrame* row : page.rowFrames())
        bodies << chatRowBody(row);
    return bodies;
}

int chatRowTables(IMUI& page) {
    int n = 0;
    // childFrames() lists direct children, so the tables nested inside a row don't add to the
    // count.
    for (QTextFrame* frame : page.recvView()->document()->rootFrame()->childFrames())
        n += frame->frameFormat().intProperty(kChatRowMarker) == kChatMarkRow ? 1 : 0;
    return n;
}

}  // namespace chatpagetest
