// The live control bar over the engine stand-in and a canvas made of the live layout's hooks: the
// role groups, the broadcast's start and stop with their answers and the live time, the microphone
// button, the source menus, and what sharing does to the windows.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "ControlBarFixture.h"
#include "confera_services/EngineTexts.h"
#include "confera_services/LocalMicButton.h"
#include "confera_share_windows/MainControlWidget.h"
#include "confera_share_windows/addVideoDlg.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/QActionBtn.h"
#include "ui_controls/QArrowMenu.h"

using controlbartest::ControlBarTest;
using ui_controls::NBMsgBox;

namespace {

QString barErrorText(int code) { return QStringLiteral("engine error %1").arg(code); }
// Returns a null string whatever the code, so the playback question compared further down cannot
// come from here.
QString barQuestionText(int) { return QString(); }

// The bar is a child of m_page while its menus belong to m_mainWidget. Tests about minimising
// therefore show m_mainWidget themselves; SetUp shows just the page.
class ControlBarWindow : public ControlBarTest {
protected:
    void SetUp() override {
        ControlBarTest::SetUp();
        confera::setEngineTexts(barErrorText, barQuestionText);
        m_page.resize(1100, 120);
        bar = new MainControlWidget(&m_page);
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(vt::test::ShowAndWait(&m_page));
    }
    // The bar goes first, while the fixture parts it was built on still stand. Deleting it also
    // takes it out of m_page's children, so the page does not delete it a second time.
    void TearDown() override {
        delete bar;
        ControlBarTest::TearDown();
    }

    // isHidden() looks at the widget's own flag and not at its parents: a button left unhidden
    // inside a hidden group still counts as shown. The role test therefore checks the groups
    // themselves.
    static bool shown(QWidget* widget) { return !widget->isHidden(); }
    // Emits a signal of the engine as its thread does, and lets the bar handle it.
    static void login() {
        emit getLoginMgrInstance()->s_afterLoginSuccess();
        QCoreApplication::processEvents();
    }
    // Rows count from 0 in menu order. The row must exist: value() gives a null pointer past the
    // end, and it is dereferenced at once.
    static QAction* entry(ui_controls::QArrowMenu* menu, int row) {
        return menu->buttons().value(row)->action();
    }
    // Answers the next message box with a button and keeps its text. Called after the engine's
    // answer was asked for: the box opens inside the event loop that then runs the answering.
    void answerBox(int button) {
        // The callback runs after answerBox has returned, so button is captured by value. The text
        // is read before the click, because the click ends the box. A failed ASSERT leaves just
        // this callback, not the test.
        whenModal([this, button](QWidget* modal) {
            auto* box = qobject_cast<NBMsgBox*>(modal);
            ASSERT_NE(box, nullptr);
            boxText = box->messageLabel()->text();
            box->button(button)->click();
        });
    }
    static bool waitSharing(bool on) {
        return vt::test::PumpUntil([on] { return getScreenShareInstance()->isSharing() == on; });
    }

