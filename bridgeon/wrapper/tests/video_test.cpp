// Cameras and their pictures, the video wall and the video events.
#include <cstring>

#include "Harness.h"

using namespace bridgeon_test;

namespace {

std::string CamText(const Bridgeon::UsrCamID& cam) {
    return std::to_string(cam.termID) + ":" + std::to_string(cam.camID);
}

class VideoJournal : public IVideoCallback {
public:
    void onStartVideoWall(bool, short) override { m_journal.Add("wall started"); }
    void notifyOpenVideo(short id) override { m_journal.Add("open asked by " + std::to_string(id)); }
    void memberVideoData(const Bridgeon::UsrCamID& cam, unsigned long long value) override {
        m_journal.Add("data " + CamText(cam) + " " + std::to_string(value));
    }
    void onWatchVideosPaused() override { m_journal.Add("paused"); }
    void onUpdateVideoLayout(Bridgeon::VIDEOLAYOUTMODE layout) override {
        m_journal.Add("layout " + std::to_string(layout));
    }
    void onMainVideoChange(const Bridgeon::UsrCamID& cam) override { m_journal.Add("main " + CamText(cam)); }
    void onMainVideoShowModeChange(Bridgeon::MAIN_VIDEO_SHOW_MODE mode) override {
        m_journal.Add("show mode " + std::to_string(mode));
    }
    void openDeviceResult(const ZString& sid, bool ok) override {
        m_journal.Add("opened " + Std(sid) + " " + std::to_string(ok));
    }
    void onGetVideoSetting(const Bridgeon::VideoSetting& s, short termId) override {
        std::string values;
        for (int i = 0; i < s.values.size(); ++i)
            values += (i ? "," : "") + std::to_string(s.values[i]);
        m_journal.Add("setting " + std::to_string(termId) + " [" + values + "] " + std::to_string(s.i1));
    }
    void onCameraNumberChange(short) override {}
    void onDefaultCameraChange(short termId, short cameraId) override {
        m_journal.Add("default " + std::to_string(termId) + ":" + std::to_string(cameraId));
    }
    void onRefuseOpenVideo(short termId) override { m_journal.Add("refused " + std::to_string(termId)); }
    void onNeedDownVDefinition(Bridgeon::CLOSEHD_REASON) override {}
    void onAutoDownVDefinition(Bridgeon::CLOSEHD_REASON reason) override {
        m_journal.Add("down " + std::to_string(reason));
    }
    void onSetVideoPolling(bool on, int interval, short) override {
        m_journal.Add("polling " + std::to_string(on) + " " + std::to_string(interval));
    }
    void onUpdateVideoWall(const ZArray<Bridgeon::UsrCamID>& cams, short) override {
        std::string text = "wall";
        for (int i = 0; i < cams.size(); ++i)
            text += " " + CamText(cams[i]);
        m_journal.Add(text);
    }
    void onSpeedStatic(const Bridgeon::VideoStreamStatic& stat) override {
        m_journal.Add("speed " + std::to_string(stat.termID) + " " + std::to_string(stat.bytes));
    }
    void onUpdateIPCameraState(const char* url, Bridgeon::IPCamera_STATE state) override {
        m_journal.Add("ip " + std::string(url) + " " + std::to_string(state));
    }

    Journal m_journal;
};

class VideoTest : public WrapperFixture {
protected:
    void SetUp() override {
        WrapperFixture::SetUp();
        getVideoInterface().setCallback(&m_callback);
    }
    void TearDown() override {
        getVideoInterface().setCallback(nullptr);
        WrapperFixture::TearDown();
    }
    static void Subscribe(std::initializer_list<std::pair<Bridgeon::UsrCamID, int>> cams) {
        IVideo::SubscribeMap map;
        for (const auto& [cam, size] : cams)
            map.insert(cam, size);
        getVideoInterface().resetSubscribeVideo(map);
    }
    static uint32_t Pixel(const Bridgeon::RawFrame& frame, int x, int y) {
        uint32_t pixel;
        std::memcpy(&pixel, frame.data + y * frame.stride + x * 4, 4);
        return pixel;
    }

