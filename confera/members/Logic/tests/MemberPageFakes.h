// Recording stand-ins for the members page's neighbours: the main window's interface (notices), the
// member list, the page's window and the action dialogs; and the engine's member table set up
// through the stand-in's simulation helpers.
#pragma once

#include <deque>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStringList>

#include "confera_members_logic/MemberActionDialogs.h"
#include "confera_members_logic/MemberPageView.h"
#include "confera_members_logic/MemberRows.h"
#include "confera_services/UIInterface.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

namespace memberpagetest {

// One showSystemMessage call as NoticeRecordingWindow saw it; the equality lets a test compare a
// whole vector of notices at once.
struct RecordedNotice {
    QString text;
    short termId = 0;
    bool operator==(const RecordedNotice& o) const { return text == o.text && termId == o.termId; }
};

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RecordedNotice for a failed comparison to print the text and id.
inline void PrintTo(const RecordedNotice& n, std::ostream* os) {
    *os << "(" << n.text.toStdString() << ", " << n.termId << ")";
}

class NoticeRecordingWindow : public UIInterface {
public:
    // The object installs itself as the UI instance for its lifetime, so notices raised through
    // that instance land in `notices`. The destructor sets null and not a former instance, so two
    // of these must not be nested.
    NoticeRecordingWindow() { setInstance(this); }
    ~NoticeRecordingWindow() override { setInstance(nullptr); }
    QWidget* mainWidget() override { return nullptr; }
    void showMainWnd() override {}
    void hideMainWnd() override {}
    void activateMainWnd() override {}
    void askExitMeeting() override {}
    void askExitMeeting2() override {}
    void showSystemMessage(const QString& text, short termId) override { notices.push_back({text, termId}); }

    std::vector<RecordedNotice> notices;
};

// Rows by member id; a bound telephone member finds its partner's row.
class RecordingRows : public confera_members::MemberRows {
public:
    void addMember(const MemberLocalData* record) override {
        rows.insert(record->member.termID);
        calls << QStringLiteral("add %1").arg(record->member.termID);
    }
    void removeMember(short termId) override {
        // Resolved through rowOf, so a bound telephone without a row of its own erases its
        // partner's row; the log line still carries the id that was passed.
        const short row = rowOf(termId, true);
        if (row != 0)
            rows.erase(row);
        calls << QStringLiteral("remove %1").arg(termId);
    }
    void clearMembers() override {
        rows.clear();
        calls << QStringLiteral("clear");
    }
    bool hasRow(short termId, bool followBound) override { return rowOf(termId, followBound) != 0; }
    void setUpdatesAndSorting(bool on) override { calls << QStringLiteral("sorting %1").arg(on); }
    void updateName(short termId) override { calls << QStringLiteral("name %1").arg(termId); }
    void updateRoleIcon(short termId) override { calls << QStringLiteral("role %1").arg(termId); }
    void refreshVisibleRoleIcons() override { calls << QStringLiteral("visible roles"); }
    void updateAudioBtn(short termId, bool delayed) override {
        calls << QStringLiteral("audio %1 %2").arg(termId).arg(delayed ? "delayed" : "now");
    }
    void updateCallBtn(short termId) override { calls << QStringLiteral("call %1").arg(termId); }
    void setVoiceLevel(short termId, int level) override {
        calls << QStringLiteral("level %1 %2").arg(termId).arg(level);
    }
    void setNetState(short termId, int level, bool wireless) override {
        calls << QStringLiteral("net %1 %2 %3").arg(termId).arg(level).arg(wireless);
    }
    void refreshMember(short termId) override { calls << QStringLiteral("refresh %1").arg(termId); }
    void refreshAllAudio() override { calls << QStringLiteral("all audio"); }
    void refreshAllVideo() override { calls << QStringLiteral("all video"); }

    // Gives the id of the row that shows termId, or 0 for none, which makes 0 unusable as a member
    // id. A row of its own wins; otherwise, with followBound, the partner named in the engine's
    // record is tried once, without following that partner's own binding. With a row for 5 and
    // telephone 6 bound to 5, rowOf(6, true) is 5 and rowOf(6, false) is 0.
    short rowOf(short termId, bool followBound) {
        if (rows.count(termId))
            return termId;
        if (!followBound)
            return 0;
        const MemberLocalData* record = getMemberInstance()->getMemberInfo(termId);
        // An unknown member has no record and ends at 0 as well.
        return record && rows.count(record->member.bindTermID) ? record->member.bindTermID : 0;
    }

    // A set, so adding the same member twice leaves one row while `calls` shows both adds.
    std::set<short> rows;
    QStringList calls;
};

class RecordingPageView : public confera_members::MemberPageView {
public:
    void memberTitleChanged() override { calls << "title"; }
    void memberEventNeedDeal() override { calls << "need deal"; }
    void requestHelpBubble(int type, const QString& text, int seconds) override {
        // The free text is filled in last, so a percent marker inside it is not taken for the
        // place of a later arg().
        calls << QStringLiteral("bubble %1 %2s %3").arg(type).arg(seconds).arg(text);
    }
    void makePopInfo(int type) override { calls << QStringLiteral("pop %1").arg(type); }
    void endHelpBubble(int type) override { calls << QStringLiteral("end %1").arg(type); }
    void tipTooManyMics() override { calls << "too many mics"; }
    void stopVoiceCheck() override { calls << "stop voice check"; }
    bool showHowlingTip(short termId, const QString&) override {
        calls << QStringLiteral("howling %1").arg(termId);
        return howlingButton;
    }
    void refreshLockActions() override { calls << "lock actions"; }
    void runCheckIn(short starter, int seconds) override {
        calls << QStringLiteral("check in %1 %2").arg(starter).arg(seconds);
    }
    void hideSearchBar() override { calls << "hide search"; }
    void searchPlaceholderChanged(const QString& text) override { calls << "placeholder " + text; }

