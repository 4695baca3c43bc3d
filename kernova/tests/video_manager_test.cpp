// The video manager and its converter against the SDK stand-in: the subscribed cameras always go
// to the SDK as the whole set, the host's wall, picture notices only for subscribed cameras, and
// the video events reaching the listener on the platform thread.
#include "MediaHarness.h"
#include "VideoManager.h"
#include "VideoWallManager.h"
#include "kernova/MediaGetters.h"
#include "plenova/Plenova.h"
#include "plenova/VideoMgr.h"

using namespace kernova_test;

namespace {

// Turns the callbacks into short lines of text, so a test can compare both the order and the
// converted values of a whole run with one vector of strings. Arguments that the text leaves out,
// such as the polling operator's absence here, have to be checked through the host's log.
class VideoJournal : public IVideoListener {
public:
    void onMainVideoChange(const CVT::UserCameraID& from, const CVT::UserCameraID& to) override {
        m_journal.add("main " + camText(from) + " -> " + camText(to));
    }
    void onVideoStatus(const std::string& member, int, int status, const std::string&) override {
        m_journal.add("status " + member + " " + std::to_string(status));
    }
    void onStartVideoWall(bool start, const std::string& op) override {
        m_journal.add("wall start " + std::to_string(start) + " " + op);
    }
    void onVideoLayoutChange(int layout) override { m_journal.add("layout " + std::to_string(layout)); }
    void onSetVideoPolling(bool start, int interval) override {
        m_journal.add("polling " + std::to_string(start) + " " + std::to_string(interval));
    }
    // Keeps the cameras in the order received. An empty list still leaves the bare word "wall",
    // which tells an empty report from no report.
    void onUpdateVideoWall(const CVT::UserCameraIDList& cameras) override {
        std::string text = "wall";
        for (const CVT::UserCameraID& c : cameras)
            text += " " + camText(c);
        m_journal.add(text);
    }
    void onMemberVideoData(const CVT::UserCameraID& camera) override {
        m_journal.add("data " + camText(camera));
    }
    void onWatchVideosPaused() override { m_journal.add("paused"); }
    void onNotifyOpenVideo(const std::string& op) override { m_journal.add("open asked by " + op); }
    void onRefuseOpenVideo(const std::string& member) override { m_journal.add("refused by " + member); }
    void onCameraNumberChange(const std::string& member) override { m_journal.add("cameras of " + member); }
    void onDefaultCameraChange(const std::string& member, short camera) override {
        m_journal.add("default " + member + ":" + std::to_string(camera));
    }
    void openDeviceResult(const std::string& device, bool ok) override {
        m_journal.add("opened " + device + " " + std::to_string(ok));
    }

    EventJournal m_journal;
};

class VideoManagerTest : public MediaTest {
protected:
    // Draining the platform thread after the call lets the work queued by the installation finish
    // first. Tests therefore emit events, or read the journal, straight after install() without a
    // wait of their own.
    void install(IVideoListener* listener) {
        getVideoManager().setVideoListener(listener);
        drainPlatform();
    }
    // The manager is fetched on the calling thread and fn is copied into the task, so the task
    // holds no reference to this function's parameters. Emitting inside engine() makes the events
    // start off the platform thread, which gives the offPlatformSeen() checks their meaning.
    static void emitOnEngine(std::function<void(VideoMgr*)> fn) {
        VideoMgr* mgr = getVideoMgrInstance();
        engine([mgr, fn] { fn(mgr); });
    }
    VideoJournal listener;
};

}  // namespace

