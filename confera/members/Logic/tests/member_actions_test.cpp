// The member actions: which questions each asks, what the answers send to the engine, and the
// texts of the engine's refusals.
#include "MemberPageFakes.h"
#include "confera_logic/ErrorTexts.h"
#include "confera_members_logic/MemberActions.h"
#include "confera_services/EngineTexts.h"
#include "plenova/VMeetingBridge.h"
#include "plenova/PlenovaControl.h"

using confera_members::kButtonCancel;
using confera_members::kButtonNo;
using confera_members::kButtonOk;
using confera_members::kButtonYes;
using confera_members::MemberActions;
using memberpagetest::RecordedNotice;

namespace {

class MemberActionRuns : public memberpagetest::MemberTableTest {
protected:
    void SetUp() override {
        MemberTableTest::SetUp();
        // Puts error codes into words while a test runs; TearDown removes the source so that it
        // does not carry over into other tests.
        confera::setEngineTexts([](int code) { return confera::getSDKErrDesc(code); }, nullptr);
        putMember(kMyId, "Me", 1, CMemberMgr::kHost);
        putMember(5, "Ann");
        putMember(6, "", 2, 0, "13800138000", 5);
        // Record 6 already names 5 as its partner; this adds the other direction, which lets a job
        // on Ann's row reach her telephone.
        getMemberInstance()->setBindMember(5, 6);
    }
    void TearDown() override {
        confera::setEngineTexts(nullptr, nullptr);
        MemberTableTest::TearDown();
    }
    QStringList questions() const { return dialogs.boxes.filter(QRegularExpression("^question")); }

