// The chat page tests' engine: a started stand-in with a host as the local member and another
// member, messages played as that member, and readings of the page's rows by their markers.
#pragma once

#include <QStringList>
#include <QTextFrame>

#include "MeetingWindowsFixture.h"
#include "plenova/CIMMgr.h"

class IMUI;

namespace chatpagetest {

constexpr short kChatPageLocal = 1;
constexpr short kChatPageOther = 5;

class ChatPageTest : public meetingwindowstest::MeetingWindowsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static CIMMgr* im();
    // A message of another member, played through the engine; returns its serial number.
    static int playChat(const QString& content, short from = kChatPageOther, char actor = 0, int flags = 1,
                        int sendTime = 0);
    // An earlier message kept in the engine's history only.
    static int addChatHistory(const QString& content, short from = kChatPageOther, int flags = 1);
};

// The body text, the sender and the time text of a row.
QString chatRowBody(QTextFrame* row);
QString chatRowSender(QTextFrame* row);
QString chatRowTime(QTextFrame* row);
// Bodies of the page's rows with serial numbers or system lines, top first.
QStringList chatRowBodies(IMUI& page);
// Rows (tables marked as rows) in the view, pending ones included.
int chatRowTables(IMUI& page);

}  // namespace chatpagetest