    QWidget m_page;
    MainControlWidget* bar = nullptr;
    // Empty means that no box has been answered yet. Tests wait on this, so it must be cleared
    // before a second box is awaited.
    QString boxText;
};

TEST_F(ControlBarWindow, TheFormAndItsHeight) {
    EXPECT_EQ(bar->objectName(), "MainControlWidget");
    EXPECT_EQ(bar->height(), 70);
    EXPECT_EQ(bar->windowTitle(), "BroadCastPage");
    EXPECT_EQ(bar->liveTimeLabel()->text(), "TextLabel") << "before the login the form's state stands";
    for (const char* name : {"btnAddScreen", "btnAddVideo", "btnAddOthers", "lbLiveTime", "btnStartLive",
                             "btnStopLive", "btnMicControl", "btnShare", "widget1", "widget2", "widget3"})
        EXPECT_NE(bar->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(bar->micIconPath(), ":/Res/title_mic_close.png");
    const QStringList shares{"Screen sharing", "Application sharing", "Area sharing"};
    const QStringList others{"Add media", "Add text", "Add picture"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entry(bar->shareMenu(), i)->text(), shares[i]);
        EXPECT_EQ(entry(bar->addOthersMenu(), i)->text(), others[i]);
    }
    EXPECT_EQ(entry(bar->stopShareMenu(), 0)->text(), "Stop sharing");
    EXPECT_EQ(bar->shareMenu()->parent(), &m_mainWidget) << "the menus belong to the main window";
    EXPECT_FALSE(bar->addScreenButton()->icon().isNull());
}

TEST_F(ControlBarWindow, AHostJoiningARunningBroadcastSeesStopAndTheTimeCounting) {
    // The elapsed time is in milliseconds: 65 * 60000 = 3,900,000, which is 1 hour 5 minutes and
    // shows as 01:05:00. The check compares the text without its last digit, so it still holds if
    // up to nine seconds pass before it.
    getBroadCastInstance()->setLiveElapsed(65 * 60000);
    login();
    EXPECT_TRUE(shown(bar->stopButton()));
    EXPECT_FALSE(shown(bar->startButton()));
    EXPECT_TRUE(shown(bar->liveTimeLabel()));
    EXPECT_TRUE(bar->liveTimeLabel()->text().startsWith("01:05:0"))
        << bar->liveTimeLabel()->text().toStdString();
    EXPECT_TRUE(bar->liveTimerRunning());
    const QString first = bar->liveTimeLabel()->text();
    EXPECT_TRUE(
        vt::test::PumpUntil([&] { return bar->liveTimeLabel()->text() != first; }, std::chrono::seconds(3)))
        << "the time counts up once a second";

    // 360,000,000 ms still fits a 32-bit int. The hours grow to a third digit instead of wrapping
    // or being cut, and a second login signal is enough to refresh the label.
    getBroadCastInstance()->setLiveElapsed(100 * 3600 * 1000);
    login();
    EXPECT_EQ(bar->liveTimeLabel()->text(), "100:00:00");
}

TEST_F(ControlBarWindow, AFailedStartReportsTheEngineTextAndShowsStartAgain) {
    login();
    ASSERT_TRUE(shown(bar->startButton()));
    PlenovaControl::instance().setAnswer("CBroadCast::start", int(PLENOVA_ERR_NETWORK));
    bar->startButton()->click();
    // Holds straight after click() because the engine's answer needs the event loop, which has not
    // run since.
    EXPECT_FALSE(bar->startButton()->isEnabled()) << "no second click before the answer";
    answerBox(NBMsgBox::Ok);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !boxText.isEmpty(); }));
    // The number is the engine's code as barErrorText formats it, placed in the bar's own
    // sentence.
    EXPECT_EQ(boxText, "start broadcast failed!(engine error 4)");
    EXPECT_TRUE(shown(bar->startButton()));
    EXPECT_TRUE(bar->startButton()->isEnabled());
    EXPECT_FALSE(shown(bar->stopButton()));
    EXPECT_FALSE(bar->liveTimerRunning());
}

TEST_F(ControlBarWindow, AGoodStopAsksAboutThePlaybackVideo) {
    login();
    // Both answers run on one login: a round ends with the start button back, which is where the
    // next one begins. No comes first and must leave genPlaybackVideo uncalled; Yes must call it
    // once.
    for (int answer : {int(NBMsgBox::No), int(NBMsgBox::Yes)}) {
        bar->startButton()->click();
        ASSERT_TRUE(vt::test::PumpUntil([&] { return shown(bar->stopButton()); }));
        EXPECT_TRUE(bar->liveTimeLabel()->text().startsWith("00:00:0"));
        PlenovaControl::instance().reset();
        // Without this the second round's wait would be satisfied at once by the text left from
        // the first, before its own box had opened.
        boxText.clear();
        bar->stopButton()->click();
        answerBox(answer);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return !boxText.isEmpty(); }));
        EXPECT_EQ(boxText, "Do you want to generate a playback video for this live broadcast?");
        EXPECT_EQ(engineCalls("CBroadCast::genPlaybackVideo("), answer == NBMsgBox::Yes ? 1 : 0);
        EXPECT_TRUE(shown(bar->startButton()));
        EXPECT_FALSE(shown(bar->liveTimeLabel()));
    }
}