    VideoJournal m_callback;
};

}  // namespace

TEST_F(VideoTest, SubscribedCamerasYieldTestPatternFramesThatOutliveLaterFetches) {
    // 4: the size the meeting window asks for its tiles
    Subscribe({{{5, 1}, 3}, {{6, 2}, 0}, {{7, 1}, 4}});
    EXPECT_EQ(PlenovaControl::instance().findCall("VideoMgr::batSubVideo"),
              "VideoMgr::batSubVideo(5:1=3;6:2=0;7:1=4)");
    EXPECT_TRUE(m_logger.Mentions("resetSubscribeVideo]:size = 3"));
    EXPECT_TRUE(m_logger.Mentions("resetSubscribeVideo]:{5,1} - 3,2"));

    Bridgeon::RawFrame first;
    ASSERT_TRUE(getVideoInterface().GetVideoImg({5, 1}, first));
    EXPECT_EQ(first.bitsPerPixel, 32);
    EXPECT_EQ(first.width, 1920);
    EXPECT_EQ(first.height, 1080);
    EXPECT_EQ(first.stride, 1920 * 4);
    ASSERT_EQ(first.size, 1920 * 1080 * 4);
    const uint32_t firstLeft = Pixel(first, 0, 0);
    EXPECT_EQ(firstLeft, 0xffffffffu);  // the white bar
    EXPECT_EQ(Pixel(first, 1919, 1079), 0xff000000u);

    // Later fetches, of this camera and another, leave the first frame's bytes alone.
    Bridgeon::RawFrame second, small;
    ASSERT_TRUE(getVideoInterface().GetVideoImg({5, 1}, second));
    ASSERT_TRUE(getVideoInterface().GetVideoImg({6, 2}, small));
    EXPECT_EQ(small.width, 320);
    Bridgeon::RawFrame tile;
    ASSERT_TRUE(getVideoInterface().GetVideoImg({7, 1}, tile));
    EXPECT_EQ(tile.width, 320);
    EXPECT_NE(Pixel(second, 0, 0), firstLeft);
    EXPECT_EQ(Pixel(first, 0, 0), firstLeft);
    EXPECT_EQ(first.size, 1920 * 1080 * 4);

    // A copy keeps the bytes after the original is gone.
    Bridgeon::RawFrame kept = second;
    const uint32_t secondLeft = Pixel(second, 0, 0);
    second = Bridgeon::RawFrame();
    EXPECT_EQ(Pixel(kept, 0, 0), secondLeft);

    // No picture: false, the record untouched.
    Bridgeon::RawFrame none;
    none.width = 77;
    EXPECT_FALSE(getVideoInterface().GetVideoImg({9, 1}, none));
    EXPECT_EQ(none.width, 77);
    EXPECT_EQ(none.data, nullptr);
}

TEST_F(VideoTest, TheOwnCameraOpensAndSendsPicturesAndTheResultEvent) {
    Engine([] { getMemberInstance()->setMyself(Plenova::Contact(), 3); });
    getVideoInterface().setCurrentDevSID(ZString("cam-1"));
    EXPECT_EQ(Std(getVideoInterface().getCurrentDevSID()), "cam-1");
    EXPECT_TRUE(m_logger.Mentions("slot_setCurrentDevSID]:sid = cam-1"));
    EXPECT_TRUE(m_logger.Mentions("slot_getCurrentDevSID]:sid = cam-1"));
    ASSERT_TRUE(getVideoInterface().OpenLocVideo());
    ASSERT_TRUE(m_callback.m_journal.WaitFor("opened cam-1 1"));
    Bridgeon::RawFrame frame;
    ASSERT_TRUE(getVideoInterface().GetVideoImg({3, 1}, frame));
    EXPECT_EQ(frame.width, 640);
    getVideoInterface().CloseLocVideo();
    EXPECT_FALSE(getVideoInterface().GetVideoImg({3, 1}, frame));

    ZArray<ZString> ids = getVideoInterface().getDevSIds();
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(Std(getVideoInterface().getDevNameBySId(ids[1])), "Camera 1");
    // Camera ids count from 1; 0 names no camera.
    EXPECT_EQ(getVideoInterface().getCameraIDBySID(ZString("cam-1")), 2);
    EXPECT_EQ(Std(getVideoInterface().getSIDByCameraID(1)), "cam-0");
    EXPECT_EQ(Std(getVideoInterface().getSIDByCameraID(0)), "");
}

