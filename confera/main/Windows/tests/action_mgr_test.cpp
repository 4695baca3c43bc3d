// The meeting actions over the engine stand-in: building, fetching with a refresh, and the business
// state the page actions read.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QSignalSpy>
#include <QWidget>

#include "confera_windows/ActionMgr.h"
#include "confera_windows/UIBusinessMgr.h"
#include "confera_services/UIInterface.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "qtutil/CAppParameterI.h"
#include "qtutil/NBMTCmdLineAnalyse.h"
#include "ui_controls/MeetingEngine.h"
#include "ui_controls/popMenuCtrl.h"

using namespace confera;

namespace {

// The kit's view of the stand-in's member manager, for the page switches.
class ActionsKitMembers : public ui_controls::IMemberManager {
public:
    short localTermId() const override { return getMemberInstance()->getMyTermId(); }
    std::string meetingOption(const std::string& key) const override {
        return getMemberInstance()->getMeetOption(key);
    }
    bool hasHostRight() const override { return getMemberInstance()->isHost(); }
};

// Lends the kit a member manager that it owns by value, so the engine must outlive its use by the
// kit. The fixture's TearDown takes the pointer back before the engine is destroyed.
class ActionsKitEngine : public ui_controls::MeetingEngine {
public:
    ui_controls::IMemberManager* memberManager() override { return &members; }
    bool isFreeSync() const override { return false; }
    ActionsKitMembers members;
};

// A main window of a chosen UI kind.
class ActionsMainWindow : public UIInterface {
public:
    // Registers itself as the main window for its lifetime. A test that declares one on the stack
    // therefore has it only until the end of its scope, before TearDown runs.
    ActionsMainWindow() { setInstance(this); }
    ~ActionsMainWindow() override { setInstance(nullptr); }
    QWidget* mainWidget() override { return nullptr; }
    void showMainWnd() override {}
    void hideMainWnd() override {}
    void activateMainWnd() override {}
    void askExitMeeting() override {}
    void askExitMeeting2() override {}
    bool isUiFollowing() override { return following; }
    int uiKind() override { return kind; }
    // Both fields are read at each call, so a test can change them between two fetches of an
    // action.
    int kind = 0;
    bool following = true;
};

// A member of type 1 with the given raw audio status. The telephone test changes the type to 2
// afterwards.
MemberLocalData actionsMember(short termId, int audio) {
    MemberLocalData data;
    data.member.termID = termId;
    data.member.memberType = 1;
    data.member.audioStatus = audio;
    data.member.name = "member";
    return data;
}

// The action manager is a singleton whose actions are built once, so their text, check state and
// member property carry over from test to test. Each test has to set up or fetch the state it
// compares.
class ActionMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The kit engine is in place before any action is built or refreshed.
        ui_controls::setMeetingEngine(&kit);
        ActionMgr::instance()->buildAllActions();
        getMemberInstance()->clearMembers();
    }
    void TearDown() override {
        // kit is a member of this fixture, so the global pointer to it must go before the fixture
        // does.
        ui_controls::setMeetingEngine(nullptr);
        getMemberInstance()->clearMembers();
        getMemberInstance()->setMyself(Plenova::Contact(), 0);
        getIMMgrInstance()->clearForbidden();
        PlenovaControl::instance().reset();
        // UIBusinessMgrTest expects to find 0, so a value left here would break it.
        UIBusinessMgr::instance().setBusiness(0);
    }
    // Joins as member 1 with the actor bits.
    void joinAs(char actor, int audio = 2) {
        // Member 1 becomes the local member, which is what an id of -1 later resolves to. The
        // audio status defaults to 2, the state in which the tests see action 0 offered.
        getMemberInstance()->setMyself(Plenova::Contact(), 1);
        getMemberInstance()->addMember(actionsMember(1, audio), actor);
    }

    ActionsKitEngine kit;
    ActionMgr* mgr = ActionMgr::instance();
};

}  // namespace

