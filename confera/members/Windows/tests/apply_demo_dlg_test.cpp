// The presenter application dialog: one at a time, with its first applicant, and the decision.
#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>

#include "MemberListFixture.h"
#include "confera_members_windows/applyDemoDlg.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "testing/WindowWaits.h"

using memberlisttest::MemberListTest;

namespace {

using ApplyDemoDlgTest = MemberListTest;

}  // namespace

TEST_F(ApplyDemoDlgTest, ASecondApplicationShowsTheFirstApplicantsDialog) {
    makeLocalMember(1, CMemberMgr::kHost);
    enterMember({5, 1, 2, 2, "Ann", "a", 0});
    // The markup in this nickname lets the test check that the text is kept as typed.
    enterMember({6, 1, 2, 2, "<i>Bob</i>", "b", 0});
    QWidget page;
    // QPointer turns null once the dialog has deleted itself; a plain pointer would dangle after
    // the click below.
    QPointer<applyDemoDlg> first = applyDemoDlg::instance(5, &page);
    ASSERT_TRUE(first);
    first->show();
    ASSERT_TRUE(vt::test::WaitShown(first));
    EXPECT_EQ(first->text(), "Ann is applying to become the Presenter...");
    EXPECT_EQ(first->windowTitle(), "Tip");
    // The second request arrives while the first dialog is open, so the id stays 5 and the text
    // stays Ann's.
    applyDemoDlg* second = applyDemoDlg::instance(6, &page);
    EXPECT_EQ(second, first.data());
    EXPECT_EQ(second->applicantId(), 5);
    EXPECT_EQ(second->text(), "Ann is applying to become the Presenter...");

    first->findChild<QPushButton*>("giveRight")->click();
    EXPECT_EQ(engineCalls("CMemberMgr::allowDemoActor(5,1)"), 1);
    // WA_DeleteOnClose deletes through the event loop, so the test has to wait before existing()
    // is null and instance() can make a dialog for applicant 6.
    ASSERT_TRUE(vt::test::WaitDeleted(first));
    EXPECT_EQ(applyDemoDlg::existing(), nullptr);

    QPointer<applyDemoDlg> next = applyDemoDlg::instance(6, &page);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->text(), "<i>Bob</i> is applying to become the Presenter...");
    next->findChild<QPushButton*>("rejectRight")->click();
    EXPECT_EQ(engineCalls("CMemberMgr::allowDemoActor(6,0)"), 1);
    ASSERT_TRUE(vt::test::WaitDeleted(next));

    // Closing by the title bar decides nothing.
    QPointer<applyDemoDlg> closed = applyDemoDlg::instance(5, &page);
    closed->close();
    ASSERT_TRUE(vt::test::WaitDeleted(closed));
    // Still the two decisions above, 5 allowed and 6 refused: the name without arguments counts
    // both.
    EXPECT_EQ(engineCalls("CMemberMgr::allowDemoActor"), 2);
}