TEST_F(VideoTest, WallLayoutMainVideoAndPollingEventsArrive) {
    ZArray<Bridgeon::UsrCamID> wall;
    wall.push_back({5, 1});
    wall.push_back({6, 2});
    wall.push_back({4, 1});
    getVideoInterface().startVideoWall(true);
    getVideoInterface().updateVideoWall(wall);
    getVideoInterface().setVideoLayout(3);
    getVideoInterface().setMainVideo(1, 6);
    getVideoInterface().setMainVideoShowMode(1);
    getVideoInterface().setVideoPolling(true, 30);
    ASSERT_TRUE(m_callback.m_journal.WaitFor("polling 1 30"));
    EXPECT_EQ(m_callback.m_journal.Events(),
              (std::vector<std::string>{"wall 5:1 6:2 4:1", "layout 3", "main 6:1", "show mode 1",
                                        "polling 1 30"}));
    for (QThread* thread : m_callback.m_journal.Threads())
        EXPECT_EQ(thread, m_sdk);
    EXPECT_TRUE(m_logger.Mentions("slot_updateVideoWall]:3"));
    EXPECT_TRUE(m_logger.Mentions("slot_setMainVideo]:mode = 1,6"));
    EXPECT_TRUE(getVideoInterface().isVideoWallStart());
    EXPECT_EQ(getVideoInterface().getVCurLayout(), 3);
    EXPECT_EQ(getVideoInterface().getMainVideoTermID(), 6);
    Bridgeon::UsrCamID main;
    getVideoInterface().getMainVideoCam(main);
    EXPECT_EQ(CamText(main), "6:1");
    EXPECT_EQ(getVideoInterface().getCameraShowNo({4, 1}), 2);
}

TEST_F(VideoTest, EventsAreCheckedConvertedAndLoggedAsTheyCome) {
    VideoMgr* mgr = getVideoMgrInstance();
    Engine([mgr] {
        emit mgr->s_memberVideoData({0, 2}, 1);
        emit mgr->s_memberVideoData({5, 0}, 2);
        emit mgr->s_memberVideoData({5, 1}, 1ull << 40);
        emit mgr->s_speedStatic({5, 1, 12.5f, 4096, 0});
        emit mgr->s_autoDownVDefinition(VideoMgr::CLOSEHD_BANDWIDTH);
        emit mgr->s_updateIPCameraState(QString::fromUtf8("rtsp://摄像头/1"), VideoMgr::IPCAM_FAILED);
    });
    getVideoInterface().getVideoSetting(5);
    ASSERT_TRUE(m_callback.m_journal.WaitFor("setting 5 [320,240,15] 15"));
    EXPECT_EQ(m_callback.m_journal.Events()[0], "data 5:1 1099511627776");
    EXPECT_EQ(m_callback.m_journal.Events()[1], "speed 5 4096");
    EXPECT_EQ(m_callback.m_journal.Events()[2], "down 1");
    EXPECT_EQ(m_callback.m_journal.Events()[3], "ip rtsp://摄像头/1 2");
    EXPECT_TRUE(m_logger.Mentions("2 Wrapper [VideoInterfaceImpl.cpp:"));
    EXPECT_TRUE(m_logger.Mentions("slot_memberVideoData]:camera(0,2) is invalid"));
    EXPECT_TRUE(m_logger.Mentions("slot_memberVideoData]:camera(5,0) is invalid"));

    // The wall-start event is never passed on; with no callback the logging slots still log.
    getVideoInterface().setCallback(nullptr);
    Engine([mgr] {
        emit mgr->s_startVideoWall(true, 5);
        emit mgr->s_userDefCamChanged(5, 2);
        emit mgr->s_notifyOpenVideo(7);
    });
    EXPECT_TRUE(m_logger.Mentions("slot_userDefCamChanged]:idTerminal = 5,idCamera = 2"));
    EXPECT_TRUE(m_logger.Mentions("slot_notifyOpenVideo]:idOperater = 7"));
    EXPECT_EQ(m_callback.m_journal.Events().size(), 5u);
}