TEST_F(ActionMgrTest, BuildsNinetyActionsWithTheirIdsAndChecks) {
    for (int id = 0; id < ACTION_COUNT; ++id) {
        QAction* act = mgr->action(id);
        // An assertion that stops the test, because the following lines use the pointer.
        ASSERT_NE(act, nullptr) << id;
        EXPECT_EQ(act->parent(), mgr);
        EXPECT_EQ(act->data().toInt(), id);
        // Ids 0 to 30 act on a member and carry its id in this property. From 31 on the property
        // does not exist at all, so isValid is false.
        EXPECT_EQ(act->property("extLstTermID").isValid(), id <= 30) << id;
        EXPECT_EQ(act->isCheckable(), actionCheckable(id)) << id;
    }
    // The first id past the end gives null rather than an out-of-range access.
    EXPECT_EQ(mgr->action(90), nullptr);
    EXPECT_EQ(mgr->action(0)->text(), "Request to speak");
    // Action 0 shows its text as the tooltip, while action 20 has a longer tooltip of its own.
    EXPECT_EQ(mgr->action(0)->toolTip(), "Request to speak");
    EXPECT_EQ(mgr->action(20)->toolTip(), "Live switch to telephone voice automatically");
    EXPECT_FALSE(mgr->action(0)->icon().isNull());
    EXPECT_TRUE(mgr->action(16)->icon().isNull());
    // Action 68 exists without a definition.
    EXPECT_TRUE(mgr->action(68)->text().isEmpty());
    EXPECT_TRUE(mgr->action(68)->icon().isNull());
    // 56 and 57 are one exclusive group.
    QActionGroup* group = mgr->action(56)->actionGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group, mgr->action(57)->actionGroup());
    EXPECT_TRUE(group->isExclusive());
    EXPECT_EQ(mgr->action(61)->actionGroup(), nullptr);

    // Building again makes nothing new.
    QAction* first = mgr->action(5);
    mgr->buildAllActions();
    // The same pointer proves that the second call kept the existing actions, so menus that hold
    // them stay valid.
    EXPECT_EQ(mgr->action(5), first);
}

TEST_F(ActionMgrTest, GettersRefuseTheOtherRange) {
    // The border lies between 30 and 31: getMemberAction takes 0 to 30 and getMeetAction starts at
    // 31. Both sides of the border are tried, along with -1 and 90, which lie outside both ranges.
    EXPECT_EQ(mgr->getMeetAction(30), nullptr);
    EXPECT_EQ(mgr->getMemberAction(31, 1), nullptr);
    EXPECT_EQ(mgr->getMemberAction(-1, 1), nullptr);
    EXPECT_EQ(mgr->getMeetAction(90), nullptr);
    EXPECT_NE(mgr->getMemberAction(30, 1), nullptr);
    EXPECT_NE(mgr->getMeetAction(31), nullptr);
}

// No joinAs here, so the member list is empty and there is no local member.
TEST_F(ActionMgrTest, OutsideAMeetingVoiceSettingsStayAndMuteAllGoes) {
    QAction* voice = mgr->getMeetAction(40);
    EXPECT_TRUE(voice->isVisible());
    EXPECT_TRUE(voice->isEnabled());
    QAction* mute = mgr->getMeetAction(31);
    EXPECT_FALSE(mute->isVisible());
    EXPECT_FALSE(mute->isEnabled());
}

TEST_F(ActionMgrTest, MinusOneIsTheLocalMember) {
    joinAs(0, 2);
    QAction* ask = mgr->getMemberAction(0, -1);
    // The property holds the resolved id 1 and not the -1 that was passed in.
    EXPECT_EQ(ask->property("extLstTermID").toInt(), 1);
    EXPECT_TRUE(ask->isVisible());
    EXPECT_EQ(ask->text(), "Request to speak");
    EXPECT_FALSE(mgr->getMemberAction(1, -1)->isVisible());

    // Changing the engine's state does not touch the actions. They follow at the next
    // getMemberAction, which refreshes before it returns: with status 4 action 0 hides and action
    // 1 shows.
    getMemberInstance()->setMemberAudioStatus(1, 4);
    EXPECT_FALSE(mgr->getMemberAction(0, -1)->isVisible());
    QAction* cancel = mgr->getMemberAction(1, -1);
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_EQ(cancel->text(), "Cancel the request");
}

TEST_F(ActionMgrTest, HostSeesAllowAndRefuseForAnAskingMember) {
    joinAs(CMemberMgr::kHost);
    // Status 4 is the asking state, as in the test of the local member, but here it is seen by a
    // host.
    getMemberInstance()->addMember(actionsMember(2, 4), 0);
    EXPECT_TRUE(mgr->getMemberAction(3, 2)->isVisible());
    EXPECT_TRUE(mgr->getMemberAction(4, 2)->isVisible());
    EXPECT_FALSE(mgr->getMemberAction(2, 2)->isVisible());
    EXPECT_EQ(mgr->action(3)->property("extLstTermID").toInt(), 2);
}

