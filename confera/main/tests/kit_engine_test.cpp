// The widget kit's view of the meeting engine over the engine's managers (the stand-in's).
#include <gtest/gtest.h>

#include <QList>

#include "KitEngine.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

namespace {

struct KitActorChange {
    short termId;
    char actor;
    char showHelp;
    bool operator==(const KitActorChange& o) const {
        return termId == o.termId && actor == o.actor && showHelp == o.showHelp;
    }
};

}  // namespace

TEST(PlenovaKitEngineTest, AnswersFromTheManagersAndForwardsTheirSignals) {
    CMemberMgr* members = getMemberInstance();
    members->clearMembers();
    Plenova::Contact self;
    self.id = 7;
    members->setMyself(self, 7);
    MemberLocalData data;
    data.member.termID = 7;
    members->addMember(data, CMemberMgr::kHost);
    members->setMeetOption("whiteboard", "true");
    PlenovaControl::instance().setAnswer("SyncMgr::isFreeSync", true);

    {
        confera::PlenovaKitEngine engine;
        ui_controls::setMeetingEngine(&engine);
        ui_controls::IMemberManager* kitMembers = ui_controls::memberManagerInstance();
        ASSERT_EQ(kitMembers, engine.memberManager());
        EXPECT_EQ(kitMembers->localTermId(), 7);
        EXPECT_TRUE(kitMembers->hasHostRight());
        EXPECT_EQ(kitMembers->meetingOption("whiteboard"), "true");
        EXPECT_EQ(kitMembers->meetingOption("use_phone"), "");
        EXPECT_TRUE(engine.isFreeSync());

        int logins = 0;
        QList<KitActorChange> changes;
        QObject::connect(&engine, &ui_controls::MeetingEngine::s_loginSuccess, [&] { ++logins; });
        QObject::connect(&engine, &ui_controls::MeetingEngine::s_actorTypeChanged,
                         [&](short termId, char actor, char help) {
                             changes.append({termId, actor, help});
                         });
        emit getLoginMgrInstance()->s_loginSuccess();
        EXPECT_EQ(logins, 1);
        // The local member gaining a role sees the help tips; losing one or another member's change not.
        emit members->s_actorTypeChanged(7, CMemberMgr::kHost, CMemberMgr::kHost | CMemberMgr::kPresenter);
        emit members->s_actorTypeChanged(7, CMemberMgr::kHost | CMemberMgr::kPresenter, CMemberMgr::kHost);
        emit members->s_actorTypeChanged(9, 0, CMemberMgr::kPresenter);
        EXPECT_EQ(changes, QList<KitActorChange>({{7, CMemberMgr::kHost | CMemberMgr::kPresenter, 1},
                                                  {7, CMemberMgr::kHost, 0},
                                                  {9, CMemberMgr::kPresenter, 0}}));
    }
    // The engine gone, the kit has none.
    EXPECT_EQ(ui_controls::meetingEngine(), nullptr);
    EXPECT_EQ(ui_controls::memberManagerInstance(), nullptr);
    members->clearMembers();
    PlenovaControl::instance().reset();
}