TEST_F(ControlBarWindow, OnlyTheHostSeesTheBroadcastGroupsAndOnlyTheLocalRoleCounts) {
    makeLocal(0);
    login();
    EXPECT_FALSE(shown(bar->sourceGroup()));
    EXPECT_FALSE(shown(bar->liveGroup()));
    EXPECT_FALSE(shown(bar->micButton()));
    EXPECT_TRUE(shown(bar->shareGroup()));
    EXPECT_TRUE(shown(bar->shareButton()));
    // Not the host: camera changes pop no balloon up.
    emit getVideoMgrInstance()->s_cammeraDevChanged(5);
    // topLevelWidgets() lists hidden windows too, so a balloon that was created but not shown
    // would also be caught.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<addVideoDlg*>(top), nullptr);

    makeLocal(CMemberMgr::kHost);  // quietly: the bar hears of it by the signal only
    // The local member, 5, already has the host role at this point. A bar that read the role again
    // on a signal for member 6 would show the groups here, so the check proves that the id is
    // compared.
    emit getMemberInstance()->s_actorTypeChanged(6, 0, CMemberMgr::kHost);
    EXPECT_FALSE(shown(bar->sourceGroup())) << "another member's role change";
    emit getMemberInstance()->s_actorTypeChanged(5, 0, CMemberMgr::kHost);
    EXPECT_TRUE(shown(bar->sourceGroup()));
    EXPECT_TRUE(shown(bar->liveGroup()));
    EXPECT_TRUE(shown(bar->micButton()));
}

// The local member is 5 with terminal 9 bound to it. A change on row 5 or row 9 moves the icon,
// while row 7 in state 5 leaves the closed icon although the same state on row 5 gave the open
// one.
TEST_F(ControlBarWindow, TheMicrophoneFollowsTheLocalRowAndItsBoundTerminal) {
    makeLocal(CMemberMgr::kHost, 9);
    confera::LocalMicButton& mic = confera::LocalMicButton::instance();
    const struct {
        short term;
        int state;
        const char* icon;
    } steps[] = {
        {5, 5, ":/Res/title_mic_open.png"},    {5, 8, ":/Res/title_mic_speak.png"},
        {5, 9, ":/Res/title_mic_speak_2.png"}, {9, 10, ":/Res/title_mic_speak_3.png"},
        {5, 6, ":/Res/title_mic_close.png"},   {7, 5, ":/Res/title_mic_close.png"},  // another member's row
        {5, 7, ":/Res/title_mic_close.png"},
    };
    for (const auto& s : steps) {
        // The state is stored before the notification, which carries just the terminal number; the
        // state has to be looked up from there.
        m_micStates[s.term] = s.state;
        mic.notifyStateChanged(s.term);
        EXPECT_EQ(bar->micIconPath(), s.icon) << s.term << " " << s.state;
    }
    // States 6 and 7 share the closed icon, so the tooltip is what tells the last step, a pending
    // request, apart.
    EXPECT_EQ(bar->micButton()->toolTip(), "Cancel speaking request");
    bar->micButton()->click();
    EXPECT_EQ(m_micClicks, 1);
}

TEST_F(ControlBarWindow, WithAScreenItemOnlyStopSharingIsOffered) {
    m_canvas.screenItem = true;
    bar->addScreenButton()->click();
    EXPECT_TRUE(bar->stopShareMenu()->isVisible());
    EXPECT_FALSE(bar->shareMenu()->isVisible());
    entry(bar->stopShareMenu(), 0)->trigger();
    EXPECT_EQ(m_canvas.calls, QStringList{"removeScreenItem"});
    EXPECT_FALSE(bar->stopShareMenu()->isVisible()) << "an entry closes its menu";
    // The same button now opens the other menu: the choice is made at the click from what the
    // canvas holds, and the entry above has taken the screen item away.
    bar->addScreenButton()->click();
    EXPECT_TRUE(bar->shareMenu()->isVisible());
    EXPECT_FALSE(bar->stopShareMenu()->isVisible());
    bar->shareMenu()->close();
}

