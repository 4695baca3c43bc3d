// What the live layout hands the stand-in: the broadcast layout records (owned, journalled), the
// output resolution, named overlay pictures, the local screen share with its captures, the
// viewers' broadcast pictures, and local camera ids that never name "no camera".
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "testing/EventLoop.h"

namespace {

// These tests drive the engine through its shared manager instances and check two outputs: the
// text of the calls journalled in PlenovaControl, and the state or signals the managers give back.
// Calls such as the layout hand-over and the share's start are checked at once. Captures, media
// frames and picture notices are awaited with PumpUntil, so their signal spies are built before
// the call that triggers them. The managers are reached through global getters, so tests that
// change a lasting setting put it back before they end. The fixture makes member 3 the local
// member, which the media test relies on when it expects frames from 3.
class LiveLayoutEngineTest : public ::testing::Test {
protected:
    // The engine runs on the test's thread: its events arrive while the test pumps.
    void SetUp() override {
        getPlenova()->init(Plenova::SDKInitDat(), nullptr);
        // Comes after init, so that the journal a test searches holds none of the calls made while
        // starting up.
        PlenovaControl::instance().reset();
        Plenova::Contact self;
        self.id = 3;
        getMemberInstance()->setMyself(self, 3);
    }
    void TearDown() override {
        VScreenShare* share = getScreenShareInstance();
        // Still true when a failed ASSERT left a test before its own stopShare. The share is
        // stopped while the engine is up, and events already posted are delivered before uninit.
        if (share->isSharing())
            share->stopShare();
        QCoreApplication::processEvents();
        getPlenova()->uninit();
        PlenovaControl::instance().reset();
    }
};

// Counts its destructions, so that the test sees the engine free every record.
class CountedPicRecord : public CBroadCast::BTPicItem {
public:
    explicit CountedPicRecord(int* freed) : m_freed(freed) {}
    ~CountedPicRecord() override { ++*m_freed; }

private:
    int* m_freed;
};

TEST_F(LiveLayoutEngineTest, LayoutRecordsAreJournalledAndFreed) {
    CBroadCast* broadcast = getBroadCastInstance();
    // The count is compared with its value at the start, so the test needs no assumption about
    // layouts set earlier.
    const int before = broadcast->layoutCount();
    int freed = 0;
    CBroadCast::BroadCastLayout layout;
    auto video = std::make_unique<CBroadCast::BTVideoItem>();
    video->cam = {5, 1};
    video->pos = {10, 20};
    video->size = {640, 360};
    layout.push_back(std::move(video));
    auto screen = std::make_unique<CBroadCast::BTScreenItem>();
    screen->size = {1920, 1080};
    layout.push_back(std::move(screen));
    auto media = std::make_unique<CBroadCast::BTMediaItem>();
    media->pos = {1, 2};
    media->size = {3, 4};
    layout.push_back(std::move(media));
    auto pic = std::make_unique<CountedPicRecord>(&freed);
    pic->name = "live_view_bk";
    pic->size = {1920, 1080};
    layout.push_back(std::move(pic));
    // The test never sets type; each record class brings its own. The codes follow the order of
    // the pushes, video, screen, media, picture, so media's 3 stands before the picture's 2.
    const int codes[] = {0, 1, 3, 2};
    for (size_t i = 0; i < layout.size(); ++i)
        EXPECT_EQ(layout[i]->type, codes[i]);
    broadcast->setBroadCastLayout(std::move(layout));
    // No events are pumped between the call and this check, so the records must be freed before
    // setBroadCastLayout returns. Code that sets a layout can't keep pointers into it.
    EXPECT_EQ(freed, 1);
    // One entry per record, in list order and joined by semicolons: kind, then the camera pair or
    // the picture name, then position and size. The screen and picture records never had a
    // position set, so they show 0,0.
    const QString text =
        "video 5:1 10,20 640x360;screen 0,0 1920x1080;media 1,2 3x4;pic live_view_bk 0,0 1920x1080";
    EXPECT_EQ(broadcast->lastLayout(), text);
    EXPECT_EQ(broadcast->layoutCount(), before + 1);
    EXPECT_EQ(PlenovaControl::instance().findCall("CBroadCast::setBroadCastLayout("),
              "CBroadCast::setBroadCastLayout(" + text + ")");
}

TEST_F(LiveLayoutEngineTest, ResolutionFollowsTheLiveDefinition) {
    CBroadCast* broadcast = getBroadCastInstance();
    const int kept = broadcast->getLiveDefinition();
    // Codes 13 and 14 share one size, so a size can't be mapped back to its code. The unknown code
    // 99 gives 0x0, which differs from a default QSize of -1x-1.
    const std::pair<int, QSize> cases[] = {{8, {640, 360}},    {10, {854, 480}},   {12, {1280, 720}},
                                           {13, {1920, 1080}}, {14, {1920, 1080}}, {99, {0, 0}}};
    for (const auto& [code, size] : cases)
        EXPECT_EQ(broadcast->getResolutionSize(code), size) << code;
    broadcast->setLiveDefinition(12);
    EXPECT_EQ(broadcast->getResolution(), 12);
    broadcast->setLiveDefinition(kept);
}

TEST_F(LiveLayoutEngineTest, OverlayPicturesAreFiledByName) {
    OverlayResource* overlays = getOverlayResource();
    OverlayResource::ResourceInfo info;
    info.name = "txt_item_7";
    info.width = 2;
    info.height = 3;
    info.format = 30;
    // 2 x 3 pixels at 4 bytes each make 24 bytes, the length that the journal text shows in place
    // of the data.
    info.data = QByteArray(24, '\x7f');
    overlays->setResource(info.name, info);
    OverlayResource::Resource kept;
    ASSERT_TRUE(overlays->findResource("txt_item_7", kept));
    EXPECT_EQ(kept.size, QSize(2, 3));
    // The format given in ResourceInfo comes back as the value of the kept Resource.
    EXPECT_EQ(kept.value, 30);
    EXPECT_EQ(kept.data, info.data);
    EXPECT_TRUE(overlays->resourceNames().contains("txt_item_7"));
    EXPECT_EQ(PlenovaControl::instance().findCall("OverlayResource::addResource("),
              "OverlayResource::addResource(txt_item_7,2x3,30,24 bytes)");
    overlays->removeResource("txt_item_7");
    EXPECT_FALSE(overlays->findResource("txt_item_7", kept));
    overlays->removeResource("txt_item_7");  // gone already: nothing happens
    EXPECT_EQ(PlenovaControl::instance().findCall("OverlayResource::removeResource("),
              "OverlayResource::removeResource(txt_item_7)");
}

TEST_F(LiveLayoutEngineTest, ScreenShareStartsStopsAndHandsOutCaptures) {
    VScreenShare* share = getScreenShareInstance();
    QByteArray bytes;
    QSize size;
    EXPECT_FALSE(share->isSharing());
    // Before the first capture the call reports false, so callers must check the result before
    // using the bytes.
    EXPECT_FALSE(share->getCatchedImg(bytes, size));
    QSignalSpy captures(share, &VScreenShare::s_notifyCatchedImg);
    share->startShare();
    EXPECT_TRUE(share->isSharing());
    EXPECT_FALSE(share->isSharePaused());
    // startShare switches isSharing at once, but the first picture arrives only while events are
    // pumped.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return captures.size() == 1; }));
    ASSERT_TRUE(share->getCatchedImg(bytes, size));
    EXPECT_EQ(size, QSize(1280, 720));
    // Four bytes per pixel without row padding: 1280 * 720 * 4 = 3,686,400.
    EXPECT_EQ(bytes.size(), 1280 * 720 * 4);
    share->pause();
    EXPECT_TRUE(share->isSharePaused());
    share->resume();
    share->stopShare();
    EXPECT_FALSE(share->isSharing());
    EXPECT_FALSE(PlenovaControl::instance().findCall("VScreenShare::Start(").isEmpty());
    EXPECT_FALSE(PlenovaControl::instance().findCall("VScreenShare::Stop(").isEmpty());
}

TEST_F(LiveLayoutEngineTest, TheSharingConfigurationKeepsWhatTheWindowDoesNotTouch) {
    VScreenShare* share = getScreenShareInstance();
    Plenova::ScreenShareCfg cfg;
    // The configuration is read, changed in part and written back whole. That is how first, which
    // is not touched here, keeps its -1 through the round trip.
    share->getScreenShareCfg(cfg);
    EXPECT_EQ(cfg.first, -1);
    EXPECT_EQ(cfg.last, 8);
    EXPECT_TRUE(cfg.areas.isEmpty());
    cfg.areas = {QRect(640, 360, 640, 360)};
    cfg.windows = {0x3a00007u};
    // Given with the larger id first; the journal prints them in ascending decimal order, 33554434
    // (0x2000002) before 67108865 (0x4000001).
    cfg.processWindows = {0x4000001u, 0x2000002u};
    cfg.last = 12;
    share->setScreenShareCfg(cfg);
    EXPECT_EQ(PlenovaControl::instance().findCall("VScreenShare::setScreenShareCfg("),
              "VScreenShare::setScreenShareCfg(-1,[640,360 640x360],{60817415},{33554434;67108865},12)");
    Plenova::ScreenShareCfg back;
    share->getScreenShareCfg(back);
    EXPECT_EQ(back.areas, cfg.areas);
    EXPECT_EQ(back.windows, cfg.windows);
    EXPECT_EQ(back.processWindows, cfg.processWindows);
    EXPECT_EQ(back.first, -1);
    EXPECT_EQ(back.last, 12);
    // The capture configuration sees the same areas.
    VScreenShare::SSCFG capture;
    share->getConfig(capture);
    EXPECT_EQ(capture.rects, cfg.areas);
    // Leaves the shared instance with a default configuration, which the first checks of this test
    // expect to find.
    share->setScreenShareCfg(Plenova::ScreenShareCfg());
}

TEST_F(LiveLayoutEngineTest, TheBroadcastKnowsHowLongItHasBeenLive) {
    CBroadCast* broadcast = getBroadCastInstance();
    EXPECT_EQ(broadcast->getLiveElapsed(), 0);
    // Giving an elapsed time also puts the broadcast live without a call to start. 65 * 60000 is
    // 3,900,000; the clock runs on from there, so the checks allow a span of 60,000 instead of one
    // exact value.
    broadcast->setLiveElapsed(65 * 60000);
    EXPECT_TRUE(broadcast->isBroadcasting());
    const int elapsed = broadcast->getLiveElapsed();
    EXPECT_GE(elapsed, 65 * 60000);
    EXPECT_LT(elapsed, 65 * 60000 + 60000);
    // A second start of a running broadcast does not restart its clock.
    broadcast->start(QVariant());
    // A restarted clock would read close to 0 here, far below 3,900,000.
    EXPECT_GE(broadcast->getLiveElapsed(), 65 * 60000);
    broadcast->stop(QVariant());
    EXPECT_EQ(broadcast->getLiveElapsed(), 0);
    broadcast->genPlaybackVideo(QVariant());
    EXPECT_EQ(PlenovaControl::instance().findCall("CBroadCast::genPlaybackVideo("),
              "CBroadCast::genPlaybackVideo()");
    QCoreApplication::processEvents();
}

// A file plays its colour bars: frames announced ten times a second and the position running on
// (before, unlinked, no frame was announced and the position stayed at 0), until it finishes.
TEST_F(LiveLayoutEngineTest, APlayingFileSendsFramesAndRunsToItsEnd) {
    MediaMgr* media = getMediaMgrInstance();
    QSignalSpy opened(media, &MediaMgr::s_mediaOpened);
    QSignalSpy frames(media, &MediaMgr::s_memberMediaData);
    QSignalSpy stopped(media, &MediaMgr::s_mediaStop);
    // The demo script's own path serves as the media file, so the test needs no real video.
    media->startPlay(QString::fromLocal8Bit(PLENOVA_DEMO_SCRIPT), 0, 0, 0);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return frames.size() >= 3; }));
    EXPECT_EQ(frames.at(0).at(0).value<short>(), 3);
    ASSERT_EQ(opened.size(), 1);
    const int duration = opened.at(0).at(0).toInt();
    // At ten frames a second the frames lie 100 apart, so by the third one the position has
    // reached at least 200.
    EXPECT_GE(media->getMediaInfo().position, 200);
    Plenova::MediaFrame frame;
    ASSERT_TRUE(media->getMediaFrame(3, frame));
    EXPECT_EQ(frame.data.size(), frame.width * frame.height * 4);

    // Near its end, the file finishes.
    media->setPlayPosition(duration - 150);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return stopped.size() == 1; }));
    EXPECT_EQ(stopped.at(0).at(1).value<MediaMgr::STOP_REASON>(), MediaMgr::STOP_FINISHED);
    EXPECT_EQ(media->getMediaInfo().state, 2);
}

