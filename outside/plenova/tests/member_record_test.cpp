// The member records, roles and the queries the meeting windows ask of the member, chat and
// synchronisation managers.
#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QThread>

#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "testing/EventLoop.h"

namespace {

// Fills in only the id, the type and a name made from the id, so termId 5 gives "m5". The other
// fields keep their defaults, and a case that needs more sets them on the returned copy before
// addMember. In these cases type 1 is a computer and type 2 a telephone.
MemberLocalData standinMemberRecord(short termId, char memberType) {
    MemberLocalData data;
    data.member.termID = termId;
    data.member.memberType = memberType;
    data.member.name = "m" + std::to_string(termId);
    return data;
}

// Sorting makes a comparison independent of the order in which the map hands out its keys.
QList<short> sortedKeys(const MembersMap& members) {
    QList<short> keys = members.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Each case gets a fresh engine thread, while the managers come from global getters and outlast
// the case. Case bodies run on the test's thread and reach the managers through onEngine. Slots
// connected with anchor as context run on the engine thread, so their results are read after an
// onEngine call that comes behind the events they wait for.
class StandinMemberQueries : public ::testing::Test {
protected:
    void SetUp() override {
        engine.start();
        // An object can only be pushed away from the thread it currently belongs to, so this has
        // to happen here, on the test's thread. From then on calls invoked on anchor run on the
        // engine thread.
        anchor.moveToThread(&engine);
        // Blocks until init has returned, so no case starts on a half-started engine. The blocking
        // form would deadlock if it were issued from the engine thread itself.
        QMetaObject::invokeMethod(
            &anchor, [] { getPlenova()->init(Plenova::SDKInitDat(), nullptr); },
            Qt::BlockingQueuedConnection);
    }
    // The order matters: member and chat data are cleared while the engine is still up, uninit
    // follows on the same thread, and the thread ends last because both steps need its event loop.
    void TearDown() override {
        onEngine([] {
            getMemberInstance()->clearMembers();
            getIMMgrInstance()->clearForbidden();
        });
        QMetaObject::invokeMethod(
            &anchor, [] { getPlenova()->uninit(); }, Qt::BlockingQueuedConnection);
        // The control is one shared instance, so it is reset here instead of being left with what
        // this case scripted and recorded.
        PlenovaControl::instance().reset();
        engine.quit();
        // quit only asks the event loop to end. Without the wait, the QThread could be destroyed
        // while still running, which Qt treats as fatal.
        engine.wait();
    }
    // Runs fn on the engine's thread after every event queued before it.
    void onEngine(std::function<void()> fn) { ASSERT_TRUE(PlenovaControl::instance().runOnEngineThread(fn)); }

    QThread engine;
    // Holds no data. It matters only for the thread it lives on, as the target of invoked calls
    // and the context of connections.
    QObject anchor;
};

}  // namespace

TEST_F(StandinMemberQueries, RoleBitsFollowPresenterHostTelephoneAssistant) {
    EXPECT_EQ(CMemberMgr::kPresenter, 1);
    EXPECT_EQ(CMemberMgr::kHost, 2);
    EXPECT_EQ(CMemberMgr::kTelephone, 4);
    EXPECT_EQ(CMemberMgr::kAssistant, 8);
    // The slot appends on the engine thread and the test reads the list only after onEngine has
    // returned, so the two never touch it at the same moment.
    std::vector<std::pair<short, char>> changes;
    QObject::connect(getMemberInstance(), &CMemberMgr::s_actorTypeChanged, &anchor,
                     [&](short termId, char, char now) { changes.emplace_back(termId, now); });
    onEngine([] {
        CMemberMgr* m = getMemberInstance();
        // Member 1 has to be the local member, because isAssistant and getMyActor below answer for
        // the id given here.
        m->setMyself(Plenova::Contact(), 1);
        m->addMember(standinMemberRecord(1, 1), CMemberMgr::kHost);
        m->addMember(standinMemberRecord(2, 1), 0);
        m->setAssistantSync(1, true);
        m->setAssistantSync(2, true);
    });
    onEngine([] {});  // the queued role changes have run
    onEngine([&] {
        CMemberMgr* m = getMemberInstance();
        EXPECT_TRUE(m->isAssistant());
        // Roles are combined as bits: host 2 with assistant 8 gives 10, so gaining one role keeps
        // the other.
        EXPECT_EQ(m->getMyActor(), CMemberMgr::kHost | 8);
        EXPECT_EQ(m->getMemberActorByID(2), 8);
        EXPECT_EQ(m->getMemberInfo(short(2))->member.roleBits, 8);
        EXPECT_EQ(m->getMemberInfo(short(1))->member.roleBits, 2 | 8);
        // The query matches by bit and not by equality: member 1 holds 10 and member 2 holds 8,
        // and both contain the 8.
        EXPECT_EQ(m->getAllMember(8, false).size(), 2);
    });
    // Every member's role change is announced, not only the local member's.
    const std::vector<std::pair<short, char>> expected{{1, 2 | 8}, {2, 8}};
    EXPECT_EQ(changes, expected);
}

// Each notice is written as operator, giver, receiver and role bits, with 0 standing for nobody.
// The operator is 1 in all five, the id passed to setMyself.
TEST_F(StandinMemberQueries, MovedRolesNameTheOperatorThenFromWhomToWhom) {
    QStringList moves;
    QObject::connect(getMemberInstance(), &CMemberMgr::s_memberActorChanged, &anchor,
                     [&](short op, short from, short to, char actor) {
                         // Without the int cast, arg would take the char as a character and put an
                         // unprintable code into the text where a digit is expected.
                         moves << QStringLiteral("%1 %2 %3 %4").arg(op).arg(from).arg(to).arg(int(actor));
                     });
    onEngine([] {
        CMemberMgr* m = getMemberInstance();
        m->setMyself(Plenova::Contact(), 1);
        m->addMember(standinMemberRecord(1, 1), CMemberMgr::kHost);
        m->addMember(standinMemberRecord(2, 1), 0);
        m->addMember(standinMemberRecord(3, 1), 0);
        m->setDemoActorSync(2);                 // nobody presented
        m->setDemoActorSync(3);                 // from 2 to 3
        m->setHostActorSync(2, std::string());  // host from 1 to 2
        m->setAssistantSync(3, true);           // to 3
        m->setAssistantSync(3, false);          // taken from 3
    });
    onEngine([] {});
    // The last number of the assistant notices is the member's whole role set after the change.
    // Member 3 already presents (1), so gaining assistant (8) reads 9, and losing it again leaves
    // 1.
    EXPECT_EQ(moves, (QStringList{"1 0 2 1", "1 2 3 1", "1 1 2 2", "1 0 3 9", "1 3 0 1"}));
    // The manager outlives this case but moves does not, so the slot that refers to it is cut off
    // before the body ends.
    QObject::disconnect(getMemberInstance(), &CMemberMgr::s_memberActorChanged, &anchor, nullptr);
}

// Everything happens inside one onEngine call, because these setters take effect at once and can
// be read back on the next line, unlike the queued role changes.
TEST_F(StandinMemberQueries, RecordsCarryTheNamedFieldsAndTheVoiceRecord) {
    onEngine([] {
        CMemberMgr* m = getMemberInstance();
        MemberLocalData pc = standinMemberRecord(5, 1);
        pc.member.audioStatus = 3;
        pc.member.visible = false;
        pc.member.sortKey = "k5";
        pc.member.contactId = Plenova::ContactIdType{42, 1};
        pc.member.localName = QByteArray("Local");
        m->addMember(pc, 0);
        m->addMember(standinMemberRecord(6, 2), 0);
        m->addMember(standinMemberRecord(7, 1), 0);
        // The helper sets memberType only, yet termType reads the same number: 1 for member 5 and
        // 2 for member 6.
        EXPECT_EQ(m->getMemberInfo(short(5))->member.termType, 1);
        EXPECT_EQ(m->getMemberInfo(short(6))->member.termType, 2);
        EXPECT_FALSE(m->getMemberInfo(short(5))->member.visible);
        EXPECT_EQ(m->getMemberInfo(short(5))->member.sortKey, "k5");
        EXPECT_EQ(m->getMemberInfo(short(5))->member.contactId.id, 42);
        EXPECT_EQ(m->getMemberInfo(short(5))->member.localName, QByteArray("Local"));

        // Unbound, the member carries its own voice; bound to a telephone member, that one does.
        EXPECT_EQ(m->getAudioMember(5)->member.termID, 5);
        m->setBindMember(5, 6);
        // The 4 goes into the telephone's record while member 5 keeps its own 3. Reading 4 through
        // getAudioMember(5) therefore proves that the binding was followed.
        m->setMemberAudioStatus(6, 4);
        EXPECT_EQ(m->getMemberInfo(short(5))->member.bindTermID, 6);
        EXPECT_EQ(m->getAudioMember(5)->member.termID, 6);
        EXPECT_EQ(m->getMemberAudioStatus(m->getAudioMember(5)->member.termID), 4);
        // A binding to a computer member leaves the voice where it is.
        m->setBindMember(7, 5);
        EXPECT_EQ(m->getAudioMember(7)->member.termID, 7);
        // An unknown id gives a null record here but a plain 0 from getMemberAudioStatus, so only
        // this result has to be checked before it is dereferenced.
        EXPECT_EQ(m->getAudioMember(99), nullptr);
        EXPECT_EQ(m->getMemberAudioStatus(99), 0);

        // The member is the second argument. The status reads back as a bare number, 3 for opened
        // and 2 for closed.
        m->setVideoStatus(0, 5, Plenova::V_OPENED);
        EXPECT_EQ(m->getMemberVideoStatus(5), 3);
        m->setVideoStatus(0, 5, Plenova::V_CLOSED);
        EXPECT_EQ(m->getMemberVideoStatus(5), 2);
    });
}

// Three switches decide whether member 4 shows: it is marked virtual, virtual members are offered,
// and showing them is turned on. Member 3 is never marked and shows without the last switch.
TEST_F(StandinMemberQueries, VirtualMembersShowOnlyWhenAsked) {
    onEngine([] {
        CMemberMgr* m = getMemberInstance();
        m->addMember(standinMemberRecord(3, 1), 0);
        m->addMember(standinMemberRecord(4, 1), 0);
        m->setVirtualMember(4, true);
        // Marking a member is not enough. As long as virtual members are not offered, the manager
        // reports that there are none.
        EXPECT_FALSE(m->hasVirtualMember());
        m->setVirtualMemberOffered(true);
        EXPECT_TRUE(m->hasVirtualMember());
        EXPECT_FALSE(m->isShowVirtualMember());
        EXPECT_TRUE(m->needShowMember(3, true));
        // Offering them makes hasVirtualMember true but still keeps member 4 out of view until
        // showVirtualMember(true).
        EXPECT_FALSE(m->needShowMember(4, true));
        m->showVirtualMember(true);
        EXPECT_TRUE(m->isShowVirtualMember());
        EXPECT_TRUE(m->needShowMember(4, true));
    });
    // A scripted answer takes precedence over the manager's own rule: member 3 was shown a moment
    // ago and is now refused.
    PlenovaControl::instance().setAnswer("CMemberMgr::needShowMember", false);
    onEngine([] { EXPECT_FALSE(getMemberInstance()->needShowMember(3, true)); });
    // Calls are recorded as text with booleans written as numbers, so needShowMember(3, true) is
    // looked up as (3,1).
    EXPECT_FALSE(PlenovaControl::instance().findCall("CMemberMgr::needShowMember(3,1)").isEmpty());
}

TEST_F(StandinMemberQueries, ChatBanAndSynchronisationAreScriptable) {
    PlenovaControl& control = PlenovaControl::instance();
    onEngine([] {
        EXPECT_FALSE(getIMMgrInstance()->isForbidChat(8));
        getIMMgrInstance()->setForbidChat(8, true);
        EXPECT_TRUE(getIMMgrInstance()->isForbidChat(8));
        EXPECT_FALSE(getIMMgrInstance()->isForbidChat(9));
        // With no answer scripted, the synchronisation mode is 0 and the tabs are not free.
        EXPECT_EQ(getSyncMgrInstance()->getSyncMode(), 0);
        EXPECT_FALSE(getSyncMgrInstance()->isFreeTabs());
    });
    // The answer is keyed by the method name without arguments, so it holds for whatever id is
    // asked. Member 9, not banned above, now reads as banned.
    control.setAnswer("CIMMgr::isForbidChat", true);
    control.setAnswer("SyncMgr::getSyncMode", 2);
    control.setAnswer("SyncMgr::isFreeTabs", true);
    onEngine([] {
        EXPECT_TRUE(getIMMgrInstance()->isForbidChat(9));
        EXPECT_EQ(getSyncMgrInstance()->getSyncMode(), 2);
        EXPECT_TRUE(getSyncMgrInstance()->isFreeTabs());
    });
    EXPECT_EQ(control.findCall("CIMMgr::isForbidChat(9)"), "CIMMgr::isForbidChat(9)");
}

TEST_F(StandinMemberQueries, HiddenMembersAreLeftOutOfTheVisibleMembers) {
    // Adds up the members in each announced map, not the number of signals: one for {4} and two
    // for {2, 6} make the 3 expected below. Adding the hidden member announces nothing.
    int announced = 0;
    QObject::connect(getMemberInstance(), &CMemberMgr::s_memberVisibleChanged, &anchor,
                     [&](const MembersMap& changed) { announced += changed.size(); });
    onEngine([] {
        CMemberMgr* m = getMemberInstance();
        MemberLocalData hidden = standinMemberRecord(4, 1);
        // Set before addMember, so member 4 enters the list already hidden and needs no later
        // change of visibility.
        hidden.member.visible = false;
        m->addMember(standinMemberRecord(2, 1), 0);
        m->addMember(hidden, 0);
        m->addMember(standinMemberRecord(6, 2), 0);
        EXPECT_EQ(m->getAllMembers(false).keys().size(), 3);
        EXPECT_EQ(sortedKeys(m->getAllMembers(true)), (QList<short>{2, 6}));
        m->setMembersVisible({4}, true);
        // Visibility is now the reverse of the start, 4 shown with 2 and 6 hidden. The full list
        // still holds all three, since hiding a member does not remove it.
        m->setMembersVisible({2, 6}, false);
        EXPECT_EQ(sortedKeys(m->getAllMembers(true)), QList<short>{4});
        EXPECT_EQ(m->getAllMembers(false).size(), 3);
    });
    EXPECT_EQ(announced, 3);
    EXPECT_EQ(PlenovaControl::instance().findCall("CMemberMgr::getAllMembers(1)"),
              "CMemberMgr::getAllMembers(1)");
}

// Members report statuses the enumerations do not name (3 open, 4 asking to speak); they travel
// through queued signals unchanged.
TEST_F(StandinMemberQueries, StatusesBeyondTheNamedOnesKeepTheirValues) {
    // With int fixed as the underlying type, any int can be cast to the enumeration and keeps its
    // value. Without it, a number such as 300 beyond the range of the named values would have no
    // defined result.
    static_assert(std::is_same_v<std::underlying_type_t<Plenova::VSTATUS>, int>);
    static_assert(std::is_same_v<std::underlying_type_t<Plenova::ASTATUS>, int>);
    // A queued signal copies its arguments through Qt's meta-type system, so both types are
    // registered before the signals are connected.
    qRegisterMetaType<Plenova::VSTATUS>();
    qRegisterMetaType<Plenova::ASTATUS>();
    QObject receiver;  // on this thread: the signals arrive queued
    std::vector<int> statuses;
    QObject::connect(getMemberInstance(), &CMemberMgr::s_videoStatus, &receiver,
                     [&](short, short, Plenova::VSTATUS before, Plenova::VSTATUS now) {
                         statuses.push_back(int(before));
                         statuses.push_back(int(now));
                     });
    QObject::connect(getMemberInstance(), &CMemberMgr::s_audioStatus, &receiver,
                     [&](short, short, Plenova::ASTATUS before, Plenova::ASTATUS now, bool) {
                         statuses.push_back(int(before));
                         statuses.push_back(int(now));
                     });
    onEngine([] {
        CMemberMgr* m = getMemberInstance();
        m->addMember(standinMemberRecord(5, 1), 0);
        m->setVideoStatus(5, 5, Plenova::VSTATUS(4));
        // The second change starts from the value the first one left, so the two notices chain as
        // 2 to 4 and 4 to 300.
        m->setVideoStatus(5, 5, Plenova::VSTATUS(300));
        // Emitted directly, without a setter, so this checks only that the values 3 and 5 survive
        // the queue.
        emit m->s_audioStatus(5, 5, Plenova::ASTATUS(3), Plenova::ASTATUS(5), false);
    });
    // Each of the three notices adds two numbers, so six means that all have arrived. The receiver
    // lives on this thread, whose events must be pumped for its slots to run.
    vt::test::PumpUntil([&] { return statuses.size() >= 6; });
    // a member whose video nobody set is closed (2)
    EXPECT_EQ(statuses, (std::vector<int>{2, 4, 4, 300, 3, 5}));
}

TEST_F(StandinMemberQueries, AMembersAudioStatusIsItsRecordsInTheEnginesNumbers) {
    onEngine([] {
        CMemberMgr* m = getMemberInstance();
        MemberLocalData closed = standinMemberRecord(6, 1);
        closed.member.audioStatus = 2;
        m->addMember(closed, 0);
        EXPECT_EQ(m->getAudioStatus(6), Plenova::A_CLOSED);
        m->setMemberAudioStatus(6, 3);
        EXPECT_EQ(m->getAudioStatus(6), Plenova::A_OPENED);
        // An unknown member reads as having no device here, whereas getMemberAudioStatus answers 0
        // for it.
        EXPECT_EQ(m->getAudioStatus(99), Plenova::A_NO_DEVICE);
    });
    // The records store plain numbers, so the enumeration must keep these values for both to mean
    // the same status.
    EXPECT_EQ(int(Plenova::A_OPENED), 3);
    EXPECT_EQ(int(Plenova::A_CLOSED), 2);
}

// Opening and closing a microphone changes the member's audio status as the engine announces it
// (before, the status stayed closed and the windows kept the crossed-out microphone).
TEST_F(StandinMemberQueries, OpeningAndClosingAMicrophoneAnnouncesItsAudioStatus) {
    QList<QList<int>> announced;
    onEngine([&] {
        CMemberMgr* m = getMemberInstance();
        Plenova::Contact self;
        self.id = 1;
        m->setMyself(self, 1);
        MemberLocalData me = standinMemberRecord(1, 1);
        me.member.audioStatus = Plenova::A_CLOSED;
        m->addMember(me, CMemberMgr::kHost);
        MemberLocalData asking = standinMemberRecord(6, 1);
        asking.member.audioStatus = 4;
        m->addMember(asking, 0);
        // Connected after both members are in place, so the list holds only what openMic and
        // closeMic cause.
        QObject::connect(m, &CMemberMgr::s_audioStatus, &anchor,
                         [&](short op, short term, Plenova::ASTATUS was, Plenova::ASTATUS now, bool) {
                             announced.append({op, term, int(was), int(now)});
                         });
        // The outcome is read in the next onEngine call, which runs behind anything this call has
        // queued.
        getAudioMgrInstance()->openMic(1);
    });
    onEngine([&] {
        EXPECT_EQ(getMemberInstance()->getAudioStatus(1), Plenova::A_OPENED);
        getAudioMgrInstance()->closeMic(1);
        getAudioMgrInstance()->closeMic(6);  // a request to speak refused
    });
    onEngine([&] {
        QObject::disconnect(getMemberInstance(), &CMemberMgr::s_audioStatus, &anchor, nullptr);
        EXPECT_EQ(getMemberInstance()->getAudioStatus(1), Plenova::A_CLOSED);
        EXPECT_EQ(getMemberInstance()->getAudioStatus(6), Plenova::A_CLOSED);
    });
    // Each entry is operator, member, status before and status after. Member 1 goes from 2 to 3
    // and back, while member 6 drops from 4 straight to 2 without ever having been open.
    EXPECT_EQ(announced, (QList<QList<int>>{{1, 1, 2, 3}, {1, 1, 3, 2}, {1, 6, 4, 2}}));
}

TEST_F(StandinMemberQueries, ConfirmedBindingsJoinOneComputerAndOneTelephone) {
    QStringList answers;
    QObject::connect(getMemberInstance(), &CMemberMgr::s_bindConfirmed, &anchor, [&](short pc, short phone) {
        answers << QStringLiteral("bound %1 %2").arg(pc).arg(phone);
    });
    QObject::connect(
        getMemberInstance(), &CMemberMgr::s_bindConfirmFailed, &anchor,
        [&](short one, short other) { answers << QStringLiteral("failed %1 %2").arg(one).arg(other); });
    // One row of the table: the two ids as asked, the single answer expected, and whether the
    // records must end up joined.
    struct Case {
        short termId;
        short boundTermId;
        const char* answer;
        bool paired;
    };
    // 5 and 7 are computers, 6 and 8 telephones; asked from the telephone side, the answer still
    // names the computer first.
    const Case cases[] = {{5, 6, "bound 5 6", true},     {6, 5, "bound 5 6", true},
                          {5, 7, "failed 5 7", false},   {6, 8, "failed 6 8", false},
                          {5, 99, "failed 5 99", false}, {5, 5, "failed 5 5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.termId).arg(c.boundTermId).toStdString());
        answers.clear();
        // Every row starts from the same four unbound members. Without this, a pair made by one
        // row would still stand when the next is asked.
        onEngine([] {
            CMemberMgr* m = getMemberInstance();
            m->clearMembers();
            m->addMember(standinMemberRecord(5, 1), 0);
            m->addMember(standinMemberRecord(6, 2), 0);
            m->addMember(standinMemberRecord(7, 1), 0);
            m->addMember(standinMemberRecord(8, 2), 0);
        });
        onEngine([&] { getMemberInstance()->confirmBind(c.termId, c.boundTermId); });
        onEngine([] {});  // the queued answer has run
        EXPECT_EQ(answers, QStringList{c.answer});
        onEngine([&] {
            CMemberMgr* m = getMemberInstance();
            const short bound5 = m->getMemberInfo(short(5))->member.bindTermID;
            const short bound6 = m->getMemberInfo(short(6))->member.bindTermID;
            // In a pair each record holds the other's id, 6 in member 5 and 5 in member 6. A
            // refused request leaves both at 0.
            EXPECT_EQ(bound5, c.paired ? 6 : 0);
            EXPECT_EQ(bound6, c.paired ? 5 : 0);
            EXPECT_EQ(m->getMemberInfo(short(7))->member.bindTermID, 0);
            // Looked up only when a pair exists, because the result is dereferenced at once.
            if (c.paired) {
                EXPECT_EQ(m->getBoundPhoneMember(m->getMemberInfo(short(5)))->member.termID, 6);
            }
        });
    }
    // The record of calls keeps the arguments as they were passed, (6,5), although the answer
    // names the computer first.
    EXPECT_FALSE(PlenovaControl::instance().findCall("CMemberMgr::confirmBind(6,5)").isEmpty());

    // Scripted false, a valid pair is refused and nothing changes.
    answers.clear();
    PlenovaControl::instance().setAnswer("CMemberMgr::confirmBind", false);
    // Members 7 and 8 are still there from the last row, a computer and a telephone, so only the
    // scripted false can be the reason for the refusal.
    onEngine([] { getMemberInstance()->confirmBind(7, 8); });
    onEngine([] {});
    EXPECT_EQ(answers, QStringList{"failed 7 8"});
    onEngine([] { EXPECT_EQ(getMemberInstance()->getMemberInfo(short(7))->member.bindTermID, 0); });
    PlenovaControl::instance().setAnswer("CMemberMgr::confirmBind", QVariant());
    QObject::disconnect(getMemberInstance(), &CMemberMgr::s_bindConfirmed, &anchor, nullptr);
    QObject::disconnect(getMemberInstance(), &CMemberMgr::s_bindConfirmFailed, &anchor, nullptr);
}

TEST_F(StandinMemberQueries, RebindingAndUnbindingLeaveNoHalfPairs) {
    QStringList answers;
    QObject::connect(getMemberInstance(), &CMemberMgr::s_bindConfirmed, &anchor, [&](short pc, short phone) {
        answers << QStringLiteral("bound %1 %2").arg(pc).arg(phone);
    });
    QObject::connect(getMemberInstance(), &CMemberMgr::s_unbindConfirmed, &anchor,
                     [&](short termId) { answers << QStringLiteral("unbound %1").arg(termId); });
    QObject::connect(getMemberInstance(), &CMemberMgr::s_unbindConfirmFailed, &anchor,
                     [&](short termId) { answers << QStringLiteral("unbind failed %1").arg(termId); });
    // Dereferences the record without a check, so it may only be asked about members still in the
    // list. That is why 7 is not looked up after its removal.
    const auto boundOf = [](short termId) {
        return getMemberInstance()->getMemberInfo(termId)->member.bindTermID;
    };
    onEngine([] {
        CMemberMgr* m = getMemberInstance();
        m->addMember(standinMemberRecord(5, 1), 0);
        m->addMember(standinMemberRecord(6, 2), 0);
        m->addMember(standinMemberRecord(7, 1), 0);
        m->confirmBind(5, 6);
        m->confirmBind(6, 7);  // the telephone moves to computer 7: 5 is left unbound
    });
    onEngine([] {});
    onEngine([&] {
        EXPECT_EQ(boundOf(5), 0);
        EXPECT_EQ(boundOf(6), 7);
        EXPECT_EQ(boundOf(7), 6);
        // The voice follows the binding: 7 now speaks through telephone 6, and 5 is back to its
        // own.
        EXPECT_EQ(getMemberInstance()->getAudioMember(7)->member.termID, 6);
        EXPECT_EQ(getMemberInstance()->getAudioMember(5)->member.termID, 5);
    });
    onEngine([] {
        CMemberMgr* m = getMemberInstance();
        // Removing 7 first lets the two calls below cover both outcomes: 6 is still present and
        // gets unbound, while 7 is no longer known and fails.
        m->removeMember(7, "");
        m->confirmUnbind(6);  // the partner that stays
        m->confirmUnbind(7);  // gone
    });
    onEngine([] {});
    onEngine([&] { EXPECT_EQ(boundOf(6), 0); });
    // The second binding was asked as (6, 7) but is answered as 7 6, computer first. Member 5
    // losing its telephone on the way brings no unbound notice of its own.
    EXPECT_EQ(answers, (QStringList{"bound 5 6", "bound 7 6", "unbound 6", "unbind failed 7"}));
    EXPECT_EQ(PlenovaControl::instance().findCall("CMemberMgr::confirmUnbind(6)"),
              "CMemberMgr::confirmUnbind(6)");

    // Unbinding one side of a pair frees the other side as well.
    answers.clear();
    onEngine([] { getMemberInstance()->confirmBind(5, 6); });
    onEngine([] { getMemberInstance()->confirmUnbind(5); });
    onEngine([] {});
    onEngine([&] {
        EXPECT_EQ(boundOf(5), 0);
        EXPECT_EQ(boundOf(6), 0);
    });
    // Both records return to 0, yet there is one notice only, for the member named in the call.
    EXPECT_EQ(answers, (QStringList{"bound 5 6", "unbound 5"}));
    // A null signal matches every signal, so this one call drops all three connections before
    // answers goes out of scope.
    QObject::disconnect(getMemberInstance(), nullptr, &anchor, nullptr);
}