TEST_F(ActionMgrTest, VoiceOfABoundTelephoneMemberDecides) {
    joinAs(CMemberMgr::kHost);
    // The member's own status is 2 and the telephone's is 3, so the result tells which of the two
    // was read.
    getMemberInstance()->addMember(actionsMember(2, 2), 0);
    MemberLocalData phone = actionsMember(3, 3);
    phone.member.memberType = 2;
    getMemberInstance()->addMember(phone, CMemberMgr::kTelephone);
    // Ties computer member 2 to telephone member 3. The actions are still asked for member 2.
    getMemberInstance()->setBindMember(2, 3);
    // The computer member's voice runs on the telephone, which speaks: stop, and hang up.
    EXPECT_TRUE(mgr->getMemberAction(2, 2)->isVisible());
    EXPECT_FALSE(mgr->getMemberAction(3, 2)->isVisible());
    EXPECT_TRUE(mgr->getMemberAction(21, 2)->isVisible());
    EXPECT_FALSE(mgr->getMemberAction(20, 2)->isVisible());
}

TEST_F(ActionMgrTest, AssistantAndChatBanReadTheEngine) {
    joinAs(CMemberMgr::kHost);
    // The assistant bit decides between actions 13 and 14, and the chat ban between 16 and 17. In
    // both pairs exactly one is visible.
    getMemberInstance()->addMember(actionsMember(2, 2), CMemberMgr::kAssistant);
    EXPECT_TRUE(mgr->getMemberAction(14, 2)->isVisible());
    EXPECT_FALSE(mgr->getMemberAction(13, 2)->isVisible());
    EXPECT_TRUE(mgr->getMemberAction(16, 2)->isVisible());
    // The ban is held by the IM manager and not by the member, so clearMembers alone would not
    // lift it; TearDown calls clearForbidden.
    getIMMgrInstance()->setForbidChat(2, true);
    EXPECT_FALSE(mgr->getMemberAction(16, 2)->isVisible());
    EXPECT_TRUE(mgr->getMemberAction(17, 2)->isVisible());
}

TEST_F(ActionMgrTest, AnUnknownMemberOnlyMovesTheMemberProperty) {
    joinAs(0, 2);
    QAction* ask = mgr->getMemberAction(0, -1);
    // The action must be visible first, or its staying visible below would prove nothing.
    ASSERT_TRUE(ask->isVisible());
    // No member 77 was added. The id is stored all the same, but text and visibility keep what the
    // last known member gave them.
    mgr->getMemberAction(0, 77);
    EXPECT_EQ(ask->property("extLstTermID").toInt(), 77);
    EXPECT_TRUE(ask->isVisible());
}

TEST_F(ActionMgrTest, UpdateAllKeepsEachMemberActionsMember) {
    joinAs(CMemberMgr::kHost);
    getMemberInstance()->addMember(actionsMember(2, 4), 0);
    QAction* allow = mgr->getMemberAction(3, 2);
    ASSERT_TRUE(allow->isVisible());
    getMemberInstance()->setMemberAudioStatus(2, 3);
    // Takes no member id: each member action is refreshed for the id in its own property, here 2,
    // whose status has just gone from 4 to 3.
    mgr->updateAllActions();
    EXPECT_EQ(allow->property("extLstTermID").toInt(), 2);
    EXPECT_FALSE(allow->isVisible());
    // A stored -1 is passed on as it is, so the action is left alone.
    allow->setProperty("extLstTermID", QVariant::fromValue<short>(-1));
    // Shown by hand after the refresh had hidden it, so that a recomputation would be noticed.
    // Unlike getMemberAction, updateAllActions does not turn -1 into the local member.
    allow->setVisible(true);
    mgr->updateAllActions();
    EXPECT_EQ(allow->property("extLstTermID").toInt(), -1);
    EXPECT_TRUE(allow->isVisible());
}