TEST_F(LiveLayoutEngineTest, ViewersBroadcastPictures) {
    CBroadCast* broadcast = getBroadCastInstance();
    Plenova::LiveData data;
    EXPECT_FALSE(broadcast->getLiveData(4, data));
    QSignalSpy notices(broadcast, &CBroadCast::s_broadCastData);
    // 2 x 2 pixels at 4 bytes make the 16 bytes. The notice is used only to learn the member's id;
    // the picture itself is then fetched with getLiveData.
    broadcast->setLiveData(4, {QByteArray(16, 'x'), QSize(2, 2)});
    ASSERT_TRUE(vt::test::PumpUntil([&] { return notices.size() == 1; }));
    EXPECT_EQ(notices.at(0).at(0).value<short>(), 4);
    ASSERT_TRUE(broadcast->getLiveData(4, data));
    EXPECT_EQ(data.size, QSize(2, 2));
    EXPECT_EQ(data.data.size(), 16);
}

TEST_F(LiveLayoutEngineTest, LocalCameraIdsCountFromOne) {
    VideoMgr* video = getVideoMgrInstance();
    const QStringList sids = video->getDevSIds();
    ASSERT_EQ(sids.size(), 2);
    for (int i = 0; i < sids.size(); ++i) {
        const short id = video->getCameraIDBySID(sids[i]);
        // The id is the place in the device list plus one: the first camera is 1 and the second is
        // 2, which leaves 0 free as the answer for an unknown name.
        EXPECT_EQ(id, i + 1) << sids[i].toStdString();
        EXPECT_EQ(video->getSIDByCameraID(id), sids[i]);
    }
    EXPECT_EQ(video->getCameraIDBySID("no such camera"), 0);
    EXPECT_EQ(video->getSIDByCameraID(0), QString());
    // With two cameras, 3 is the first id past the end. It gives an empty string, as 0 does.
    EXPECT_EQ(video->getSIDByCameraID(3), QString());
}

}  // namespace