    memberpagetest::NoticeRecordingWindow window;
    memberpagetest::ScriptedActionDialogs dialogs;
    // Built from a reference to `dialogs`, so it must stay declared after it: members are
    // constructed in order and destroyed in reverse.
    MemberActions actions{dialogs};
};

TEST_F(MemberActionRuns, GroupHoldsTheCarriedActionsInOrder) {
    const QList<int>& ids = MemberActions::groupActionIds();
    // The numbers 0 to 30 without the four absent ids leave 27, so 35 distinct ids that start at 0
    // and end with 30 cannot be in ascending order. Do not sort the list.
    EXPECT_EQ(ids.size(), 35);
    EXPECT_EQ(ids.first(), 0);
    EXPECT_EQ(ids.last(), 30);
    for (int absent : {15, 16, 17, 23})
        EXPECT_FALSE(ids.contains(absent)) << absent;
}

TEST_F(MemberActionRuns, PlainActionsCallTheEngine) {
    struct Case {
        int id;
        const char* call;
    };
    // Several ids share one engine call: 0 and 3 open the microphone, 1, 2 and 4 close it. The
    // assistant pair differs in the second argument, 1 to give the role and 0 to take it back.
    const Case cases[] = {
        {0, "AudioMgr::openMic(5)"},
        {3, "AudioMgr::openMic(5)"},
        {1, "AudioMgr::closeMic(5)"},
        {2, "AudioMgr::closeMic(5)"},
        {4, "AudioMgr::closeMic(5)"},
        {12, "CMemberMgr::setHostActorSync(5,<none>)"},
        {13, "CMemberMgr::setAssistantSync(5,1)"},
        {14, "CMemberMgr::setAssistantSync(5,0)"},
        {31, "AudioMgr::closeAllMic()"},
    };
    for (const Case& c : cases) {
        PlenovaControl::instance().reset();
        actions.run(c.id, 5, false);
        EXPECT_EQ(journalCount(c.call), 1) << c.id;
    }
    for (int ignored : {5, 6, 7, 20, 21, 24, 32, 33, 36, 15, 16, 17, 23}) {
        PlenovaControl::instance().reset();
        actions.run(ignored, 5, false);
        EXPECT_EQ(journalCount("AudioMgr::"), 0) << ignored;
    }
    // Covers both loops above, since neither clears the boxes: none of those actions may ask or
    // show anything.
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    actions.run(25, 5, false);
    actions.run(26, 7, false);
    actions.run(34, 0, false);
    actions.run(35, 0, false);
    EXPECT_EQ(dialogs.boxes, (QStringList{"status 5", "status 7", "roll call", "notice"}));
}

// OK to the first question stops the media; the second comes only while sharing, and its OK stops
// the share and lets the presenter be set. An OK is not undone by a later Cancel: with OK then
// Cancel the media is stopped, but the share goes on and the presenter stays, as the last case
// expects. A box closed without a button counts as Cancel.
TEST_F(MemberActionRuns, PresenterSwitchAsksTheMediaQuestionAlwaysAndTheScreenQuestionWhileSharing) {
    const QString media =
        "question The Presenter switch|Switch the Presenter role will stop current media sharing. "
        "Continue?|17";
    const QString screen =
        "question The Presenter switch|Switch the Presenter role will stop current screen "
        "sharing. Continue?|17";
    struct Case {
        bool sharing;
        std::deque<int> answers;
        QStringList asked;
        bool stopsMedia, stopsShare, sets;
    };
    const Case cases[] = {
        {false, {kButtonOk}, {media}, true, false, true},
        {false, {kButtonCancel}, {media}, false, false, false},
        {false, {}, {media}, false, false, false},  // closed
        {true, {kButtonOk, kButtonOk}, {media, screen}, true, true, true},
        {true, {kButtonOk, kButtonCancel}, {media, screen}, true, false, false},
    };
    for (const Case& c : cases) {
        if (c.sharing)
            getScreenShareInstance()->Start();
        // Comes after Start, so the journal holds only what the run itself does. The share has to
        // survive the reset, or the second question would not be asked.
        PlenovaControl::instance().reset();
        dialogs.boxes.clear();
        dialogs.answers = c.answers;
        actions.run(9, 5, false);
        EXPECT_EQ(questions(), c.asked);
        EXPECT_EQ(journalCount("MediaMgr::stopPlay"), c.stopsMedia ? 1 : 0);
        EXPECT_EQ(journalCount("VScreenShare::Stop"), c.stopsShare ? 1 : 0);
        EXPECT_EQ(journalCount("CMemberMgr::setDemoActorSync(5)"), c.sets ? 1 : 0);
        // The case with OK then Cancel leaves the share running. It is ended after the counts, so
        // this Stop is not taken for one made by the action.
        if (getScreenShareInstance()->IsStarted())
            getScreenShareInstance()->Stop();
    }
}

// A cancelled prompt ends silently, three blanks count as empty and are refused with a warning,
// and a real password goes to the engine. The journal writes a placeholder in its place, so the
// expected call does not contain the typed text.
TEST_F(MemberActionRuns, BecomeHostRefusesAnEmptyPassword) {
    struct Case {
        QString typed;  // null: cancelled
        QString box;
        const char* call;
    };
    const Case cases[] = {
        {QString(), "", nullptr},
        {"   ", "warning Tip|Password cannot be empty.", nullptr},
        {" secret ", "", "CMemberMgr::setHostActorSync(1,<password>)"},
    };
    for (const Case& c : cases) {
        PlenovaControl::instance().reset();
        dialogs.boxes.clear();
        dialogs.typed = {c.typed};
        actions.run(8, kMyId, false);
        ASSERT_FALSE(dialogs.boxes.isEmpty());
        EXPECT_EQ(dialogs.boxes.first(),
                  "password Become to Host|Password:(In Live information or Live list)");
        // Keeps the index in range when the prompt was the only box.
        EXPECT_EQ(dialogs.boxes.size() > 1 ? dialogs.boxes[1] : QString(), c.box);
        EXPECT_EQ(journalCount("CMemberMgr::setHostActorSync"), c.call ? 1 : 0);
        if (c.call)
            EXPECT_EQ(journalCount(c.call), 1);
    }
}

// Dollar signs go before the checks, so A$n$n2 is sent as Ann2. "ANN" differs from the current
// "Ann" and so is not taken as unchanged; the list, compared without regard to case, then holds
// it, and the change is refused. "Ann" itself is neither sent nor warned about. Member 7 is added
// so that "cid" meets another member's name.
TEST_F(MemberActionRuns, NicknameChecksBeforeSending) {
    putMember(7, "Cid");
    struct Case {
        QString typed;
        QString warning;  // empty: none
        QString sent;     // empty: nothing sent
    };
    const QString thirty(30, QLatin1Char('n'));
    const Case cases[] = {
        {thirty, "", "CMemberMgr::setNickname(5," + thirty + ")"},
        {thirty + "n", "warning Tip|Nicknames cannot exceed 30 characters in length.", ""},
        {"A$n$n2", "", "CMemberMgr::setNickname(5,Ann2)"},
        {"cid", "warning Tip|The nickname already exists.", ""},
        {"ANN", "warning Tip|The nickname already exists.", ""},
        {"Ann", "", ""},
        {"", "warning Tip|Nickname cannot be empty.", ""},
        {QString(), "", ""},
    };
    for (const Case& c : cases) {
        PlenovaControl::instance().reset();
        dialogs.boxes.clear();
        dialogs.typed = {c.typed};
        actions.run(19, 5, false);
        EXPECT_EQ(dialogs.boxes.filter("warning"),
                  c.warning.isEmpty() ? QStringList() : QStringList{c.warning})
            << c.typed.toStdString();
        EXPECT_EQ(journalCount("CMemberMgr::setNickname"), c.sent.isEmpty() ? 0 : 1) << c.typed.toStdString();
        if (!c.sent.isEmpty())
            EXPECT_EQ(journalCount(c.sent), 1);
    }
    dialogs.boxes.clear();
    actions.run(19, 42, false);
    EXPECT_TRUE(dialogs.boxes.isEmpty()) << "an unknown member asks nothing";
}

// Member 5 is a computer and 42 is unknown, so neither is asked even with a Yes waiting. Telephone
// 6 is asked once, and cancelCall follows on Yes alone; a closed box counts as No.
TEST_F(MemberActionRuns, HangUpOnlyForTelephoneMembers) {
    getMemberInstance()->getMemberInfo(6);
    struct Case {
        short member;
        std::deque<int> answers;
        int asked, cancels;
    };
    const Case cases[] = {
        {5, {kButtonYes}, 0, 0}, {6, {kButtonYes}, 1, 1},  {6, {kButtonNo}, 1, 0},
        {6, {}, 1, 0},           {42, {kButtonYes}, 0, 0},
    };
    for (const Case& c : cases) {
        PlenovaControl::instance().reset();
        dialogs.boxes.clear();
        dialogs.answers = c.answers;
        actions.run(22, c.member, false);
        EXPECT_EQ(questions().size(), c.asked) << c.member;
        EXPECT_EQ(journalCount("CInvite::cancelCall"), c.cancels) << c.member;
    }
    EXPECT_EQ(questions(), QStringList());
}

// The Yes cases name the full call with its argument, the others only the function, so that a
// count of 0 there rules out the call with any argument. Lock and unlock are one engine call with
// 1 or 0, and the member id given to run shows up in the kickout call only.
TEST_F(MemberActionRuns, LockAndKickOutGoOnOnlyOnYes) {
    struct Case {
        int id;
        std::deque<int> answers;
        QString question;
        const char* call;
        int calls;
    };
    const Case cases[] = {
        {79,
         {kButtonYes},
         "question Tip|Are you sure you want to lock the Live?|6",
         "CMemberMgr::lockRoom(1)",
         1},
        {79,
         {kButtonNo},
         "question Tip|Are you sure you want to lock the Live?|6",
         "CMemberMgr::lockRoom",
         0},
        {79, {}, "question Tip|Are you sure you want to lock the Live?|6", "CMemberMgr::lockRoom", 0},
        {80,
         {kButtonYes},
         "question Tip|Are you sure you want to unlock the Live?|6",
         "CMemberMgr::lockRoom(0)",
         1},
        {80, {}, "question Tip|Are you sure you want to unlock the Live?|6", "CMemberMgr::lockRoom", 0},
        {18,
         {kButtonYes},
         "question Tip|Are you sure you want to let him leave this Live?|6",
         "CMemberMgr::kickout(5)",
         1},
        {18,
         {},
         "question Tip|Are you sure you want to let him leave this Live?|6",
         "CMemberMgr::kickout",
         0},
    };
    for (const Case& c : cases) {
        PlenovaControl::instance().reset();
        dialogs.boxes.clear();
        dialogs.answers = c.answers;
        actions.run(c.id, 5, false);
        EXPECT_EQ(questions(), QStringList{c.question});
        EXPECT_EQ(journalCount(c.call), c.calls) << c.id;
    }
}

// The engine gets an application only while a host is in the table. At first that host is me;
// putting my record in again with actor 0 leaves nobody as host, and the same action then shows a
// tip and makes no call.
TEST_F(MemberActionRuns, PresenterApplicationNeedsAHost) {
    actions.run(11, kMyId, false);
    EXPECT_EQ(dialogs.boxes, (QStringList{"tip Applyment send finished."}));
    EXPECT_EQ(journalCount("CMemberMgr::applyBecomeDemo"), 1);
    putMember(kMyId, "Me", 1, 0);
    dialogs.boxes.clear();
    PlenovaControl::instance().reset();
    actions.run(11, kMyId, false);
    EXPECT_EQ(dialogs.boxes,
              (QStringList{"tip Apply to become Presenter failed: the Host is not online now!"}));
    EXPECT_EQ(journalCount("CMemberMgr::applyBecomeDemo"), 0);
}

// The job decides which side of a bound pair is meant, whichever of the two was clicked: job 1 on
// Ann's row opens telephone 6, job 8 on the telephone opens computer 5. Jobs 6, 7 and 13 go
// through triggerMemberAction and not straight to the engine. Job 16 and the unknown member 42 do
// nothing.
TEST_F(MemberActionRuns, RowButtonJobsReachTheRightSide) {
    struct Case {
        short member;
        int job;
        QString call;  // journal entry or dialog entry
    };
    const Case cases[] = {
        {5, 1, "AudioMgr::openMic(6)"},
        {5, 2, "AudioMgr::closeMic(6)"},
        {6, 5, "AudioMgr::openMic(6)"},
        {6, 8, "AudioMgr::openMic(5)"},
        {5, 11, "AudioMgr::closeMic(5)"},
        {5, 6, "trigger 21 for 6"},
        {5, 7, "trigger 22 for 6"},
        {6, 13, "trigger 20 for 5"},
        {5, 16, ""},
        {42, 1, ""},
    };
    for (const Case& c : cases) {
        PlenovaControl::instance().reset();
        dialogs.boxes.clear();
        actions.audioBtnClick(c.member, c.job);
        // Audio calls and triggered actions are joined in one list, so a job that did both, or did
        // one twice, fails the comparison.
        QStringList seen = PlenovaControl::instance().callTexts().filter(QRegularExpression("^AudioMgr::"));
        seen += dialogs.boxes.filter("trigger");
        EXPECT_EQ(seen, c.call.isEmpty() ? QStringList() : QStringList{c.call})
            << c.member << " job " << c.job;
    }
    dialogs.boxes.clear();
    actions.audioBtnClick(5, 12);
    EXPECT_EQ(dialogs.boxes, (QStringList{"end 23"}));
}

TEST_F(MemberActionRuns, RefusalTexts) {
    actions.setDemoFailSlot();
    actions.setHostFailSlot(1, true);
    actions.setHostFailSlot(1, false);
    putMember(kMyId, "Me", 1, 0);
    actions.setHostFailSlot(1, false);
    actions.setAssistantFailSlot(5, true);
    actions.setAssistantFailSlot(5, false);
    actions.setNicknameFailSlot(kMyId);
    actions.setNicknameFailSlot(5);
    actions.setNicknameFailSlot(42);
    actions.lockRoomFailSlot(true);
    actions.lockRoomFailSlot(false);
    const QStringList texts = {
        "Set the Presenter failure.",
        "Password error, failed to become the Live Host",
        "Change Host failure.",
        "Become Host failure.",
        "Set \"Ann\" to Assistant failed!",
        "Take back Assistant from \"Ann\" failed!",
        "Modify the nickname failure.",
        "Failed to modify the nickname for userAnn ",
        "Lock this Live failure!",
        "Unlock this Live failure!",
    };
    // Each refusal must appear twice with the same words, as an information box and as a notice
    // with id 0, so both expected lists are built from one.
    QStringList boxes;
    std::vector<RecordedNotice> notices;
    for (const QString& t : texts) {
        boxes << "information Prompt information|" + t;
        notices.push_back({t, 0});
    }
    EXPECT_EQ(dialogs.boxes, boxes);
    EXPECT_EQ(window.notices, notices);
}

// All four results raise a notice, but only the rejection by the host also opens a box.
TEST_F(MemberActionRuns, ApplicationResults) {
    actions.slot_appPreRejected(1, 5);
    actions.slot_applyDemoExc();
    actions.slot_allowDemoExc(true);
    actions.slot_allowDemoExc(false);
    const std::vector<RecordedNotice> expected = {
        {"The Host rejected your apply to become the Presenter.", 0},
        {"Apply to become the Presenter failure.", 0},
        {"Grant permission of Presenter apply exception.", 0},
        {"Reject the request of Presenter apply exception.", 0},
    };
    EXPECT_EQ(window.notices, expected);
    EXPECT_EQ(dialogs.boxes,
              (QStringList{"timed warning Tips|The Host rejected your apply to become the Presenter.|5"}));
    dialogs.boxes.clear();
    actions.slot_applyDemo(5);
    putMember(kMyId, "Me", 1, 0);
    actions.slot_applyDemo(5);
    EXPECT_EQ(dialogs.boxes, (QStringList{"apply 5"})) << "only a host sees applications";
}

// Code 0 is success; the failing code 12 brings the engine's wording in brackets. The expected
// text is fetched from getSDKErrDesc too, so a change of that wording does not break the test.
TEST_F(MemberActionRuns, BridgeResultTexts) {
    actions.slot_setBridgeOutTypeRslt(5, 0);
    actions.slot_setBridgeOutTypeRslt(5, 12);
    actions.slot_hideFloatMainVideo(5, 0);
    actions.slot_hideFloatMainVideo(5, 12);
    EXPECT_EQ(dialogs.boxes,
              (QStringList{
                  "tip Bridge output type of \"Ann\" setting success!",
                  "tip Bridge output type of \"Ann\" setting failed! (" + confera::getSDKErrDesc(12) + ")",
                  "tip Bridge float video visual status of \"Ann\" setting success!",
                  "tip Bridge float video visual status of \"Ann\" setting failed! (" +
                      confera::getSDKErrDesc(12) + ")",
              }));
    struct Case {
        int id;
        const char* bridgeType;
        bool checked;
        const char* call;
    };
    // For action 29 the bridge type counts as well: a monitor bridge gets 0 unchecked and 5
    // checked, a meeting bridge gets 5 even when unchecked. Action 30 passes the checked flag on
    // as 1.
    const Case cases[] = {
        {27, "meeting", false, "VMeetingBridge::setBridgeOutType(5,4)"},
        {28, "meeting", false, "VMeetingBridge::setBridgeOutType(5,0)"},
        {29, "monitor", false, "VMeetingBridge::setBridgeOutType(5,0)"},
        {29, "monitor", true, "VMeetingBridge::setBridgeOutType(5,5)"},
        {29, "meeting", false, "VMeetingBridge::setBridgeOutType(5,5)"},
        {30, "meeting", true, "VMeetingBridge::hideFloatMainVideo(5,1)"},
    };
    for (const Case& c : cases) {
        MemberLocalData bridge = *getMemberInstance()->getMemberInfo(5);
        bridge.member.props["bridgeType"] = c.bridgeType;
        {
            // The extra scope ends the blocker before run, so the action itself works with live
            // signals.
            const QSignalBlocker quiet(getMemberInstance());
            getMemberInstance()->addMember(bridge, 0);
        }
        PlenovaControl::instance().reset();
        actions.run(c.id, 5, c.checked);
        EXPECT_EQ(PlenovaControl::instance().callTexts().filter("VMeetingBridge::"), QStringList{c.call})
            << c.id;
    }
    EXPECT_EQ(MemberActions::bridgeShareOutType("monitor", false), 0);
    EXPECT_EQ(MemberActions::bridgeShareOutType("monitor", true), 5);
    EXPECT_EQ(MemberActions::bridgeShareOutType("meeting", false), 5);
}

}  // namespace