TEST_F(ActionMgrTest, SyncModeSetsTheCheckWhateverItWas) {
    joinAs(CMemberMgr::kPresenter);
    PlenovaControl::instance().setAnswer("SyncMgr::getSyncMode", 0);
    // Puts the wrong action of the exclusive group in the checked state. With the engine's mode at
    // 0, the fetch has to move the check back to 56.
    mgr->action(57)->setChecked(true);
    EXPECT_TRUE(mgr->getMeetAction(56)->isChecked());
    EXPECT_FALSE(mgr->getMeetAction(57)->isChecked());
    // Mode 1 is the opposite case, and the check moves to 57 although 56 was checked a moment ago.
    PlenovaControl::instance().setAnswer("SyncMgr::getSyncMode", 1);
    EXPECT_TRUE(mgr->getMeetAction(57)->isChecked());
    EXPECT_FALSE(mgr->getMeetAction(56)->isChecked());
    EXPECT_TRUE(mgr->getMeetAction(57)->isEnabled());
}

TEST_F(ActionMgrTest, PagesOfAVideoWindow) {
    // Host with an actor type, so that every page from 70 to 73 is shown (a hidden QAction also
    // reports itself disabled).
    joinAs(CMemberMgr::kHost);
    // The business value is kept apart from the member's actor bits, so both are set.
    UIBusinessMgr::instance().setBusiness(CMemberMgr::kHost);
    ActionsMainWindow window;
    // Kind 8 equals actionFeature(67), as the helper test below shows, so page 67 is enabled and
    // page 63 is not.
    window.kind = 8;
    EXPECT_TRUE(mgr->getMeetAction(67)->isEnabled());
    EXPECT_FALSE(mgr->getMeetAction(63)->isEnabled());
    for (int id = 70; id <= 73; ++id)
        EXPECT_TRUE(mgr->getMeetAction(id)->isEnabled()) << id;
    // Options not set count as on; an option set to false hides its page.
    EXPECT_TRUE(mgr->getMeetAction(63)->isVisible());
    getMemberInstance()->setMeetOption("whiteboard", "false");
    EXPECT_FALSE(mgr->getMeetAction(63)->isVisible());
    // The value is accepted in capitals too, and the page comes back at the next fetch.
    getMemberInstance()->setMeetOption("whiteboard", "TRUE");
    EXPECT_TRUE(mgr->getMeetAction(63)->isVisible());
    EXPECT_FALSE(mgr->getMeetAction(69)->isVisible());
    // Free tabs enable every page.
    PlenovaControl::instance().setAnswer("SyncMgr::isFreeTabs", true);
    // The window still has kind 8, for which page 63 was disabled above, so only the free tabs can
    // have enabled it.
    EXPECT_TRUE(mgr->getMeetAction(63)->isEnabled());
}

TEST_F(ActionMgrTest, FollowAndLiveReadTheWindowAndTheRole) {
    joinAs(0);
    ActionsMainWindow window;
    // The window follows by default, which disables action 55. Clearing the flag is enough, as the
    // next fetch reads it again.
    EXPECT_FALSE(mgr->getMeetAction(55)->isEnabled());
    window.following = false;
    EXPECT_TRUE(mgr->getMeetAction(55)->isEnabled());
    EXPECT_FALSE(mgr->getMeetAction(73)->isVisible());
    // Removes member 1 before it is added again with the host bits.
    getMemberInstance()->clearMembers();
    joinAs(CMemberMgr::kHost);
    EXPECT_TRUE(mgr->getMeetAction(73)->isVisible());
}

TEST_F(ActionMgrTest, WdtxdPageShowsOnlyForValueOne) {
    joinAs(0);
    EXPECT_FALSE(mgr->getMeetAction(68)->isVisible());
    // The text is split at line breaks and then at the equals sign, giving -MEET with 7 and -WDTXD
    // with 7;1. Only the part after the semicolon differs in the second round.
    qtutil::NBMTCmdLineAnalyse::instance().parse("-MEET=7\n-WDTXD=7;1", "\n", "=");
    // Parsed again after each new command line, so that the parameters follow it.
    qtutil::CAppParameterI::instance().parse();
    EXPECT_TRUE(mgr->getMeetAction(68)->isVisible());
    EXPECT_TRUE(mgr->getMeetAction(68)->text().isEmpty());
    qtutil::NBMTCmdLineAnalyse::instance().parse("-MEET=7\n-WDTXD=7;2", "\n", "=");
    qtutil::CAppParameterI::instance().parse();
    EXPECT_FALSE(mgr->getMeetAction(68)->isVisible());
    // Both parsers are singletons, so an empty command line is parsed to keep the page from
    // showing in later tests.
    qtutil::NBMTCmdLineAnalyse::instance().parse("", "\n", "=");
    qtutil::CAppParameterI::instance().parse();
}