TEST_F(ControlBarWindow, ScreenSharingMinimisesTheMainWindowAndDisablesTheShareMenu) {
    ASSERT_TRUE(vt::test::ShowAndWait(&m_mainWidget));
    entry(bar->shareMenu(), 0)->trigger();
    EXPECT_EQ(PlenovaControl::instance().findCall("VScreenShare::setScreenShareCfg("),
              "VScreenShare::setScreenShareCfg(-1,[],{},{},8)");
    EXPECT_EQ(m_canvas.calls, QStringList{"addScreenItem"});
    // The bar learns of the running share through the event loop. Once the menu is disabled the
    // main window has been handled as well, so the checks after this need no wait of their own.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !bar->shareMenu()->isEnabled(); }));
    EXPECT_TRUE(m_mainWidget.isMinimized());
    EXPECT_FALSE(bar->areaFrame().isVisible());

    bar->slot_delShareItem();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return bar->shareMenu()->isEnabled(); }));
    EXPECT_FALSE(bar->shareManager().isWatching());
}

TEST_F(ControlBarWindow, AreaSharingProposesTheMiddleNinthAndFramesIt) {
    // The numbers below depend on this screen. A third of 1920 x 1080 is 640 x 360, and the middle
    // one of the nine fields starts at 640,360.
    ASSERT_EQ(bar->screen()->geometry(), QRect(0, 0, 1920, 1080));
    ASSERT_TRUE(vt::test::ShowAndWait(&m_mainWidget));
    entry(bar->shareMenu(), 2)->trigger();
    EXPECT_EQ(PlenovaControl::instance().findCall("VScreenShare::setScreenShareCfg("),
              "VScreenShare::setScreenShareCfg(-1,[640,360 640x360],{},{},8)");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return bar->areaFrame().isVisible(); }));
    // The frame lies outside the area: 4 pixels at the left, right and bottom and 14 at the top.
    // So 640 - 4 = 636, 360 - 14 = 346, 640 + 8 = 648 and 360 + 18 = 378.
    EXPECT_EQ(bar->areaFrame().geometry(), QRect(636, 346, 648, 378));
    EXPECT_TRUE(m_mainWidget.isMinimized());

    // Moving the frame replaces the one area.
    PlenovaControl::instance().reset();
    // Emitted directly in place of a mouse drag; the rectangle is the shared area itself, without
    // the frame's border.
    emit bar->areaFrame().s_updateShareRt(QRect(100, 120, 300, 200));
    Plenova::ScreenShareCfg cfg;
    getScreenShareInstance()->getScreenShareCfg(cfg);
    EXPECT_EQ(cfg.areas, QList<QRect>{QRect(100, 120, 300, 200)});

    bar->slot_delShareItem();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !bar->areaFrame().isVisible(); }));
}

TEST_F(ControlBarWindow, SharingOneOfTheProgramsOwnWindowsKeepsTheMainWindowUp) {
    ASSERT_TRUE(vt::test::ShowAndWait(&m_mainWidget));
    Plenova::ScreenShareCfg cfg;
    // The share is set up past the bar's menus, with the main window's own id as the shared
    // window. Minimising that window would take the shared content off the screen, so it has to
    // stay up.
    cfg.windows = {quint32(m_mainWidget.winId())};
    getScreenShareInstance()->setScreenShareCfg(cfg);
    m_canvas.calls.clear();
    LiveLayout::instance().addScreenItem();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !bar->shareMenu()->isEnabled(); }));
    EXPECT_FALSE(m_mainWidget.isMinimized());
    EXPECT_TRUE(m_mainWidget.isVisible());
    EXPECT_TRUE(bar->shareManager().isWatching());
    // The configuration names a window, yet the watcher works by process: the id is that of the
    // window's owner, here this test program.
    EXPECT_EQ(bar->shareManager().watchedProcessId(), int(QCoreApplication::applicationPid()));

    bar->slot_delShareItem();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return bar->shareMenu()->isEnabled(); }));
    EXPECT_FALSE(bar->shareManager().isWatching());
}

TEST_F(ControlBarWindow, ACancelledProgramChooserSendsNothing) {
    // Registered before the trigger, unlike answerBox: the chooser runs modally inside trigger(),
    // which returns after the dialog has closed. The checks below therefore need no pumping.
    whenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    entry(bar->shareMenu(), 1)->trigger();
    EXPECT_EQ(engineCalls("VScreenShare::setScreenShareCfg("), 0);
    EXPECT_TRUE(m_canvas.calls.isEmpty());
    EXPECT_FALSE(getScreenShareInstance()->isSharing());
}