TEST_F(VideoTest, StubsAnswerFixedValuesAndPassThroughsReachTheEngine) {
    PlenovaControl::instance().reset();
    ZArray<ZString> ids;
    ids.push_back(ZString("cam-0"));
    getVideoInterface().setMultiCamera(true, ids);
    EXPECT_EQ(getVideoInterface().getExOpenedDevSIds().size(), 0);
    EXPECT_FALSE(getVideoInterface().lockVideoSize(2));
    EXPECT_EQ(getVideoInterface().getLockVideoSize(), 0);
    EXPECT_EQ(getVideoInterface().getVideoCountByLayout(3), 0);
    EXPECT_EQ(PlenovaControl::instance().callTexts(),
              (QStringList{"VideoMgr::setMultiCamera(1)", "VideoMgr::getVideoCountByLayout(3)"}));

    ZArray<Bridgeon::CameraInfo> infos;
    infos.push_back(Bridgeon::CameraInfo());
    getVideoInterface().getCameraInfos(5, infos);
    ASSERT_EQ(infos.size(), 2);
    EXPECT_EQ(infos[1].cameraId, 2);
    EXPECT_EQ(Std(infos[1].name), "Camera 1");

    Bridgeon::VideoSetting setting;
    setting.b1 = 1;
    setting.values.push_back(-3);
    setting.values.push_back(640);
    setting.i2 = 9;
    getVideoInterface().setCamera(5, setting);
    EXPECT_EQ(PlenovaControl::instance().findCall("VideoMgr::setCamera(5,"),
              "VideoMgr::setCamera(5,1,[-3;640],0,0,0,9)");

    // Device ids go to the engine as UTF-8 text.
    getVideoInterface().getDevNameBySId(ZString("摄像头"));
    EXPECT_EQ(PlenovaControl::instance().findCall("VideoMgr::getDevNameBySId"),
              QString::fromUtf8("VideoMgr::getDevNameBySId(摄像头)"));

    EXPECT_EQ(getVideoInterface().addIPCamera(ZString("rtsp://10.0.0.9/1")), 0);
    getVideoInterface().tryConnectIPCamera(ZString("rtsp://10.0.0.9/1"));
    ASSERT_TRUE(m_callback.m_journal.WaitFor("ip rtsp://10.0.0.9/1 1"));
    EXPECT_TRUE(getVideoInterface().isIPCamera(ZString("rtsp://10.0.0.9/1")));
    EXPECT_EQ(Std(getVideoInterface().getAllIPCamera()), "rtsp://10.0.0.9/1");

    // On the SDK thread (inside a callback, say) the call goes straight to the engine.
    int fps = 0;
    Engine([&] { fps = getVideoInterface().getFPSType(); });
    EXPECT_EQ(fps, 15);
    EXPECT_EQ(PlenovaControl::instance().calls().last().thread, m_sdk);
}

TEST_F(VideoTest, AFrameOutlivesTheEngineAndLaterFetchesAreRefused) {
    Subscribe({{{5, 1}, 1}});
    Bridgeon::RawFrame frame;
    ASSERT_TRUE(getVideoInterface().GetVideoImg({5, 1}, frame));
    const uint32_t left = Pixel(frame, 0, 0);
    getPlenovaInterface().uninit();
    EXPECT_EQ(Pixel(frame, 0, 0), left);
    EXPECT_EQ(Pixel(frame, 639, 359), 0xff000000u);
    Bridgeon::RawFrame later;
    EXPECT_FALSE(getVideoInterface().GetVideoImg({5, 1}, later));
    EXPECT_EQ(later.data, nullptr);
    EXPECT_TRUE(m_logger.Mentions("VideoInterfaceImpl::GetVideoImg]:the SDK thread is not running"));
}
