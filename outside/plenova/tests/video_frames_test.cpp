// The frames the stand-in hands the meeting panels: copied records with definition, show number
// and stamp, announced at a scripted rate for the subscribed cameras and the own open camera.
#include <gtest/gtest.h>

#include <QFile>

#include "plenova/MeetingScript.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "testing/EventLoop.h"

namespace {

// There is no engine thread here. The managers are used on the test's own thread, so announcements
// are received by pumping that thread's events.
class VideoFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlenovaControl::instance().reset();
        Plenova::Contact self;
        // The local member is 3, which is why the own camera is announced as "3.2" in the rate
        // case.
        self.id = 3;
        getMemberInstance()->setMyself(self, 3);
    }
    void TearDown() override {
        VideoMgr* video = getVideoMgrInstance();
        // The rate goes to 0 first, so no more frames are announced while the subscriptions, the
        // wall and the own camera are taken away. The manager is shared, and what is left on would
        // carry over to the next case.
        video->setFrameRate(0);
        video->batSubVideo({});
        video->updateVideoWall({});
        video->CloseLocVideo();
        PlenovaControl::instance().reset();
    }
};

TEST_F(VideoFramesTest, RecordsAreCopiesWithDefinitionShowNumberAndStamp) {
    VideoMgr* video = getVideoMgrInstance();
    video->batSubVideo({{{5, 1}, Plenova::SHOW_SMALL},
                        {{6, 2}, Plenova::SHOW_BIG},
                        {{7, 1}, Plenova::SHOW_FULL},
                        {{8, 1}, Plenova::SHOW_MIDDLE},
                        {{10, 1}, Plenova::VIDEO_SHOW_SIZE(4)}});  // a client's camera tile
    // The place in this list becomes the show number: {9, 1} takes 0 and {6, 2} takes 1. Cameras
    // that are not on the wall report -1.
    video->updateVideoWall({{9, 1}, {6, 2}});
    EXPECT_EQ(video->subSize({10, 1}), 4);
    // The subscribed size decides the width: small 320, middle 640, big 1280, full 1920, and the
    // unnamed size 4 gives 320 as well. The definition is 0 up to 640, 1 at 1280 and 2 at 1920.
    const struct {
        Plenova::UsrCamID cam;
        int width;
        int definition;
        int showNo;
    } cases[] = {{{5, 1}, 320, 0, -1},
                 {{6, 2}, 1280, 1, 1},
                 {{7, 1}, 1920, 2, -1},
                 {{8, 1}, 640, 0, -1},
                 {{10, 1}, 320, 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        Plenova::VideoImg img;
        ASSERT_TRUE(video->getVideoImg(&c.cam, img));
        EXPECT_EQ(img.width, c.width);
        EXPECT_EQ(img.height, c.width * 9 / 16);
        // Four bytes a pixel at 16:9, so a width of 320 gives 180 rows and 230400 bytes.
        EXPECT_EQ(img.data.size(), img.width * img.height * 4);
        EXPECT_EQ(img.definition, c.definition);
        EXPECT_EQ(img.showNo, c.showNo);
        // No frame rate has been set, so nothing was announced and the stamp is still 0.
        EXPECT_EQ(img.stamp, 0u);
        // Its own bytes: not shared with the engine's picture of that size.
        RawFrame raw;
        ASSERT_TRUE(video->GetVideoImg(c.cam, raw));
        // QByteArray shares its bytes between copies until one is written to. A plain assignment
        // would pass the size check above but fail here.
        EXPECT_TRUE(img.data.isDetached());
        EXPECT_NE(img.data.constData(), raw.data.constData());
    }

    // No picture, a null camera, or a scripted failure: false and the record untouched.
    Plenova::VideoImg untouched;
    // A marker value: if a failing call wrote to the record, the 77 would be gone at the end.
    untouched.width = 77;
    const Plenova::UsrCamID unknown{4, 1};
    const Plenova::UsrCamID known{5, 1};
    EXPECT_FALSE(video->getVideoImg(&unknown, untouched));
    EXPECT_FALSE(video->getVideoImg(nullptr, untouched));
    // This camera delivered a picture above, so the failure can come only from the scripted
    // answer.
    PlenovaControl::instance().setAnswer("VideoMgr::getVideoImg", false);
    EXPECT_FALSE(video->getVideoImg(&known, untouched));
    EXPECT_EQ(untouched.width, 77);
    EXPECT_TRUE(untouched.data.isEmpty());
}

TEST_F(VideoFramesTest, ARateAnnouncesFramesOfSubscribedAndOwnCamerasWithRisingStamps) {
    VideoMgr* video = getVideoMgrInstance();
    video->batSubVideo({{{5, 1}, Plenova::SHOW_SMALL}});
    video->setCurrentDevSID("cam-1");
    ASSERT_TRUE(video->OpenLocVideo());
    QList<QPair<QString, quint64>> notices;
    QObject receiver;
    QObject::connect(video, &VideoMgr::s_memberVideoData, &receiver,
                     [&](Plenova::UsrCamID cam, quint64 stamp) {
                         notices << qMakePair(QStringLiteral("%1.%2").arg(cam.termID).arg(cam.camID), stamp);
                     });
    video->setFrameRate(50);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return notices.size() >= 4; }));
    // Stopped before anything is compared, so the list and the stamps no longer move during the
    // checks.
    video->setFrameRate(0);
    EXPECT_EQ(notices[0].first, "5.1");
    EXPECT_EQ(notices[1].first, "3.2");  // the own camera "cam-1" (id 2), open
    // Stamps rise strictly over the whole list and not just per camera, so no two notices share
    // one.
    for (int i = 1; i < notices.size(); ++i)
        EXPECT_GT(notices[i].second, notices[i - 1].second);
    // A fetched record carries the stamp of its camera's last announcement.
    const Plenova::UsrCamID cam{5, 1};
    Plenova::VideoImg img;
    ASSERT_TRUE(video->getVideoImg(&cam, img));
    quint64 last = 0;
    // Keeps the latest stamp seen for "5.1" and passes over those of the own camera, whose later
    // notices would give a different number.
    for (const auto& [name, stamp] : notices)
        last = name == "5.1" ? stamp : last;
    EXPECT_EQ(img.stamp, last);
    const int count = notices.size();
    // Runs whatever is still queued, so a notice left over after the rate went to 0 would show up
    // in the count.
    vt::test::PumpFor(std::chrono::milliseconds(0));
    EXPECT_EQ(notices.size(), count);  // stopped
}