TEST_F(ControlBarWindow, MediaCaptionsAndPictures) {
    QAction* media = entry(bar->addOthersMenu(), 0);
    media->trigger();
    media->trigger();
    // Two triggers give two identical calls, so whether the media list is open is left to the
    // canvas and not tracked by the bar.
    EXPECT_EQ(m_canvas.calls, (QStringList{"toggleMediaList", "toggleMediaList"}));

    // A caption on a canvas drawn at half scale: 40 points, so that it shows at 20.
    m_canvas.scale = 0.5f;
    entry(bar->addOthersMenu(), 1)->trigger();
    EXPECT_EQ(m_canvas.editorPointSize, 40);
    EXPECT_TRUE(m_canvas.texts.isEmpty()) << "a cancelled editor adds nothing";
    m_canvas.acceptText = true;
    m_canvas.scale = 1.0f;
    entry(bar->addOthersMenu(), 1)->trigger();
    ASSERT_EQ(m_canvas.texts.size(), 1);
    EXPECT_EQ(m_canvas.texts[0].text, "Welcome");
    // At scale 1.0 the size is 20 / 1.0 = 20, against 20 / 0.5 = 40 above.
    EXPECT_EQ(m_canvas.texts[0].font.pointSize(), 20);
    EXPECT_EQ(m_canvas.texts[0].color, QColor(255, 83, 83, 255));
}

TEST_F(ControlBarWindow, TheShareButtonRunsTheLinkDialog) {
    getMemberInstance()->setMeetInfo({{"url", "https://meet.example.com/r/7"}, {"subject", "Review"}});
    QString shownClass;
    whenModal([&](QWidget* modal) {
        shownClass = QString::fromLatin1(modal->metaObject()->className());
        modal->close();
    });
    bar->shareButton()->click();
    EXPECT_EQ(shownClass, "CShareQRCode");
}

TEST_F(ControlBarWindow, TheCameraButtonPopsAFreshBalloonForTheHost) {
    login();
    bar->addVideoButton()->click();
    addVideoDlg* balloon = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        balloon = balloon ? balloon : qobject_cast<addVideoDlg*>(top);
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->parent(), &m_mainWidget);
    EXPECT_TRUE(balloon->testAttribute(Qt::WA_DeleteOnClose));
    // close() on a window with WA_DeleteOnClose deletes it later, from the event loop. The
    // QPointer turns null at that moment, while the plain pointer must not be used after the
    // close.
    QPointer<addVideoDlg> gone(balloon);
    balloon->close();
    EXPECT_TRUE(vt::test::WaitDeleted(gone));
}

// The picture of confera/doc, saved when VT_SCREENSHOT_DIR is set: a host's bar under a canvas
// place, 65 minutes into a broadcast, speaking.
TEST_F(ControlBarWindow, Picture) {
    qApp->setStyleSheet(vt::test::KitDemoStyleSheet());
    QWidget page;
    page.setStyleSheet(QStringLiteral("#canvasPlace { background: rgb(18, 32, 58); }"));
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* canvas = new QWidget(&page);
    canvas->setObjectName(QStringLiteral("canvasPlace"));
    canvas->setAttribute(Qt::WA_StyledBackground);
    canvas->setFixedHeight(180);
    auto* pictureBar = new MainControlWidget(&page);
    column->addWidget(canvas);
    column->addWidget(pictureBar);
    // 180 for the canvas place plus 70 for the bar, with no margins or spacing between them.
    page.resize(1068, 250);
    // 3,907,000 ms shows as 01:05:07, and the text without its last digit stays true until
    // 01:05:09.
    getBroadCastInstance()->setLiveElapsed(65 * 60000 + 7000);
    emit getLoginMgrInstance()->s_afterLoginSuccess();
    m_micStates[5] = 8;
    confera::LocalMicButton::instance().notifyStateChanged(5);
    ASSERT_TRUE(vt::test::ShowAndWait(&page));
    EXPECT_EQ(pictureBar->liveTimeLabel()->text().left(7), "01:05:0");
    vt::test::SaveGrab(&page, "live-control-bar");
    // The style sheet belongs to the whole application and would otherwise change the sizes and
    // looks that later tests in this process see.
    qApp->setStyleSheet(QString());
}

}  // namespace
