// The members page's handling of member events: rows, bindings and the notices handed to the main
// window, against the engine stand-in's member table.
#include "MemberPageFakes.h"
#include "confera_logic/ErrorTexts.h"
#include "confera_members_logic/MemberPageLogic.h"
#include "confera_members_logic/OpenMicWarning.h"
#include "confera_services/MemberPageServices.h"
#include "qtutil/PhoneNumber.h"
#include "testing/EventLoop.h"

using confera_members::MemberPageLogic;
using confera_members::OpenMicWarning;
using memberpagetest::RecordedNotice;

namespace {

constexpr char kPageTestNumber[] = "13800138000";

class MemberPageEvents : public memberpagetest::MemberTableTest {
protected:
    void SetUp() override {
        MemberTableTest::SetUp();
        MemberPageServices::instance().rolesText = [](int roles, const QString& sep) {
            return confera::getRolesText(roles, sep);
        };
        putMember(kMyId, "Me");
        logic.connectEngine();
    }
    void TearDown() override {
        MemberPageServices::instance().rolesText = nullptr;
        MemberTableTest::TearDown();
    }
    // A member entering through the engine's event.
    static void enter(short termId, const char* name, unsigned char termType = 1, const char* phone = "",
                      short boundId = 0) {
        MemberLocalData data;
        data.member.termID = termId;
        data.member.name = name;
        data.member.termType = termType;
        data.member.phoneNumber = phone;
        data.member.bindTermID = boundId;
        getMemberInstance()->addMember(data, 0);
    }
    static QString number() { return qtutil::normalizePhoneNum(QString::fromLatin1(kPageTestNumber)); }
    std::vector<RecordedNotice> notices() const { return window.notices; }