    // The calls starting with prefix.
    QStringList with(const QString& prefix) const {
        // filter() with a plain string would match anywhere in an entry; the anchored pattern
        // keeps it to the start, and escape() makes characters such as parentheses literal.
        return calls.filter(QRegularExpression("^" + QRegularExpression::escape(prefix)));
    }

    // The answer showHowlingTip gives; a test can set it to false to play the other case.
    bool howlingButton = true;
    QStringList calls;
};

// Answers boxes from a queue (empty: the box is closed without a button) and records every box.
class ScriptedActionDialogs : public confera_members::MemberActionDialogs {
public:
    int question(const QString& title, const QString& text, int buttons) override {
        // Title and text go through one two-argument arg(), which fills both places in a single
        // pass, so a marker inside the title is not replaced by the text. Tests compare against
        // this exact layout, with the buttons value as the last part.
        boxes << QStringLiteral("question %1|%2|%3").arg(title, text).arg(buttons);
        return next();
    }
    void information(const QString& title, const QString& text) override {
        boxes << QStringLiteral("information %1|%2").arg(title, text);
    }
    void warning(const QString& title, const QString& text) override {
        boxes << QStringLiteral("warning %1|%2").arg(title, text);
    }
    void timedWarning(const QString& title, const QString& text, int seconds) override {
        boxes << QStringLiteral("timed warning %1|%2|%3").arg(title, text).arg(seconds);
    }
    bool askPassword(const QString& title, const QString& label, QString& text) override {
        boxes << QStringLiteral("password %1|%2").arg(title, label);
        return typedAnswer(text);
    }
    bool askNickname(const QString& current, QString& text) override {
        boxes << QStringLiteral("nickname %1").arg(current);
        return typedAnswer(text);
    }
    void showTextTip(const QString& text) override { boxes << "tip " + text; }
    void endHelpBubble(int type) override { boxes << QStringLiteral("end %1").arg(type); }
    void triggerMemberAction(int id, short termId) override {
        boxes << QStringLiteral("trigger %1 for %2").arg(id).arg(termId);
    }
    QString memberActionText(int id, short) override { return QStringLiteral("action %1").arg(id); }
    void showMemberStatus(short termId) override { boxes << QStringLiteral("status %1").arg(termId); }
    void openRollCall() override { boxes << "roll call"; }
    void openNotice() override { boxes << "notice"; }
    void showApplyDemo(short applicant) override { boxes << QStringLiteral("apply %1").arg(applicant); }

    std::deque<int> answers;
    // Typed texts; a null text cancels.
    std::deque<QString> typed;
    QStringList boxes;

private:
    int next() {
        if (answers.empty())
            return 0;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    // A cancelled box returns false and leaves `text` as the caller had it. A null entry is taken
    // off the queue, so the next box gets the next entry. A string that is empty but not null
    // counts as typed and returns true, which is how a test reaches the checks for empty input.
    bool typedAnswer(QString& text) {
        if (typed.empty() || typed.front().isNull()) {
            if (!typed.empty())
                typed.pop_front();
            return false;
        }
        text = typed.front();
        typed.pop_front();
        return true;
    }
};

// The engine's member table, emptied around each case.
class MemberTableTest : public ::testing::Test {
protected:
    // The call journal and the member table outlive a test, so both are cleared here and in
    // TearDown. A derived fixture has to call this first, since members put in before it would be
    // cleared away.
    void SetUp() override {
        PlenovaControl::instance().reset();
        getMemberInstance()->clearMembers();
        getMemberInstance()->setMyself(Plenova::Contact(), kMyId);
    }
    void TearDown() override {
        getMemberInstance()->clearMembers();
        PlenovaControl::instance().reset();
    }

    // A member put straight into the engine's table, without its entry event reaching anyone.
    static const MemberLocalData* putMember(short termId, const char* name, unsigned char termType = 1,
                                            char actor = 0, const char* phone = "", short boundId = 0) {
        MemberLocalData data;
        data.member.termID = termId;
        data.member.name = name;
        data.member.termType = termType;
        data.member.memberType = termType == 2 ? 2 : 0;
        data.member.phoneNumber = phone;
        data.member.bindTermID = boundId;
        CMemberMgr* members = getMemberInstance();
        // The blocker restores the former state on return, so later changes to the table signal as
        // usual.
        const QSignalBlocker quiet(members);
        // Tests also call this for an id already in the table to change the member's role, for
        // example putMember(kMyId, "Me", 1, 0) to take the host role away.
        members->addMember(data, actor);
        return members->getMemberInfo(termId);
    }
    // Counts journal entries by prefix, so the caller sets the strictness: "CMemberMgr::lockRoom"
    // counts a lock and an unlock, "CMemberMgr::lockRoom(1)" the lock alone.
    static int journalCount(const QString& prefix) {
        int n = 0;
        for (const QString& text : PlenovaControl::instance().callTexts())
            n += text.startsWith(prefix) ? 1 : 0;
        return n;
    }

    static constexpr short kMyId = 1;
};

}  // namespace memberpagetest
