// The right bar: its two tabs with their holders and the members tab's count from the engine.
#include <QAbstractButton>
#include <QLabel>

#include "MeetingWindowsFixture.h"
#include "confera_members_windows/MemberUI.h"
#include "confera_members_windows/RightBar.h"
#include "confera_services/ChatPageOpener.h"
#include "confera_services/MembersPageOpener.h"
#include "plenova/Plenova.h"
#include "testing/WindowWaits.h"
#include "ui_controls/CTabWidget.h"

using meetingwindowstest::MeetingWindowsTest;

namespace {

// Gives the bar named placeholder pages, so the holders can be tested without the real chat and
// members pages, and drops the singleton bar after each test.
class RightBarTest : public MeetingWindowsTest {
protected:
    void SetUp() override {
        MeetingWindowsTest::SetUp();
        // The factories are set before the first RightBar::instance() call, since the bar takes
        // its pages from them. A test that wants another page replaces the factory before that
        // call.
        MembersPageOpener::setFactory([](QWidget* parent) -> QWidget* {
            auto* page = new QLabel(parent);
            page->setObjectName(QStringLiteral("rightBarTestMembersPage"));
            return page;
        });
        ChatPageOpener::setFactory([](QWidget* parent) -> QWidget* {
            auto* page = new QLabel(parent);
            page->setObjectName(QStringLiteral("rightBarTestChatPage"));
            return page;
        });
    }
    void TearDown() override {
        MembersPageOpener::setFactory(nullptr);
        ChatPageOpener::setFactory(nullptr);
        // The bar is deleted before the members are cleared, so it no longer follows the engine
        // during that clean-up. The next test then gets a bar built with its own factories.
        delete RightBar::instance();
        getMemberInstance()->clearMembers();
        MeetingWindowsTest::TearDown();
    }
    // A nonzero phoneOf makes the entry a terminal of type 2 bound to that member id; 0 gives an
    // unbound one of type 1. rightBarEnter(6, true, 2) adds telephone 6 for member 2.
    static void rightBarEnter(short termId, bool visible = true, short phoneOf = 0) {
        MemberLocalData data;
        data.member.termID = termId;
        data.member.name = "m" + std::to_string(termId);
        data.member.visible = visible;
        data.member.termType = phoneOf ? 2 : 1;
        data.member.bindTermID = phoneOf;
        getMemberInstance()->addMember(data, 0);
    }
    static QString tabText(RightBar* bar, int index) { return bar->tabWidget()->tabButton(index)->text(); }
};

}  // namespace

TEST_F(RightBarTest, ChatThenMembersEachInItsHolder) {
    RightBar* bar = RightBar::instance();
    EXPECT_EQ(RightBar::instance(), bar);
    EXPECT_EQ(bar->objectName(), "RightBar");
    EXPECT_EQ(bar->tabWidget()->objectName(), "rightBarTab");
    ASSERT_EQ(bar->tabWidget()->count(), 2);
    EXPECT_EQ(tabText(bar, 0), "Chat");
    EXPECT_EQ(tabText(bar, 1), "Members");
    EXPECT_EQ(bar->tabWidget()->pageAt(0), bar->chatItem());
    EXPECT_EQ(bar->tabWidget()->pageAt(1), bar->memberItem());
    EXPECT_EQ(bar->chatItem()->objectName(), "communionPage");
    EXPECT_EQ(bar->chatItem()->itemType(), RightBarItem::ChatItem);
    EXPECT_EQ(bar->memberItem()->objectName(), "memberPage");
    EXPECT_EQ(bar->memberItem()->itemType(), RightBarItem::MembersItem);
    ASSERT_NE(bar->chatItem()->pageWidget(), nullptr);
    EXPECT_EQ(bar->chatItem()->pageWidget()->objectName(), "rightBarTestChatPage");
    // The holder is the page's Qt parent, so it also owns the page and deletes it.
    EXPECT_EQ(bar->chatItem()->pageWidget()->parentWidget(), bar->chatItem());
    ASSERT_NE(bar->memberItem()->pageWidget(), nullptr);
    EXPECT_EQ(bar->memberItem()->pageWidget()->objectName(), "rightBarTestMembersPage");
    EXPECT_EQ(bar->memberItem()->pageWidget()->parentWidget(), bar->memberItem());
}

TEST_F(RightBarTest, MembersCountFollowsLoginEntryAndLeave) {
    // Members 1 and 2 exist before the bar does. The login step can therefore expect 2 with no
    // entry signal seen by the bar.
    makeLocalMember(1, CMemberMgr::kHost);
    rightBarEnter(2);
    // The real members page: it takes the same engine signals first.
    MembersPageOpener::setFactory([](QWidget* parent) -> QWidget* { return new MemberUI(parent); });
    RightBar* bar = RightBar::instance();
    ASSERT_NE(qobject_cast<MemberUI*>(bar->memberItem()->pageWidget()), nullptr);
    EXPECT_EQ(tabText(bar, 1), "Members") << "no count before the login";
    // One action and the tab title expected right after it. The steps share one engine and one
    // bar, so each starts from the state the previous one left, and moving or dropping one changes
    // the later counts.
    struct CountStep {
        const char* what;
        std::function<void()> act;
        const char* title;
    };
    // Members after each step: 1, 2 at login; 3 and 4 enter, making four; 3 leaves, making three;
    // hidden 5 adds nothing; 4 leaves, making two. Telephone 6 shares the row of member 2, and
    // when 2 leaves, 6 counts as a row of its own, so the total stays 2.
    const CountStep steps[] = {
        {"login", [] { emit getLoginMgrInstance()->s_loginSuccess(); }, "Members (2)"},
        {"entry", [] { rightBarEnter(3); }, "Members (3)"},
        {"second entry", [] { rightBarEnter(4); }, "Members (4)"},
        {"leave", [] { getMemberInstance()->removeMember(3, "exit"); }, "Members (3)"},
        {"hidden entry", [] { rightBarEnter(5, false); }, "Members (3)"},
        {"leave beside a hidden member", [] { getMemberInstance()->removeMember(4, "exit"); }, "Members (2)"},
        // A computer member's voice through a bound telephone: one person, one row of the list.
        {"telephone of a computer member", [] { rightBarEnter(6, true, 2); }, "Members (2)"},
        {"the computer member leaves its telephone", [] { getMemberInstance()->removeMember(2, "exit"); },
         "Members (2)"},
    };
    for (const CountStep& step : steps) {
        // Names the step in a failure message. As the check below is an EXPECT, the remaining
        // steps still run after a failure.
        SCOPED_TRACE(step.what);
        step.act();
        // The title is read without pumping events, so the count has to be updated within the
        // engine's signal itself.
        EXPECT_EQ(tabText(bar, 1), step.title);
    }
    bar->resize(280, 396);
    bar->tabWidget()->setCurrentIndex(1);
    // The picture is optional: when the window does not come up, it is skipped and the test does
    // not fail.
    if (vt::test::ShowAndWait(bar))
        vt::test::SaveGrab(bar, "right-bar");
}
