// The members page over the real member list: one row per person through entries, re-entries,
// bindings and leaves; the order after another member's role change; a confirmation box answered;
// and the page's picture.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>

#include "MeetingWindowsFixture.h"
#include "confera_members_logic/MemberActions.h"
#include "confera_members_logic/MemberPageLogic.h"
#include "confera_members_windows/MemberList.h"
#include "confera_members_windows/MemberListItemWidget.h"
#include "confera_members_windows/MemberUI.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/QFindEdit.h"

using meetingwindowstest::MeetingWindowsTest;

namespace {

using MemberPageWindow = MeetingWindowsTest;

// The defaults describe an unbound computer member without roles. A telephone, termType 2, also
// gets a phone number, and boundId ties the record to another member.
void memberPageEnter(short termId, const char* name, const char* sortKey, unsigned char termType = 1,
                     short boundId = 0, char actor = 0) {
    MemberLocalData data;
    data.member.termID = termId;
    data.member.name = name;
    data.member.sortKey = sortKey;
    data.member.termType = termType;
    data.member.bindTermID = boundId;
    data.member.phoneNumber = termType == 2 ? "13800138000" : "";
    getMemberInstance()->addMember(data, actor);
}

// Member ids from the top row down.
QList<short> memberPageOrder(MemberList* list) {
    QList<short> ids;
    for (int row = 0; row < list->count(); ++row)
        ids << list->termIdOfItem(list->item(row));
    return ids;
}

}  // namespace

TEST_F(MemberPageWindow, OneRowPerPersonThroughEntriesBindingsAndLeaves) {
    makeLocalMember(1, 0);
    MemberUI page;
    // Login success makes the page fill its list; with only the local member in the engine, that
    // is one row.
    page.pageLogic().slot_loginSuccess();
    MemberList* list = page.memberList();
    ASSERT_EQ(list->count(), 1);

    memberPageEnter(5, "Ann", "a");
    // The slot is called directly, twice and with both flag values, on top of the entry itself.
    // None of this may add a second row for member 5.
    page.pageLogic().enteredSlot(5, false);
    page.pageLogic().enteredSlot(5, true);
    EXPECT_EQ(list->count(), 2) << "entering twice keeps one row";

    memberPageEnter(6, "", "t", 2, 5);
    EXPECT_EQ(list->count(), 2) << "a bound telephone adds no row";
    // A search for telephone 6 that follows bindings has to end at computer 5's row.
    EXPECT_EQ(list->findItem(6, true), list->findItem(5, false));

    // The computer leaves while its telephone stays in the meeting, so the person must not vanish
    // from the list.
    getMemberInstance()->removeMember(5, "");
    EXPECT_EQ(memberPageOrder(list), (QList<short>{1, 6})) << "the telephone keeps a row of its own";
    getMemberInstance()->removeMember(6, "");
    EXPECT_EQ(memberPageOrder(list), (QList<short>{1}));
    // The count in the search field's hint follows the leaves too, back down to 1.
    EXPECT_EQ(page.findEdit()->placeholderText(), "Search with nickname,members:1");
}

// The host's own microphone through its audio button (the control bar's microphone button does
// the same): the engine opens it and the row, and with it the bar's button, shows it open; a second
// click closes it (before, the microphone stayed crossed out).
TEST_F(MemberPageWindow, TheOwnMicrophoneOpensAndClosesFromItsButton) {
    // The button's click is carried out by the engine, which this test starts here and stops at
    // the end.
    ASSERT_EQ(getPlenova()->init(Plenova::SDKInitDat(), nullptr), PLENOVA_OK);
    makeLocalMember(1, CMemberMgr::kHost);
    MemberUI page;
    page.pageLogic().slot_loginSuccess();
    MemberList* list = page.memberList();
    ASSERT_EQ(list->audioIconJob(1), 6);  // closed
    QSignalSpy changed(list, &MemberList::s_audioBtnStateChanged);
    list->myAudioBtnClicked();
    // The icon job is polled, since the change may reach the row through the event loop and not
    // within the click. 5 is the open microphone; the second click must bring back 6.
    EXPECT_TRUE(vt::test::PumpUntil([&] { return list->audioIconJob(1) == 5; })) << list->audioIconJob(1);
    ASSERT_GE(changed.count(), 1);
    EXPECT_EQ(changed.last().at(0).value<short>(), 1);
    list->myAudioBtnClicked();
    EXPECT_TRUE(vt::test::PumpUntil([&] { return list->audioIconJob(1) == 6; })) << list->audioIconJob(1);
    getPlenova()->uninit();
}

TEST_F(MemberPageWindow, AnotherMembersRoleChangeReordersTheList) {
    makeLocalMember(1, 0);
    MemberUI page;
    page.pageLogic().slot_loginSuccess();
    memberPageEnter(5, "Bob", "b");
    memberPageEnter(7, "Amy", "a");
    MemberList* list = page.memberList();
    // Bob entered first, but Amy's key "a" comes before his "b". Waiting for this order first
    // means that the later move can be put down to the role alone.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return memberPageOrder(list) == QList<short>{1, 7, 5}; }));

    {
        // Signals are blocked while the record gets its host role, so the page hears nothing of
        // this entry. The block ends with the braces, and the signal emitted after them has to be
        // enough to move the row.
        const QSignalBlocker quiet(getMemberInstance());
        memberPageEnter(5, "Bob", "b", 1, 0, CMemberMgr::kHost);
    }
    emit getMemberInstance()->s_actorTypeChanged(5, 0, CMemberMgr::kHost);
    EXPECT_TRUE(vt::test::PumpUntil([&] {
        return memberPageOrder(list) == QList<short>{1, 5, 7};
    })) << "the new host moves up";
}