    memberpagetest::NoticeRecordingWindow window;
    memberpagetest::RecordingRows rows;
    memberpagetest::RecordingPageView view;
    OpenMicWarning warning;
    MemberPageLogic logic{rows, view, warning};
};

TEST_F(MemberPageEvents, EntryNoticesJoinTheMeetingWordWithoutBlank) {
    enter(5, "Ann");
    enter(6, "Bob", 2, kPageTestNumber);
    const std::vector<RecordedNotice> expected = {
        {"\"Ann\" Joined theLive.", 5},
        {"\"Bob\"(" + number() + ") Joined theLive.", 6},
    };
    EXPECT_EQ(notices(), expected);
    EXPECT_EQ(rows.rows, (std::set<short>{5, 6}));
}

TEST_F(MemberPageEvents, EnteringTwiceKeepsOneRowAndReEntryBuildsNoNotice) {
    putMember(5, "Ann");
    logic.enteredSlot(5, false);
    logic.enteredSlot(5, false);
    EXPECT_EQ(rows.calls.filter("add").size(), 1);
    EXPECT_EQ(notices().size(), 1u);

    putMember(7, "Cid");
    logic.enteredSlot(7, true);
    EXPECT_TRUE(rows.rows.count(7));
    EXPECT_EQ(notices().size(), 1u) << "a re-entry adds the row without a notice";
    logic.enteredSlot(42, false);  // unknown: nothing
    EXPECT_EQ(rows.rows.size(), 2u);
}

TEST_F(MemberPageEvents, BoundTelephoneSharesTheComputerRow) {
    enter(5, "Ann");
    rows.calls.clear();
    enter(6, "", 2, kPageTestNumber, 5);
    EXPECT_EQ(rows.rows, (std::set<short>{5})) << "no row of its own";
    EXPECT_EQ(rows.calls, (QStringList{"role 5", "audio 5 now", "call 5"}));
    EXPECT_EQ(getMemberInstance()->getMemberInfo(5)->member.bindTermID, 6);
    ASSERT_EQ(notices().size(), 2u);
    EXPECT_EQ(notices()[1],
              (RecordedNotice{"\"Ann\"'s voice has been switched to \"" + number() + "\".", 6}));
}

TEST_F(MemberPageEvents, ComputerEnteringBoundTakesOverTheTelephoneRow) {
    enter(6, "", 2, kPageTestNumber);
    enter(5, "Ann", 1, "", 6);
    EXPECT_EQ(rows.rows, (std::set<short>{5}));
    EXPECT_EQ(notices().back(),
              (RecordedNotice{"\"Ann\" 's pc joined the Live, voice on \"" + number() + "\".", 5}));
}

TEST_F(MemberPageEvents, BindingToATakenOrSameKindPartnerGivesTwoRows) {
    enter(5, "Ann");
    enter(6, "Dan");
    enter(7, "Cid", 1, "", 6);  // two computers
    EXPECT_EQ(rows.rows, (std::set<short>{5, 6, 7}));
    EXPECT_EQ(getMemberInstance()->getMemberInfo(7)->member.bindTermID, 0);
    EXPECT_EQ(journalCount("CMemberMgr::confirmBind"), 0);
}

TEST_F(MemberPageEvents, ComputerLeavingLeavesTheTelephoneRowWithTheNumber) {
    enter(5, "Ann");
    enter(6, "", 2, kPageTestNumber, 5);
    getMemberInstance()->removeMember(5, "");
    EXPECT_EQ(rows.rows, (std::set<short>{6}));
    EXPECT_EQ(notices().back(),
              (RecordedNotice{
                  "\"Ann\"'s pc left the Live, he (she) will join this Live by \"" + number() + "\".", 5}));
    EXPECT_EQ(getMemberInstance()->getMemberInfo(6)->member.bindTermID, 0);
}

TEST_F(MemberPageEvents, TelephoneLeavingKeepsTheComputerRow) {
    enter(5, "Ann");
    enter(6, "", 2, kPageTestNumber, 5);
    rows.calls.clear();
    getMemberInstance()->removeMember(6, "");
    EXPECT_EQ(rows.rows, (std::set<short>{5}));
    EXPECT_EQ(rows.calls, (QStringList{"role 5", "audio 5 now", "call 5"}));
    EXPECT_EQ(notices().back(),
              (RecordedNotice{"\"Ann\"'s voice has been switched to computer headsets.", 6}));
    EXPECT_EQ(journalCount("CMemberMgr::confirmUnbind(5)"), 1);
}

// With the engine running, each binding the page shows and each one it dissolves is confirmed to
// the engine, which answers and keeps the same pair.
TEST_F(MemberPageEvents, TheEngineConfirmsTheBindingsThePageShowsAndEnds) {
    ASSERT_EQ(getPlenova()->init(Plenova::SDKInitDat(), nullptr), PLENOVA_OK);
    struct EngineStop {
        ~EngineStop() { getPlenova()->uninit(); }
    } stop;
    CMemberMgr* members = getMemberInstance();
    QStringList answers;
    QObject receiver;
    QObject::connect(members, &CMemberMgr::s_bindConfirmed, &receiver, [&](short pc, short phone) {
        answers << QStringLiteral("bound %1 %2").arg(pc).arg(phone);
    });
    QObject::connect(members, &CMemberMgr::s_bindConfirmFailed, &receiver, [&](short one, short other) {
        answers << QStringLiteral("failed %1 %2").arg(one).arg(other);
    });
    QObject::connect(members, &CMemberMgr::s_unbindConfirmed, &receiver,
                     [&](short termId) { answers << QStringLiteral("unbound %1").arg(termId); });
    QObject::connect(members, &CMemberMgr::s_unbindConfirmFailed, &receiver,
                     [&](short termId) { answers << QStringLiteral("unbind failed %1").arg(termId); });
    const auto boundOf = [members](short termId) {
        return members->getMemberInfo(termId)->member.bindTermID;
    };

    enter(5, "Ann");
    enter(6, "", 2, kPageTestNumber, 5);  // the telephone names the computer
    EXPECT_EQ(journalCount("CMemberMgr::confirmBind(6,5)"), 1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers, QStringList{"bound 5 6"});
    EXPECT_EQ(boundOf(5), 6);
    EXPECT_EQ(boundOf(6), 5);

    members->removeMember(5, "");
    EXPECT_EQ(journalCount("CMemberMgr::confirmUnbind(6)"), 1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (QStringList{"bound 5 6", "unbound 6"}));
    EXPECT_EQ(boundOf(6), 0);
    EXPECT_EQ(rows.rows, (std::set<short>{6}));

    // A computer entering bound to the telephone that now stands alone: confirmed from its side.
    enter(7, "Eve", 1, "", 6);
    EXPECT_EQ(journalCount("CMemberMgr::confirmBind(7,6)"), 1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers.last(), "bound 7 6");
    EXPECT_EQ(boundOf(6), 7);
    EXPECT_EQ(rows.rows, (std::set<short>{7}));
}

TEST_F(MemberPageEvents, LeaveNotices) {
    struct Case {
        unsigned char termType;
        std::string reason;
        QString expected;  // empty: no notice
    };
    const Case cases[] = {
        {1, "", "\"Ann\" left this Live."},
        {2, "", "\"Ann(" + number() + ")\" left this Live."},
        {1, "reenter", ""},
    };
    for (const Case& c : cases) {
        window.notices.clear();
        enter(5, "Ann", c.termType, kPageTestNumber);
        window.notices.clear();
        getMemberInstance()->removeMember(5, c.reason);
        EXPECT_FALSE(rows.rows.count(5)) << c.expected.toStdString();
        if (c.expected.isEmpty())
            EXPECT_TRUE(notices().empty());
        else
            EXPECT_EQ(notices(), (std::vector<RecordedNotice>{{c.expected, 5}}));
    }
}

TEST_F(MemberPageEvents, BalanceNoticeOnlyForAHost) {
    Plenova::Member left;
    left.termID = 6;
    left.name = "Bob";
    left.termType = 2;
    left.phoneNumber = kPageTestNumber;
    const RecordedNotice leaveNotice{"\"Bob(" + number() + ")\" left this Live.", 6};
    logic.leftSlot(6, left, "balance_less");
    EXPECT_EQ(notices(), (std::vector<RecordedNotice>{leaveNotice})) << "not a host";
    window.notices.clear();
    putMember(kMyId, "Me", 1, CMemberMgr::kHost);
    logic.leftSlot(6, left, "balance_less");
    const std::vector<RecordedNotice> expected = {
        {"Enterprise has insufficient account balance, " + number() + "(Bob) has been hung up!", 0},
        leaveNotice};
    EXPECT_EQ(notices(), expected);
    EXPECT_EQ(view.with("bubble 51 20s").size(), 1);
}

TEST_F(MemberPageEvents, QuietAudioChangeRefreshesTheRowWithoutNotice) {
    enter(5, "Ann");
    window.notices.clear();
    rows.calls.clear();
    logic.audioStatusSlot(5, 5, Plenova::ASTATUS(2), Plenova::ASTATUS(3), true);
    EXPECT_EQ(rows.calls, (QStringList{"audio 5 now"}));
    EXPECT_TRUE(notices().empty());
    logic.audioStatusSlot(kMyId, 5, Plenova::ASTATUS(2), Plenova::ASTATUS(3), false);
    EXPECT_EQ(rows.calls.last(), "audio 5 delayed") << "the local operator's change re-sorts later";
}

TEST_F(MemberPageEvents, AudioNotices) {
    enter(5, "Ann");
    enter(6, "", 2, kPageTestNumber, 5);
    struct Case {
        short op, member;
        int before, now;
        QString expected;
        short noticeId;
    };
    const Case cases[] = {
        {5, 5, 2, 3, "\"Ann\"'s microphone has been opened. ", 5},
        {kMyId, 5, 2, 3, "\"Me\" opened \"Ann\"'s microphone. ", 5},
        {42, 5, 2, 3, "System opened \"Ann\"'s microphone. ", 5},
        {5, 5, 0, 3, "", 0},
        {5, 5, 3, 2, "\"Ann\" closed the microphone.", 5},
        {5, 5, 4, 2, "\"Ann\" cancelled the requesting for speaking.", 5},
        {5, 5, 5, 2, "\"Ann\" cancelled the requesting for speaking.", 5},
        {5, 5, 1, 2, "", 0},
        {kMyId, 5, 4, 2, "\"Me\" rejected the \"Ann\"'s requesting for speaking.", 5},
        {kMyId, 5, 3, 2, "\"Me\" closed \"Ann\"'s microphone.", 5},
        {5, 5, 2, 4, "\"Ann\" is requesting for speaking.", 5},
        {5, 5, 4, 5, "", 0},
        {5, 5, 3, 0, "\"Ann\"'s voice devices are not available.", 5},
        {5, 5, 3, 6, "\"Ann\"'s voice devices are not available.", 5},
        // The telephone side speaks for its computer member.
        {6, 6, 2, 3, "\"Ann\"'s microphone has been opened. ", 5},
        {kMyId, 6, 4, 2, "\"Me\" rejected the \"Ann\"'s requesting for speaking.", 5},
        {5, 5, 3, 3, "", 0},
    };
    for (const Case& c : cases) {
        window.notices.clear();
        logic.audioStatusSlot(c.op, c.member, Plenova::ASTATUS(c.before), Plenova::ASTATUS(c.now), false);
        if (c.expected.isEmpty())
            EXPECT_TRUE(notices().empty()) << c.op << " " << c.before << "->" << c.now;
        else
            EXPECT_EQ(notices(), (std::vector<RecordedNotice>{{c.expected, c.noticeId}}))
                << c.op << " " << c.before << "->" << c.now;
    }
}

TEST_F(MemberPageEvents, RequestToSpeakNeedsDealOnlyForHostOrPresenter) {
    enter(5, "Ann");
    logic.audioStatusSlot(5, 5, Plenova::ASTATUS(2), Plenova::ASTATUS(4), false);
    EXPECT_TRUE(view.with("need deal").isEmpty());
    putMember(kMyId, "Me", 1, CMemberMgr::kPresenter);
    logic.audioStatusSlot(5, 5, Plenova::ASTATUS(2), Plenova::ASTATUS(4), false);
    EXPECT_EQ(view.with("need deal").size(), 1);
}

TEST_F(MemberPageEvents, SixthOpenMicrophoneWarnsAHostOncePerProcess) {
    putMember(kMyId, "Me", 1, CMemberMgr::kHost);
    for (short id = 2; id <= 7; ++id) {
        putMember(id, "m");
        getMemberInstance()->setMemberAudioStatus(id, 3);
        logic.audioStatusSlot(id, id, Plenova::ASTATUS(2), Plenova::ASTATUS(3), false);
        EXPECT_EQ(view.with("too many mics").size(), id == 7 ? 1 : 0) << id - 1 << " open";
    }
    getMemberInstance()->setMemberAudioStatus(7, 2);
    EXPECT_EQ(MemberPageLogic::openMicCount(), 5);
    getMemberInstance()->setMemberAudioStatus(7, 3);
    logic.audioStatusSlot(7, 7, Plenova::ASTATUS(2), Plenova::ASTATUS(3), false);
    putMember(8, "m");
    getMemberInstance()->setMemberAudioStatus(8, 4);
    logic.audioStatusSlot(7, 7, Plenova::ASTATUS(2), Plenova::ASTATUS(3), false);
    EXPECT_EQ(view.with("too many mics").size(), 1) << "not again in this process";
}

TEST_F(MemberPageEvents, OpenMicrophonesDoNotWarnAnAttendee) {
    for (short id = 2; id <= 8; ++id) {
        putMember(id, "m");
        getMemberInstance()->setMemberAudioStatus(id, 3);
    }
    logic.audioStatusSlot(2, 2, Plenova::ASTATUS(2), Plenova::ASTATUS(3), false);
    EXPECT_TRUE(view.with("too many mics").isEmpty());
    EXPECT_EQ(warning.remembered(), 0);
}

TEST_F(MemberPageEvents, RoleChangeOfAnotherMemberRefreshesItsRowOnly) {
    enter(5, "Ann");
    rows.calls.clear();
    logic.actorTypeChangedSlot(5, 0, CMemberMgr::kHost);
    EXPECT_EQ(rows.calls, (QStringList{"refresh 5"}));
    EXPECT_TRUE(view.with("title").isEmpty());
    rows.calls.clear();
    logic.actorTypeChangedSlot(kMyId, 0, CMemberMgr::kHost);
    EXPECT_EQ(rows.calls, (QStringList{"refresh 1", "all audio", "all video", "visible roles"}));
    EXPECT_EQ(view.with("title").size(), 1);
}

TEST_F(MemberPageEvents, RoleNotices) {
    putMember(5, "Ann");
    putMember(7, "Cid");
    struct Case {
        short op, from, to;
        char role;
        QString expected;
    };
    const Case cases[] = {
        {42, 0, 5, CMemberMgr::kHost, "\"Ann\" become \"Host\"."},
        {7, 0, 7, CMemberMgr::kHost, "\"Cid\" become \"Host\"."},
        {5, 5, 7, CMemberMgr::kPresenter, "\"Ann\" transfer \"Presenter\" role to \"Cid\"."},
        {kMyId, 0, 7, CMemberMgr::kAssistant, "\"Me\" grants \"Assistant\" role to \"Cid\"."},
        {kMyId, 7, 0, CMemberMgr::kAssistant, "\"Me\" takes back \"Assistant\" role from \"Cid\"."},
    };
    for (const Case& c : cases) {
        window.notices.clear();
        logic.memberActorChangedSlot(c.op, c.from, c.to, c.role);
        EXPECT_EQ(notices(), (std::vector<RecordedNotice>{{c.expected, 0}}));
    }
    view.calls.clear();
    logic.memberActorChangedSlot(5, kMyId, 7, CMemberMgr::kPresenter);
    EXPECT_EQ(view.calls,
              (QStringList{"bubble 27 3s You \"Presenter\" role have been transferred to the \"Cid\""}));
}

TEST_F(MemberPageEvents, NicknameNotices) {
    putMember(5, "Ann");
    putMember(6, "", 2, 0, kPageTestNumber, 5);
    struct Case {
        short op, member;
        QString expected;
    };
    const Case cases[] = {
        {5, 5, "The nickname of \"Old\" has been changed to \"Ann\"."},
        {kMyId, 5, "\"Me\" has changed the nickname of \"Old\" to \"Ann\"."},
        {42, 5, "System has changed the nickname of \"Old\" to \"Ann\"."},
        {6, 6, ""},  // a bound telephone member
    };
    for (const Case& c : cases) {
        window.notices.clear();
        logic.nicknameChangedSlot(c.op, c.member, "Old");
        if (c.expected.isEmpty())
            EXPECT_TRUE(notices().empty());
        else
            EXPECT_EQ(notices(), (std::vector<RecordedNotice>{{c.expected, c.member}}));
    }
    EXPECT_EQ(rows.calls.filter("name").size(), 4);
}

TEST_F(MemberPageEvents, SmallEventNotices) {
    putMember(5, "Ann", 1, CMemberMgr::kHost);
    putMember(7, "Cid");
    logic.allAudioCloseSlot(5);
    logic.roomStateChangeSlot(true);
    logic.roomStateChangeSlot(false);
    logic.slot_audioSetNotify(5);
    logic.slot_audioSetNotify(7);  // an attendee: nothing
    const std::vector<RecordedNotice> expected = {
        {"\"Ann\" muted all attendees.", 0},
        {"Live was Lock by the Host!", 0},
        {"Live was Unlock by the Host!", 0},
        {"Ann has set your audio through remote!", 0},
    };
    EXPECT_EQ(notices(), expected);
    EXPECT_EQ(view.with("lock actions").size(), 2);
}

TEST_F(MemberPageEvents, HowlingNoticeOnlyWhenTheRowShowsItsMicrophone) {
    logic.slot_VoiceHowling(5, true);
    view.howlingButton = false;
    logic.slot_VoiceHowling(5, true);
    logic.slot_VoiceHowling(5, false);
    EXPECT_EQ(notices(),
              (std::vector<RecordedNotice>{{"Suspected howling, the microphone has been closed!", 0}}));
    EXPECT_EQ(view.with("howling").size(), 2);
}

TEST_F(MemberPageEvents, VoiceTroubleTwiceInARowAsksForTheBubble) {
    logic.vocStateSlot(3);
    EXPECT_TRUE(view.with("pop").isEmpty());
    logic.vocStateSlot(4);
    EXPECT_EQ(view.with("pop 12").size(), 1);
    logic.vocStateSlot(10);
    logic.vocStateSlot(2);
    EXPECT_EQ(view.with("pop 12").size(), 1);
}

TEST_F(MemberPageEvents, RollCallOfAnotherMemberRunsTheCheckInOrIsConfirmedByABridge) {
    logic.rollCallStartSlot(kMyId, 60);
    logic.rollCallStartSlot(5, 75);
    EXPECT_EQ(view.calls, (QStringList{"check in 5 75"}));
    EXPECT_EQ(journalCount("CRollCallMgr::confirmRollCall"), 0);
    PlenovaControl::instance().setAnswer("CLoginMgr::isLoginAsMonitorBridge", true);
    logic.rollCallStartSlot(5, 75);
    EXPECT_EQ(view.calls.size(), 1);
    EXPECT_EQ(journalCount("CRollCallMgr::confirmRollCall"), 1);
}

TEST_F(MemberPageEvents, CountChangesThePlaceholderAndTellsAHostAtTenAndTwenty) {
    logic.memberCountChanged(2, 3);
    EXPECT_EQ(view.calls, (QStringList{"placeholder Search with nickname,members:3"}));
    putMember(kMyId, "Me", 1, CMemberMgr::kHost);
    const std::set<BYTE> options = {8};
    getMemberInstance()->setOptionSync(&options);
    const int steps[][2] = {{9, 10}, {10, 11}, {19, 20}, {20, 19}, {19, 20}, {0, 0}};
    for (const auto& step : steps)
        logic.memberCountChanged(step[0], step[1]);
    EXPECT_EQ(view.with("pop 52").size(), 3);
}

TEST_F(MemberPageEvents, LoginSuccessRefillsTheList) {
    putMember(5, "Ann");
    putMember(6, "", 2, 0, kPageTestNumber, 5);
    putMember(7, "Cid");
    rows.rows = {99};
    logic.slot_loginSuccess();
    EXPECT_EQ(rows.rows, (std::set<short>{kMyId, 5, 7}));
    EXPECT_EQ(rows.calls.first(), "clear");
    EXPECT_EQ(rows.calls.last(), "sorting 1");
    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(view.calls.last(), "title");
}

TEST_F(MemberPageEvents, VisibilityAddsAndRemovesRowsSilently) {
    putMember(5, "Ann");
    logic.slot_memberVisibleChanged(5, true);
    EXPECT_TRUE(rows.rows.count(5));
    logic.slot_memberVisibleChanged(5, false);
    EXPECT_FALSE(rows.rows.count(5));
    EXPECT_TRUE(notices().empty());
}

// The engine's network probes reach the rows; the background reports refresh the role pictures of
// the members they name, for a host or a presenter only.
TEST_F(MemberPageEvents, NetworkProbesAndWindowReportsReachTheRows) {
    putMember(5, "Ann");
    putMember(7, "Cid");
    getMemberInstance()->setMemberNetState(5, 2, true);
    getMemberInstance()->setMemberNetState(42, 1, false);  // nobody in the meeting: no report
    EXPECT_EQ(rows.calls, (QStringList{"net 5 2 1"}));

    rows.calls.clear();
    getMemberInstance()->playAppStatus({5}, {7});
    EXPECT_TRUE(rows.calls.isEmpty()) << "an attendee's rows stay as they are";
    putMember(kMyId, "Me", 1, CMemberMgr::kPresenter);
    getMemberInstance()->playAppStatus({5}, {7});
    EXPECT_EQ(rows.calls, (QStringList{"role 5", "role 7"}));
}

TEST_F(MemberPageEvents, DroppedConnectionStopsTheVoiceCheck) {
    logic.systemDroppedSlot();
    EXPECT_EQ(view.calls, (QStringList{"title", "stop voice check"}));
}

}  // namespace