TEST_F(ActionMgrTest, AnswersWaitForTheFirstActorType) {
    joinAs(0);
    EXPECT_FALSE(mgr->getMeetAction(71)->isVisible());
    // The role bits stay 0, so the stored business value alone brings the page up.
    UIBusinessMgr::instance().setBusiness(8);
    EXPECT_TRUE(mgr->getMeetAction(71)->isVisible());
    // The text "0" turns an option off, just as "false" does for the whiteboard.
    getMemberInstance()->setMeetOption("answer_question", "0");
    EXPECT_FALSE(mgr->getMeetAction(71)->isVisible());
}

TEST_F(ActionMgrTest, AddMemberActionToHonoursVisibility) {
    joinAs(0, 2);
    QWidget menu;
    // With status 2 action 1 is hidden. The last argument asks for visible actions only, so
    // nothing is added; with false the hidden action goes in.
    EXPECT_FALSE(mgr->addMemberActionTo(&menu, 1, -1, true));
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_TRUE(mgr->addMemberActionTo(&menu, 1, -1, false));
    EXPECT_TRUE(mgr->addMemberActionTo(&menu, 0, -1, true));
    // Id 31 is not a member action and is refused even when visibility is not asked for, which
    // leaves actions 1 and 0 in the menu.
    EXPECT_FALSE(mgr->addMemberActionTo(&menu, 31, -1, false));
    EXPECT_EQ(menu.actions().size(), 2);
}

TEST_F(ActionMgrTest, QuickMemberMenuTakesTheRenameAction) {
    joinAs(0);
    PlenovaControl::instance().setAnswer("CMemberMgr::getMyRight", true);
    ui_controls::popMenuCtrl* menu =
        ui_controls::popMenuCtrl::showMenu(1, {}, nullptr, false, ui_controls::popMenuCtrl::KindNickname);
    ASSERT_NE(menu, nullptr);
    // The menu holds the manager's own action 19 and not a copy, already pointed at member 1.
    EXPECT_EQ(menu->actions(), QList<QAction*>({mgr->action(19)}));
    EXPECT_EQ(mgr->action(19)->property("extLstTermID").toInt(), 1);
    // Closes the menu here so that it does not stay open into the next test.
    ui_controls::popMenuCtrl::closeCurrent();
}

TEST(UIBusinessMgrTest, EveryStoreIsAnnouncedAndTheKitFlagIsNonZero) {
    UIBusinessMgr& business = UIBusinessMgr::instance();
    EXPECT_EQ(business.business(), 0);
    EXPECT_FALSE(business.businessFlag());
    // The spy is made before the stores, as it counts only signals sent after its creation.
    QSignalSpy changed(&business, &UIBusinessMgr::s_BusinessChanged);
    business.setBusiness(2);
    // Storing the same value again still sends the signal, hence the count of 2. Listeners must
    // cope with being told of no change.
    business.setBusiness(2);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(business.business(), 2);
    EXPECT_TRUE(business.businessFlag());
    business.setBusiness(0);
    // The flag is true for the non-zero value 2 and false again for 0.
    EXPECT_FALSE(business.businessFlag());
}

TEST(ActionMgrHelpers, StateFeatureAndDefinition) {
    QAction act(nullptr);
    // Hidden, a QAction reports itself disabled; the enabled state set first comes back with it.
    ActionMgr::setActionState(&act, false, true);
    EXPECT_FALSE(act.isVisible());
    act.setVisible(true);
    EXPECT_TRUE(act.isEnabled());
    ActionMgr::setActionState(&act, true, false);
    EXPECT_TRUE(act.isVisible());
    EXPECT_FALSE(act.isEnabled());
    EXPECT_EQ(ActionMgr::actionFeature(67), 8);
    EXPECT_EQ(ActionMgr::actionFeature(72), 1);
    EXPECT_EQ(ActionMgr::actionFeature(40), 14);
    ActionDefinition def;
    def.text = "Text";
    // With no tooltip in the definition, the text serves for both.
    ActionMgr::initAction(&act, def);
    EXPECT_EQ(act.text(), "Text");
    EXPECT_EQ(act.toolTip(), "Text");
    def.tooltip = "Tip";
    // Initialising the same action again replaces the tooltip, so a definition's own tooltip wins
    // over the text.
    ActionMgr::initAction(&act, def);
    EXPECT_EQ(act.toolTip(), "Tip");
}