// A speaking member's bad wireless network, as the engine's probe reports it, shows on its row in
// place of the name; a good one clears it (before, the page heard no probe at all).
TEST_F(MemberPageWindow, AProbedBadNetworkShowsOnTheSpeakersRow) {
    makeLocalMember(1, CMemberMgr::kHost);
    MemberUI page;
    page.resize(260, 360);
    page.pageLogic().slot_loginSuccess();
    memberPageEnter(5, "Ann", "a");
    getMemberInstance()->setMemberAudioStatus(5, 3);
    // The microphone is opened first, because a row with a closed microphone takes no network
    // hint.
    page.memberList()->updateAudioBtn(5, false);
    ASSERT_TRUE(vt::test::ShowAndWait(&page));
    MemberListItemWidget* row = nullptr;
    // The row has no widget until the list has updated its views on screen, so the pointer is
    // polled and kept for the checks below.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return (row = page.memberList()->widgetOfMember(5)) != nullptr; }));
    auto* hint = qobject_cast<QLabel*>(row->partWidget(MemberList::PartNet));
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->isVisible());

    // The state is set in the engine and not on the list, so the test covers the whole way from
    // the engine through the page to the row. State 2 brings the hint up and 5, further down,
    // clears it.
    getMemberInstance()->setMemberNetState(5, 2, true);
    EXPECT_TRUE(vt::test::PumpUntil([&] { return hint->isVisible(); }));
    EXPECT_EQ(hint->text(), "WirelessNetwork is too bad!");
    EXPECT_FALSE(row->partWidget(MemberList::PartName)->isVisible()) << "the hint stands in the name's place";

    getMemberInstance()->setMemberNetState(5, 5, true);
    EXPECT_TRUE(vt::test::PumpUntil([&] { return !hint->isVisible(); }));
    EXPECT_TRUE(row->partWidget(MemberList::PartName)->isVisible());
}

TEST_F(MemberPageWindow, KickOutGoesOnlyOnYes) {
    makeLocalMember(1, CMemberMgr::kHost);
    memberPageEnter(5, "Ann", "a");
    MemberUI page;
    // Set up before run(), because the question is modal and the test can answer it only from
    // inside this handler. Action 18 is the one that leads to kickout() after a yes.
    whenModal([](QWidget* box) { box->close(); });
    page.memberActions().run(18, 5, false);
    EXPECT_EQ(engineCalls("CMemberMgr::kickout"), 0) << "closing the question is its No";

    QString asked;
    whenModal([&](QWidget* modal) {
        auto* box = qobject_cast<ui_controls::NBMsgBox*>(modal);
        ASSERT_TRUE(box);
        // The text is copied out here, because the box may be gone by the time the test compares
        // it.
        asked = box->messageLabel()->text();
        box->button(ui_controls::NBMsgBox::Yes)->click();
    });
    page.memberActions().run(18, 5, false);
    EXPECT_EQ(engineCalls("CMemberMgr::kickout(5)"), 1);
    EXPECT_EQ(asked, "Are you sure you want to let him leave this Live?");
}

TEST_F(MemberPageWindow, RefusalBoxShowsANicknameAsTyped) {
    makeLocalMember(1, CMemberMgr::kHost);
    memberPageEnter(5, "<b>Ann</b>", "a");
    MemberUI page;
    // Starts with another format than the expected one, so a handler that never ran cannot pass
    // the check for PlainText.
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    whenModal([&](QWidget* modal) {
        auto* box = qobject_cast<ui_controls::NBMsgBox*>(modal);
        ASSERT_TRUE(box);
        format = box->messageLabel()->textFormat();
        shown = box->messageLabel()->text();
        box->button(ui_controls::NBMsgBox::Ok)->click();
    });
    page.memberActions().setAssistantFailSlot(5, true);
    EXPECT_EQ(format, Qt::PlainText);
    // The tags have to arrive as characters; read as rich text, they would vanish and leave a bold
    // name.
    EXPECT_EQ(shown, "Set \"<b>Ann</b>\" to Assistant failed!");
}

TEST_F(MemberPageWindow, Picture) {
    // The style sheet applies to the whole application, so the last line clears it for the tests
    // that follow.
    qApp->setStyleSheet(vt::test::KitDemoStyleSheet());
    makeLocalMember(1, CMemberMgr::kHost);
    MemberUI page;
    page.resize(260, 360);
    page.pageLogic().slot_loginSuccess();
    memberPageEnter(5, "Ann Lee", "a", 1, 0, CMemberMgr::kAssistant);
    memberPageEnter(7, "Bob Chen", "b");
    memberPageEnter(8, "Cid Wu", "c");
    memberPageEnter(9, "", "t", 2, 8);
    ASSERT_TRUE(vt::test::ShowAndWait(&page));
    // Five members are in the engine, but telephone 9 is bound to computer 8 and shares its row,
    // which leaves 1, 5, 7 and 8.
    EXPECT_EQ(page.memberList()->count(), 4);
    vt::test::SaveGrab(&page, "members-page");
    qApp->setStyleSheet(QString());
}
