/*
 * Sets up and takes down the state behind the control bar tests. SetUp starts the engine,
 * registers the main widget, makes the local member host and points the LiveLayout and
 * LocalMicButton singletons at this fixture's own fields. Code under test then calls those hooks,
 * which change m_canvas or log into it for the test to inspect. The singletons outlive the
 * fixture, so TearDown has to unhook them before its fields are destroyed.
 */
#include "ControlBarFixture.h"

#include <QCoreApplication>

#include "confera_services/LocalMicButton.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

namespace controlbartest {

void ControlBarTest::SetUp() {
    MeetingWindowsTest::SetUp();
    // The engine answers on this thread.
    ASSERT_EQ(getPlenova()->init(Plenova::SDKInitDat(), nullptr), PLENOVA_OK);
    m_mainWidget.setObjectName(QStringLiteral("barMainWindow"));
    m_main.widget = &m_mainWidget;
    makeLocal(CMemberMgr::kHost);

    LiveLayout& layout = LiveLayout::instance();
    // The hooks capture this raw pointer into the fixture, so they are valid only until TearDown
    // replaces the layout.
    FakeCanvas* canvas = &m_canvas;
    layout.hasCanvas = [canvas] { return canvas->exists; };
    layout.hasScreenItem = [canvas] { return canvas->screenItem; };
    layout.addScreenItem = [canvas] {
        canvas->calls << QStringLiteral("addScreenItem");
        // Set before sharing starts, so hasScreenItem already answers true to anything that runs
        // during startShare.
        canvas->screenItem = true;
        // The live layout starts the engine's sharing with its first screen item.
        if (!getScreenShareInstance()->isSharing())
            getScreenShareInstance()->startShare();
    };
    layout.removeScreenItem = [canvas] {
        canvas->calls << QStringLiteral("removeScreenItem");
        canvas->screenItem = false;
        if (getScreenShareInstance()->isSharing())
            getScreenShareInstance()->stopShare();
    };
    layout.toggleMediaList = [canvas] { canvas->calls << QStringLiteral("toggleMediaList"); };
    layout.displayScale = [canvas] { return canvas->scale; };
    // Stands in for the text editor: it records the font size it was opened with, and changes the
    // text only when the test has set acceptText.
    layout.editText = [canvas](LiveTextInfo& text, QWidget*) {
        canvas->editorPointSize = text.font.pointSize();
        if (canvas->acceptText)
            text.text = QStringLiteral("Welcome");
        return canvas->acceptText;
    };
    layout.addTextItem = [canvas](const LiveTextInfo& text) { canvas->texts << text; };
    layout.addPicItem = [canvas](const QString& path) { canvas->calls << "addPicItem " + path; };
    layout.videoItems = [canvas] {
        QList<LiveVideoItemInfo> items;
        for (auto it = canvas->videos.cbegin(); it != canvas->videos.cend(); ++it) {
            LiveVideoItemInfo info;
            info.cam = it.key();
            info.full = it.value();
            items << info;
        }
        return items;
    };
    layout.addVideoItem = [canvas](const Plenova::UsrCamID& cam, bool fit) {
        // Adding camera 2 of terminal 5 with fit true logs "add 5:2 1"; false ends the entry in 0.
        canvas->calls << QStringLiteral("add %1:%2 %3").arg(cam.termID).arg(cam.camID).arg(fit);
        canvas->videos.insert(cam, fit);
    };
    layout.removeVideoItem = [canvas](const Plenova::UsrCamID& cam) {
        canvas->calls << QStringLiteral("remove %1:%2").arg(cam.termID).arg(cam.camID);
        canvas->videos.remove(cam);
    };
    layout.placeVideoItem = [canvas](const Plenova::UsrCamID& cam, bool fit) {
        canvas->calls << QStringLiteral("place %1:%2 %3").arg(cam.termID).arg(cam.camID).arg(fit);
        canvas->videos[cam] = fit;
    };

    confera::LocalMicButton& mic = confera::LocalMicButton::instance();
    mic.click = [this] { ++m_micClicks; };
    // A terminal missing from the table has state 0. With m_micStates[5] = 7 the job is 9 and the
    // tip "Cancel speaking request"; with no entry the job is 11 and the tip "Close the
    // microphone".
    mic.audioStateJob = [this](short termId) { return m_micStates.value(termId, 0); };
    mic.audioBtnJob = [this](short termId) { return m_micStates.value(termId, 0) == 7 ? 9 : 11; };
    mic.jobTip = [](int job) {
        return job == 9 ? QStringLiteral("Cancel speaking request") : QStringLiteral("Close the microphone");
    };
    mic.attach = nullptr;
}

void ControlBarTest::TearDown() {
    // Sharing and broadcasting are stopped directly on the engine, before uninit, so a test may
    // end with either still running. No canvas call is logged by this fixture for it.
    if (getScreenShareInstance()->isSharing())
        getScreenShareInstance()->stopShare();
    if (getBroadCastInstance()->isBroadcasting())
        getBroadCastInstance()->stop();
    getScreenShareInstance()->setScreenShareCfg(Plenova::ScreenShareCfg());
    // Events still queued are handled while the hooks and the engine are in place.
    QCoreApplication::processEvents();
    // Assigning a fresh layout drops the lambdas that point into m_canvas.
    LiveLayout::instance() = LiveLayout();
    confera::LocalMicButton& mic = confera::LocalMicButton::instance();
    mic.click = nullptr;
    mic.audioStateJob = nullptr;
    mic.audioBtnJob = nullptr;
    mic.jobTip = nullptr;
    getMemberInstance()->setMyself(Plenova::Contact(), 0);
    getPlenova()->uninit();
    MeetingWindowsTest::TearDown();
}

// The same terminal number, 5, goes into setMyself and the member record, so both describe one
// member. Tests that set a microphone state for the local member must use 5 as the key.
void ControlBarTest::makeLocal(char actor, short boundId) {
    CMemberMgr* members = getMemberInstance();
    Plenova::Contact self;
    self.id = 5;
    members->setMyself(self, 5);
    MemberLocalData data;
    data.member.termID = 5;
    data.member.name = "Local Host";
    data.member.bindTermID = boundId;
    members->addMember(data, actor);
}

}  // namespace controlbartest
