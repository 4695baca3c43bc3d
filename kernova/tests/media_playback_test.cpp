// Media playback against the SDK stand-in: the start waits for the presenter right, one start at a
// time, the SDK's opened event completes it (else 3), and the player's events reach the listener
// on the platform thread with the demonstrating flag kept in step.
#include <fstream>

#include "MediaHarness.h"
#include "MediaManager.h"
#include "Plenova/PresenterEvents.h"
#include "kernova/MediaGetters.h"
#include "plenova/MediaMgr.h"

using namespace kernova_test;

namespace {

// Serves as the player's listener and as the receiver of the start result. With one journal for
// both roles, a test can check which of the two hears first.
class PlayJournal : public IMediaListener, public IMediaManager::OnStartPlayResult {
public:
    void onMediaStart(const std::string& member) override { m_journal.add("start " + member); }
    void onMediaStop(const std::string& member, int reason) override {
        m_journal.add("stop " + member + " " + std::to_string(reason));
    }
    void onMediaPause(const std::string& member, bool paused) override {
        m_journal.add("pause " + member + " " + std::to_string(paused));
    }
    void onSetPlayPosition(int position) override { m_journal.add("position " + std::to_string(position)); }
    void onMemberMediaData(const std::string& member) override { m_journal.add("data " + member); }
    void onSpeedStatic(const CVT::StreamStatistics& s) override {
        m_journal.add("speed " + s.memberId + " " + std::to_string(s.bytes));
    }
    // Keeps the duration and the width, so a start reads "result 0 60000 640".
    void onSuccess(long duration, const ZSize& size) override {
        m_journal.add("result 0 " + std::to_string(duration) + " " + std::to_string(size.width));
    }
    void onFailure(int code, const std::string& text) override {
        m_journal.add("result " + std::to_string(code) + " " + text);
    }
    EventJournal m_journal;
};

class MediaPlaybackTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        getMediaManager().setListener(&listener);
        // Lets work already queued on the platform thread finish before a test begins.
        drainPlatform();
        file = env.path("clip.mp4").string();
        // The temporary stream closes at the end of the statement, so the file exists on disk
        // before a test plays it.
        std::ofstream(file) << "clip";
    }
    PlayJournal listener;
    std::string file;
};

}  // namespace

TEST_F(MediaPlaybackTest, APresentersFilePlaysAndTheCallerHearsBeforeTheListener) {
    // A terminal joined with 1 may present at once. The next test joins with 0 and first has to
    // apply for the right.
    joinAs(1);
    // nothing plays: stopped, so a meeting window entering shows no media page
    EXPECT_EQ(getMediaManager().getMediaInfo().state, 2);
    getMediaManager().startPlay(file, ZImage(), &listener);
    ASSERT_TRUE(listener.m_journal.waitFor("start a@z"));
    EXPECT_EQ(listener.m_journal.events(), (std::vector<std::string>{"result 0 60000 640", "start a@z"}));
    EXPECT_TRUE(side.m_demonstrating);
    EXPECT_EQ(host.count("MediaManager::startPlay]:filename = " + file, 0), 1);
    EXPECT_EQ(getMediaManager().getMediaInfo().memberId, "a@z");
    // State 0 is playing; the 2 above is stopped.
    EXPECT_EQ(getMediaManager().getMediaInfo().state, 0);

    getMediaManager().stopPlay();
    ASSERT_TRUE(listener.m_journal.waitFor("stop a@z 0"));
    settle();
    EXPECT_FALSE(side.m_demonstrating);
}

TEST_F(MediaPlaybackTest, OneStartAtATimeAndARejectionEndsIt) {
    joinAs(0);
    getMediaManager().startPlay(file, ZImage(), &listener);
    PlayJournal second;
    getMediaManager().startPlay(file, ZImage(), &second);
    // The second start is refused with 21 inside the call, so its result can be read without a
    // wait.
    EXPECT_EQ(second.m_journal.events(), std::vector<std::string>{"result 21 任务正在运行"});
    // The rejection is sent once the application is out, so that it meets a start that is waiting
    // for the right.
    ASSERT_TRUE(waitCall("CMemberMgr::applyBecomeDemo"));
    PresenterEvents::instance().applyRejected(6);
    ASSERT_TRUE(listener.m_journal.waitFor("result 25 拒绝申请"));
    settle();
    EXPECT_FALSE(side.m_demonstrating);
    // The file is not opened before the right is granted, so after a rejection the SDK player has
    // not been called.
    EXPECT_EQ(callCount("MediaMgr::startPlay"), 0);

    // Free again: the next start goes through once the right is granted.
    getMediaManager().startPlay(file, ZImage(), &second);
    // The rejected application still counts, so the new one is the second. The grant is sent after
    // it for the same reason as the rejection above.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return callCount("CMemberMgr::applyBecomeDemo") == 2; }));
    PresenterEvents::instance().actorChanged(0, 1);
    ASSERT_TRUE(second.m_journal.waitFor("result 0 60000 640"));
}

TEST_F(MediaPlaybackTest, AFileThatDoesNotOpenFailsWith3AfterTheLimit) {
    // Shortens the time limit, which is what ends this start: the missing file brings no opened
    // event.
    speedUp(1000);
    joinAs(1);
    getMediaManager().startPlay(env.path("missing.mp4").string(), ZImage(), &listener);
    ASSERT_TRUE(listener.m_journal.waitFor("result 3 响应超时"));
    settle();
    EXPECT_FALSE(side.m_demonstrating);
    // The listener hears a stop although no start was reported, with the SDK's reason for a failed
    // opening.
    EXPECT_TRUE(listener.m_journal.has("stop a@z " + std::to_string(MediaMgr::STOP_OPEN_FAILED)));
}

TEST_F(MediaPlaybackTest, MediaOfAMemberWhoLeavesIsStopped) {
    joinAs(1);
    getMediaManager().startPlay(file, ZImage(), &listener);
    ASSERT_TRUE(listener.m_journal.waitFor("start a@z"));
    PlenovaControl::instance().reset();
    // The media belongs to terminal 5, so another member leaving must not stop it. The count is
    // read right after executeTask, which relies on the task having finished by then.
    UniversalPlatform::instance().executeTask([] { MediaManager::instance().onMemberLeft(6); });
    EXPECT_EQ(callCount("MediaMgr::stopPlay"), 0);
    UniversalPlatform::instance().executeTask([] { MediaManager::instance().onMemberLeft(5); });
    EXPECT_EQ(callCount("MediaMgr::stopPlay"), 1);
}