TEST(PlenovaScriptFrames, TheFramesLineSetsTheRate) {
    PlenovaMeetingScript script;
    QString error;
    ASSERT_TRUE(PlenovaMeetingScript::parse("meeting 5 S\nself 1 - A\nframes 12\n", &script, &error));
    EXPECT_EQ(script.frameRate, 12);
    // Covers both ends of the range with 0 and 61, then a word, no number, two numbers and a
    // second frames line. All get the same message.
    for (const char* text :
         {"meeting 5 S\nself 1 - A\nframes 0\n", "meeting 5 S\nself 1 - A\nframes 61\n",
          "meeting 5 S\nself 1 - A\nframes x\n", "meeting 5 S\nself 1 - A\nframes\n",
          "meeting 5 S\nself 1 - A\nframes 5 6\n", "meeting 5 S\nframes 5\nself 1 - A\nframes 5\n"}) {
        EXPECT_FALSE(PlenovaMeetingScript::parse(text, &script, &error)) << text;
        // Only the end is compared, because the faulty line is the third in the first five texts
        // and the fourth in the last.
        EXPECT_TRUE(error.endsWith("one frames line with 1 to 60 frames a second")) << text;
    }
    // QStringLiteral accepts only a literal, so the build has to define this macro as a quoted
    // path.
    QFile demo(QStringLiteral(PLENOVA_DEMO_SCRIPT));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    ASSERT_TRUE(PlenovaMeetingScript::parse(demo.readAll(), &script, &error)) << error.toStdString();
    EXPECT_EQ(script.frameRate, 10);
}

}  // namespace