TEST_F(VideoManagerTest, EveryChangeSendsTheWholeSubscribedSet) {
    IVideoManager& video = getVideoManager();
    // The fake meeting side maps a@z to terminal 5 and b@z to 6, so camera 1 of a@z at size 3 goes
    // out as 5:1=3.
    video.subscribeVideo({"a@z", 1}, 3, false);
    EXPECT_EQ(call("VideoMgr::batSubVideo"), "VideoMgr::batSubVideo(5:1=3)");
    video.subscribeVideo({"b@z", 2}, 0, false);
    video.subscribeVideo({"a@z", 1}, 1, false);  // another size: overwritten, whole set again
    // Takes the recorded calls in order and cuts off the function name, leaving one argument text
    // for each set sent. Comparing the full list also catches an extra or a missing call, which a
    // look at the last call would not.
    QStringList sets;
    for (const QString& text : PlenovaControl::instance().callTexts())
        if (text.startsWith("VideoMgr::batSubVideo"))
            sets << text.mid(int(strlen("VideoMgr::batSubVideo")));
    EXPECT_EQ(sets, QStringList({"(5:1=3)", "(5:1=3;6:2=0)", "(5:1=1;6:2=0)"}));

    // Not subscribed: nothing reaches the SDK, not even with the notice flag.
    PlenovaControl::instance().reset();
    video.unsubscribeVideo({"c@z", 1}, true);
    EXPECT_EQ(callCount("VideoMgr::batSubVideo"), 0);
    EXPECT_EQ(callCount("VideoMgr::updateVideoWall"), 0);

    // Removing one camera sends what remains, here 6:2=0, and not a message about the removed one.
    video.unsubscribeVideo({"a@z", 1}, false);
    EXPECT_EQ(call("VideoMgr::batSubVideo"), "VideoMgr::batSubVideo(6:2=0)");
    IVideoManager::SubscribeVideoList left = video.getSubscribeVideoList();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.begin()->first.memberId, "b@z");

    // An empty set asks for no video at all.
    PlenovaControl::instance().reset();
    video.resetSubscribeVideo({}, false);
    // The empty set is a real call with no arguments. Skipping it would leave the SDK with the
    // previous set, 6:2=0.
    EXPECT_EQ(call("VideoMgr::batSubVideo"), "VideoMgr::batSubVideo()");
    EXPECT_TRUE(video.getSubscribeVideoList().empty());
    // This line was logged by the first subscription. The resets in between clear the SDK's call
    // record but not the host's log, so it is still there to count.
    EXPECT_EQ(host.count("VideoManager::subscribeVideo]:camera = {a@z,1},showSize = 3,bNotice = 0", 1), 1);
}

TEST_F(VideoManagerTest, TheHostsSubscriptionsGoOutAsTheWallOnlyWithTheNotice) {
    IVideoManager& video = getVideoManager();
    video.subscribeVideo({"a@z", 1}, 3, true);  // not the host: no wall
    EXPECT_EQ(callCount("VideoMgr::updateVideoWall"), 0);

    side.m_host = true;
    // Two member ids on one terminal: one map element with the later size, the wall lists it twice.
    side.setMember("a2@z", 5);
    // The size that survives for 5:1 depends on the order of the elements. As text, a2@z sorts
    // before a@z because '2' comes before '@', so size 2 is stored first and then overwritten by
    // 3. The wall is a plain list without such merging, hence 5:1 twice.
    IVideoManager::SubscribeVideoList list{{{"a@z", 1}, 3}, {{"a2@z", 1}, 2}, {{"b@z", 2}, 0}};
    PlenovaControl::instance().reset();
    video.resetSubscribeVideo(list, true);
    EXPECT_EQ(call("VideoMgr::batSubVideo"), "VideoMgr::batSubVideo(5:1=3;6:2=0)");
    EXPECT_EQ(call("VideoMgr::updateVideoWall"), "VideoMgr::updateVideoWall(5:1;5:1;6:2)");
    // A wall sent as a by-product of subscribing does not count as a sent wall. That mark comes
    // from updateVideoWall(), as the next test shows, and it decides whether a new member gets the
    // wall again.
    EXPECT_FALSE(VideoManager::instance().videoWallSent());

    PlenovaControl::instance().reset();
    video.resetSubscribeVideo({}, true);
    // With the notice flag an empty set also goes out as an empty wall, so the other side learns
    // that nothing is left to show.
    EXPECT_EQ(call("VideoMgr::updateVideoWall"), "VideoMgr::updateVideoWall()");
}

