// The control interface tests script the engine through.
#include <gtest/gtest.h>

#include <QThread>

#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "testing/Wait.h"

TEST(PlenovaControlTest, RecordsCallsScriptsAnswersAndRunsOnTheEngineThread) {
    PlenovaControl& control = PlenovaControl::instance();
    EXPECT_FALSE(control.runOnEngineThread([] {}));

    QThread engine;
    engine.start();
    QObject anchor;
    anchor.moveToThread(&engine);
    PLENOVA_ERR_DEF result = PLENOVA_ERR_UNKNOWN;
    // init makes the calling thread the engine's thread.
    QMetaObject::invokeMethod(
        &anchor, [&] { result = getPlenova()->init(Plenova::SDKInitDat(), nullptr); },
        Qt::BlockingQueuedConnection);
    ASSERT_EQ(result, PLENOVA_OK);
    EXPECT_EQ(control.engineThread(), &engine);

    control.setAnswer("CLoginMgr::getNetType", 3);
    QThread* ranOn = nullptr;
    int netType = 0;
    ASSERT_TRUE(control.runOnEngineThread([&] {
        ranOn = QThread::currentThread();
        netType = getLoginMgrInstance()->getNetType();
    }));
    EXPECT_EQ(ranOn, &engine);
    EXPECT_EQ(netType, 3);
    // Entry 0 is the init call and entry 1 is getNetType. Scripting an answer and running a
    // function are not recorded themselves.
    ASSERT_EQ(control.calls().size(), 2);
    EXPECT_EQ(control.calls()[1].text, "CLoginMgr::getNetType()");
    EXPECT_EQ(control.calls()[1].thread, &engine);
    // An empty QVariant withdraws the answer, and the call falls back to its default of 0.
    control.setAnswer("CLoginMgr::getNetType", QVariant());
    EXPECT_EQ(getLoginMgrInstance()->getNetType(), 0);

    // The scripted number comes back as the matching error code: 4 is PLENOVA_ERR_NETWORK.
    control.setAnswer("PlenovaEngine::init", 4);
    EXPECT_EQ(getPlenova()->init(Plenova::SDKInitDat(), nullptr), PLENOVA_ERR_NETWORK);
    QMetaObject::invokeMethod(
        &anchor, [] { getPlenova()->uninit(); }, Qt::BlockingQueuedConnection);
    EXPECT_FALSE(control.runOnEngineThread([] {}));
    control.reset();
    EXPECT_TRUE(control.calls().isEmpty());
    engine.quit();
    engine.wait();
}

TEST(PlenovaControlTest, TestPatternFramesAreBarsThatMoveWithTheSequence) {
    const QImage a = PlenovaControl::testPatternFrame(80, 4, 0);
    const QImage b = PlenovaControl::testPatternFrame(80, 4, 1);
    EXPECT_EQ(a.format(), QImage::Format_RGB32);
    EXPECT_EQ(a.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(a.pixel(79, 3), qRgb(0, 0, 0));
    // One step of the sequence shifts the picture left by 10 of its 80 pixels.
    EXPECT_EQ(b.pixel(0, 0), a.pixel(10, 0));
    EXPECT_NE(a, b);
}

TEST(PlenovaControlTest, MediaServerForwardingIsScripted) {
    PlenovaControl& control = PlenovaControl::instance();
    control.reset();
    EXPECT_FALSE(IsMSCForwarding());
    control.setAnswer("IsMSCForwarding", true);
    EXPECT_TRUE(IsMSCForwarding());
    // Calls are recorded whether or not an answer is scripted.
    EXPECT_EQ(control.callTexts(), QStringList({"IsMSCForwarding()", "IsMSCForwarding()"}));
    control.reset();
}

TEST(PlenovaControlTest, MediaPlayStateAndVolume) {
    PlenovaControl& control = PlenovaControl::instance();
    control.reset();
    MediaMgr* media = getMediaMgrInstance();
    // The states seen here are 2 for nothing playing, 0 for playing and 1 for paused.
    EXPECT_EQ(media->getMediaInfo().state, 2);
    media->startPlay(QString::fromLocal8Bit(PLENOVA_DEMO_SCRIPT), 0, 0, 0);
    EXPECT_EQ(media->getMediaInfo().state, 0);
    media->pausePlay(true);
    EXPECT_EQ(media->getMediaInfo().state, 1);
    media->pausePlay(false);
    EXPECT_EQ(media->getMediaInfo().state, 0);
    media->stopPlay();
    EXPECT_EQ(media->getMediaInfo().state, 2);

    AudioMgr* audio = getAudioMgrInstance();
    for (int volume : {0, 128, 255})
        EXPECT_TRUE(audio->setMediaVolume(volume)) << volume;
    EXPECT_EQ(audio->getMediaVolume(), 255);
    // Values just outside 0 to 255 are refused and leave the last accepted volume, 255, in place.
    for (int volume : {-1, 256})
        EXPECT_FALSE(audio->setMediaVolume(volume)) << volume;
    EXPECT_EQ(audio->getMediaVolume(), 255);
    // Three accepted and two refused calls make five, so refused ones are recorded as well.
    EXPECT_EQ(control.callTexts().filter("setMediaVolume").size(), 5);
    control.reset();
}
