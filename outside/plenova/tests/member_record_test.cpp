// The member records, roles and the queries the meeting windows ask of the member, chat and
// synchronisation managers.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QThread>

#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

namespace {

MemberLocalData standinMemberRecord(short termId, char memberType) {
    MemberLocalData data;
    data.member.termID = termId;
    data.member.memberType = memberType;
    data.member.name = "m" + std::to_string(termId);
    return data;
}

class StandinMemberQueries : public ::testing::Test {
protected:
    void SetUp() override {
        engine.start();
        anchor.moveToThread(&engine);
        QMetaObject::invokeMethod(
            &anchor, [] { getPlenova()->init(Plenova::SDKInitDat(), nullptr); },
            Qt::BlockingQueuedConnection);
    }
    void TearDown() override {
        onEngine([] {
            getMemberInstance()->clearMembers();
            getIMMgrInstance()->clearForbidden();
        });
        QMetaObject::invokeMethod(
            &anchor, [] { getPlenova()->uninit(); }, Qt::BlockingQueuedConnection);
        PlenovaControl::instance().reset();
        engine.quit();
        engine.wait();
    }
    // Runs fn on the engine's thread after every event queued before it.
    void onEngine(std::function<void()> fn) { ASSERT_TRUE(PlenovaControl::instance().runOnEngineThread(fn)); }

    QThread engine;
    QObject anchor;
};

}  // namespace

TEST_F(StandinMemberQueries, RoleBitsFollowPresenterHostTelephoneAssistant) {
    EXPECT_EQ(CMemberMgr::kPresenter, 1);
    EXPECT_EQ(CMemberMgr::kHost, 2);
    EXPECT_EQ(CMemberMgr::kTelephone, 4);
    EXPECT_EQ(CMemberMgr::kAssistant, 8);
    std::vector<std::pair<short, char>> changes;
    QObject::connect(getMemberInstance(), &CMemberMgr::s_actorTypeChanged, &anchor,
                     [&](short termId, char, char now) { changes.emplace_back(termId, now); });
    onEngine([] {
        CMemberMgr* m = getMemberInstance();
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
        EXPECT_EQ(m->getMyActor(), CMemberMgr::kHost | 8);
        EXPECT_EQ(m->getMemberActorByID(2), 8);
        EXPECT_EQ(m->getMemberInfo(short(2))->member.roleBits, 8);
        EXPECT_EQ(m->getMemberInfo(short(1))->member.roleBits, 2 | 8);
        EXPECT_EQ(m->getAllMember(8, false).size(), 2);
    });
    // Every member's role change is announced, not only the local member's.
    const std::vector<std::pair<short, char>> expected{{1, 2 | 8}, {2, 8}};
    EXPECT_EQ(changes, expected);
}

TEST_F(StandinMemberQueries, MovedRolesNameTheOperatorThenFromWhomToWhom) {
    QStringList moves;
    QObject::connect(getMemberInstance(), &CMemberMgr::s_memberActorChanged, &anchor,
                     [&](short op, short from, short to, char actor) {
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
    EXPECT_EQ(moves, (QStringList{"1 0 2 1", "1 2 3 1", "1 1 2 2", "1 0 3 9", "1 3 0 1"}));
    QObject::disconnect(getMemberInstance(), &CMemberMgr::s_memberActorChanged, &anchor, nullptr);
}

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
        EXPECT_EQ(m->getMemberInfo(short(5))->member.termType, 1);
        EXPECT_EQ(m->getMemberInfo(short(6))->member.termType, 2);
        EXPECT_FALSE(m->getMemberInfo(short(5))->member.visible);
        EXPECT_EQ(m->getMemberInfo(short(5))->member.sortKey, "k5");
        EXPECT_EQ(m->getMemberInfo(short(5))->member.contactId.id, 42);
        EXPECT_EQ(m->getMemberInfo(short(5))->member.localName, QByteArray("Local"));

        // Unbound, the member carries its own voice; bound to a telephone member, that one does.
        EXPECT_EQ(m->getAudioMember(5)->member.termID, 5);
        m->setBindMember(5, 6);
        m->setMemberAudioStatus(6, 4);
        EXPECT_EQ(m->getMemberInfo(short(5))->member.bindTermID, 6);
        EXPECT_EQ(m->getAudioMember(5)->member.termID, 6);
        EXPECT_EQ(m->getMemberAudioStatus(m->getAudioMember(5)->member.termID), 4);
        // A binding to a computer member leaves the voice where it is.
        m->setBindMember(7, 5);
        EXPECT_EQ(m->getAudioMember(7)->member.termID, 7);
        EXPECT_EQ(m->getAudioMember(99), nullptr);
        EXPECT_EQ(m->getMemberAudioStatus(99), 0);

        m->setVideoStatus(0, 5, Plenova::V_OPENED);
        EXPECT_EQ(m->getMemberVideoStatus(5), 3);
        m->setVideoStatus(0, 5, Plenova::V_CLOSED);
        EXPECT_EQ(m->getMemberVideoStatus(5), 2);
    });
}

TEST_F(StandinMemberQueries, VirtualMembersShowOnlyWhenAsked) {
    onEngine([] {
        CMemberMgr* m = getMemberInstance();
        m->addMember(standinMemberRecord(3, 1), 0);
        m->addMember(standinMemberRecord(4, 1), 0);
        m->setVirtualMember(4, true);
        EXPECT_FALSE(m->hasVirtualMember());
        m->setVirtualMemberOffered(true);
        EXPECT_TRUE(m->hasVirtualMember());
        EXPECT_FALSE(m->isShowVirtualMember());
        EXPECT_TRUE(m->needShowMember(3, true));
        EXPECT_FALSE(m->needShowMember(4, true));
        m->showVirtualMember(true);
        EXPECT_TRUE(m->isShowVirtualMember());
        EXPECT_TRUE(m->needShowMember(4, true));
    });
    PlenovaControl::instance().setAnswer("CMemberMgr::needShowMember", false);
    onEngine([] { EXPECT_FALSE(getMemberInstance()->needShowMember(3, true)); });
    EXPECT_FALSE(PlenovaControl::instance().findCall("CMemberMgr::needShowMember(3,1)").isEmpty());
}

TEST_F(StandinMemberQueries, ChatBanAndSynchronisationAreScriptable) {
    PlenovaControl& control = PlenovaControl::instance();
    onEngine([] {
        EXPECT_FALSE(getIMMgrInstance()->isForbidChat(8));
        getIMMgrInstance()->setForbidChat(8, true);
        EXPECT_TRUE(getIMMgrInstance()->isForbidChat(8));
        EXPECT_FALSE(getIMMgrInstance()->isForbidChat(9));
        EXPECT_EQ(getSyncMgrInstance()->getSyncMode(), 0);
        EXPECT_FALSE(getSyncMgrInstance()->isFreeTabs());
    });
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