TEST_F(VideoManagerTest, TheHostsWallIsSentAgainWhenAMemberEntersUntilTheStateIsCleared) {
    side.m_host = true;
    // b@z is given first on purpose: the wall must keep the caller's order, 6:2 before 5:1, where
    // sorting by terminal would turn it round.
    getVideoManager().updateVideoWall({{"b@z", 2}, {"a@z", 1}});
    EXPECT_EQ(call("VideoMgr::updateVideoWall"), "VideoMgr::updateVideoWall(6:2;5:1)");
    EXPECT_TRUE(VideoManager::instance().videoWallSent());

    PlenovaControl::instance().reset();
    // The resend takes no cameras, so it has to work from the wall stored by the earlier call. The
    // expectation follows without a wait and relies on the task having run when executeTask()
    // returns.
    UniversalPlatform::instance().executeTask([] { VideoManager::instance().resendVideoWallForNewMember(); });
    EXPECT_EQ(call("VideoMgr::updateVideoWall"), "VideoMgr::updateVideoWall(6:2;5:1)");

    // An update report from the SDK stores its cameras as the current wall. One still queued after
    // the clear would fill the wall again and break the empty check below.
    settle();  // the SDK's own reports of the wall come first
    VideoManager::instance().clearSubscribeVideo();
    EXPECT_FALSE(VideoManager::instance().videoWallSent());
    EXPECT_TRUE(getVideoManager().getVideoWallCameras().empty());
    PlenovaControl::instance().reset();
    // The same request as before now sends nothing, because the clear dropped both the stored wall
    // and the mark that it had been sent.
    UniversalPlatform::instance().executeTask([] { VideoManager::instance().resendVideoWallForNewMember(); });
    EXPECT_EQ(callCount("VideoMgr::updateVideoWall"), 0);
}

TEST_F(VideoManagerTest, PictureNoticesReachTheListenerOnlyForSubscribedCameras) {
    install(&listener);
    getVideoManager().subscribeVideo({"a@z", 1}, 0, false);
    // The first picture has the wrong terminal, the second the right terminal but the wrong
    // camera, and the third matches 5:1. The pause goes last as a marker: once it has arrived, the
    // two unwanted pictures would have arrived too, so their absence can be checked.
    emitOnEngine([](VideoMgr* mgr) {
        emit mgr->s_memberVideoData({6, 1}, 1);
        emit mgr->s_memberVideoData({5, 2}, 2);
        emit mgr->s_memberVideoData({5, 1}, 3);
        emit mgr->s_watchVideosPaused();
    });
    ASSERT_TRUE(listener.m_journal.waitFor("paused"));
    EXPECT_EQ(listener.m_journal.events(), (std::vector<std::string>{"data a@z:1", "paused"}));
    EXPECT_FALSE(listener.m_journal.offPlatformSeen());

    // The listener fetches the picture; the frame keeps its bytes.
    CVT::VideoFrame frame;
    ASSERT_TRUE(getVideoManager().getVideoImg({"a@z", 1}, frame));
    EXPECT_EQ(frame.width, 320);
    // Four bytes for each pixel: 320 * 180 * 4 = 230400.
    EXPECT_EQ(frame.size, 320 * 180 * 4);
    ASSERT_NE(frame.data, nullptr);
    CVT::VideoFrame none;
    // c@z was not subscribed. The call reports failure and leaves the frame without data, so a
    // caller must look at the result before using the picture.
    EXPECT_FALSE(getVideoManager().getVideoImg({"c@z", 1}, none));
    EXPECT_EQ(none.data, nullptr);
}

TEST_F(VideoManagerTest, VideoEventsReachTheListenerConverted) {
    install(&listener);
    emitOnEngine([](VideoMgr* mgr) {
        emit mgr->s_notifyOpenVideo(6);
        emit mgr->s_updateVideoLayout(Plenova::VIDEOLAYOUTMODE(3));
        // The signal carries one camera, which arrives as the "from" side. The "to" side is an
        // empty camera, written as ":0".
        emit mgr->s_mainVideoChanged({5, 1});
        emit mgr->s_openDevRslt("cam-2", true);
        emit mgr->s_cammeraNumberChanged(7);
        emit mgr->s_userDefCamChanged(6, 2);
        emit mgr->s_refuseOpenVideo(99);  // unknown terminal: empty member id
        emit mgr->s_startVideoPolling(true, 30, 5);
        emit mgr->s_updateVideWallVideos({{6, 2}, {7, 1}}, 5);
    });
    // The wall is emitted last, so waiting for it means the eight events before it are already in
    // the journal and can be compared in order.
    ASSERT_TRUE(listener.m_journal.waitFor("wall b@z:2 c@z:1"));
    EXPECT_EQ(listener.m_journal.events(),
              (std::vector<std::string>{"open asked by b@z", "layout 3", "main a@z:1 -> :0", "opened cam-2 1",
                                        "cameras of c@z", "default b@z:2", "refused by ", "polling 1 30",
                                        "wall b@z:2 c@z:1"}));
    EXPECT_FALSE(listener.m_journal.offPlatformSeen());
    // The update is also stored, so the wall can be read back later without the listener having
    // kept it.
    CVT::UserCameraIDList wall = getVideoManager().getVideoWallCameras();
    ASSERT_EQ(wall.size(), 2u);
    EXPECT_EQ(camText(wall[1]), "c@z:1");
    // The journal drops the operator of the polling and wall events. The log is where the SDK's
    // raw terminal id, 5, can still be seen.
    EXPECT_EQ(
        host.count("ConvertVideoCallback::onSetVideoPolling]:bStart = 1,interval = 30,idOperator = 5", 0), 1);
    EXPECT_EQ(host.count("ConvertVideoCallback::onUpdateVideoWall]:idOperator = 5,cameras.size = 2", 0), 1);
    EXPECT_EQ(host.count("ConvertVideoCallback::onDefaultCameraChange]:jidMember = b@z(6)2", 0), 1);
}

TEST_F(VideoManagerTest, WithoutListenerEventsAreLoggedAndDropped) {
    emitOnEngine([](VideoMgr* mgr) { emit mgr->s_openDevRslt("cam-9", false); });
    // With nobody to call, the log line is the one visible trace that the event was handled, so
    // the test waits for that and not for a journal entry.
    ASSERT_TRUE(host.waitLog("ConvertVideoCallback::openDeviceResult]:sid = cam-9,bSuccess = 0"));
    // Installing a listener in a meeting reports the stored wall at once, an empty one too; a
    // second listener replaces the first.
    side.m_atMeeting = true;
    install(&listener);
    // Checked without a wait, because install() has already drained the platform thread. No wall
    // was set here, so the report is the bare "wall".
    EXPECT_EQ(listener.m_journal.events(), std::vector<std::string>{"wall"});
    VideoJournal second;
    install(&second);
    emitOnEngine([](VideoMgr* mgr) { emit mgr->s_updateVideoLayout(Plenova::VIDEOLAYOUTMODE(2)); });
    ASSERT_TRUE(second.m_journal.waitFor("layout 2"));
    EXPECT_FALSE(listener.m_journal.has("layout 2"));
    // The manager holds a plain pointer and `second` is a local, so it has to be taken out before
    // the test returns. Otherwise a later event would call a destroyed object.
    install(nullptr);
}

TEST_F(VideoManagerTest, FrameRateLevelsMapToFramesPerSecond) {
    // Level 1 gives 20 frames, -1 gives 8, and any other level tried falls back to the middle
    // value 12.
    const std::pair<int, int> levels[] = {{1, 20}, {-1, 8}, {0, 12}, {2, 12}, {-5, 12}};
    for (const auto& [level, fps] : levels) {
        getVideoManager().setFrameRateLevel(level);
        EXPECT_EQ(getVideoManager().getFPSType(), fps) << level;
    }
    // The pairs sit on the edges of the ranges: up to 8 is level -1, 9 to 12 is level 0, and 13
    // upwards is level 1. The three standard rates 8, 12 and 20 thus return to the level they came
    // from, while level 2 comes back as 0 by way of 12.
    const std::pair<int, int> back[] = {{0, -1}, {8, -1}, {9, 0}, {12, 0}, {13, 1}, {20, 1}};
    for (const auto& [fps, level] : back) {
        getVideoManager().setFPSType(fps);
        EXPECT_EQ(getVideoManager().getFrameRateLevel(), level) << fps;
    }
}

TEST_F(VideoManagerTest, OpenCamerasAndValidCamerasFollowTheMembersVideo) {
    Plenova::Member a;
    a.termID = 5;
    // Terminal 9 is in the SDK's member table with its video on, but the meeting side knows no
    // member id for it. It must be left out of the camera list and logged, since a camera without
    // a member id is of no use to the host.
    Plenova::Member stranger;
    stranger.termID = 9;
    MemberLocalData dataA, dataStranger;
    dataA.member = a;
    dataStranger.member = stranger;
    // The task captures the locals by reference, so it must be finished before the test goes on to
    // leave this scope.
    engine([&] {
        getMemberInstance()->addMember(dataA, 0);
        getMemberInstance()->addMember(dataStranger, 0);
        getMemberInstance()->setVideoStatus(5, 5, Plenova::VSTATUS(3));
        getMemberInstance()->setVideoStatus(9, 9, Plenova::VSTATUS(3));
    });
    // The stand-in's open cameras are the subscribed ones.
    getVideoManager().resetSubscribeVideo({{{"a@z", 1}, 0}, {{"a@z", 2}, 0}}, false);

    CVT::UserCameraIDList all;
    getVideoManager().getAllOpenedCamera(all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(camText(all[0]), "a@z:1");
    EXPECT_EQ(host.count("slot_getAllOpenedCamera]:member(9) is invalid", 2) +
                  host.count("getAllOpenedCamera]:member(9) is invalid", 2),
              1);

    // A valid camera needs all of these: a member in the SDK's table, the member's video on, and
    // the camera itself among the opened ones. Each refusal below breaks a different one.
    EXPECT_TRUE(getVideoManager().checkValidCamera({"a@z", 2}));
    EXPECT_FALSE(getVideoManager().checkValidCamera({"a@z", 3}));  // not opened
    EXPECT_FALSE(getVideoManager().checkValidCamera({"b@z", 1}));  // not in the SDK's table
    engine([] { getMemberInstance()->setVideoStatus(5, 5, Plenova::VSTATUS(2)); });
    EXPECT_FALSE(getVideoManager().checkValidCamera({"a@z", 1}));  // video closed

    // Runs after the status change to 2 above, so a@z counts as having no open video. The list
    // starts with a dummy entry to show that the early return neither clears nor extends it.
    CVT::UserCameraIDList one{{"x", 1}};
    getVideoManager().getAllOpenedCamera("a@z", one);
    EXPECT_EQ(one.size(), 1u);  // untouched
    EXPECT_EQ(host.count("member(a@z) not open video", 2), 1);
}

// The manager is a single shared object, so the values set here stay in it after the test.
// Starting the wall and setting the layout must leave the values at index 0 and 2 as
// setVideoWall() stored them.
TEST(VideoWallManagerTest, StoresItsThreeValues) {
    EXPECT_EQ(&getVideoWallManager(), &getVideoWallManager());
    getVideoWallManager().setVideoWall(4, 5, 6);
    getVideoWallManager().startVideoWall();
    getVideoWallManager().setWallLayout(1);
    EXPECT_EQ(VideoWallManager::instance().value(0), 4);
    EXPECT_EQ(VideoWallManager::instance().value(2), 6);
}
