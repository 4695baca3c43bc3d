/*
 * Runs the meeting's main window from start to quit. The constructor builds the layout, connects
 * engine signals and menu actions, publishes a window handle and sets a named event.
 * checkMachinePerformance leads on to the login dialog; the login signals then set titles,
 * microphone and hot keys, and a dropped system brings the login dialog back. Requests from other
 * processes and hot key messages arrive in winEvent. Requests to leave meet in exitMeeting, which
 * asks the user or, before any login, goes straight to appStartStopping, where the program quits.
 */
#include "confera_windows/meetingMainDlg.h"

#include <cstdlib>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDataStream>
#include <QDateTime>
#include <QDesktopWidget>
#include <QDir>
#include <QGridLayout>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "confera_logic/QMonitorExitThread.h"
#include "confera_logic/ErrorTexts.h"
#include "confera_logic/SingleInstance.h"
#include "confera_logic/SystemInfo.h"
#include "confera_services/LiveLayout.h"
#include "confera_services/RightBarOpener.h"
#include "confera_shared/CNamedEvent.h"
#include "confera_shared/CProductInfo.h"
#include "confera_shared/MainLog.h"
#include "confera_windows/ActionMgr.h"
#include "confera_windows/BandwidthPrompt.h"
#include "confera_windows/CMainTitleBar.h"
#include "confera_windows/ClientWidget.h"
#include "confera_windows/DualDisplayMgr.h"
#include "confera_windows/ExitDlg.h"
#include "confera_windows/HotKeySet.h"
#include "confera_windows/LoginDlg.h"
#include "confera_windows/ServerNoticeDialogs.h"
#include "confera_windows/UIBusinessMgr.h"
#include "confera_windows/systemSettingDlg.h"
#include "plenova/AudioMgr.h"
#include "plenova/CBroadCast.h"
#include "plenova/CLoginMgr.h"
#include "plenova/CMemberMgr.h"
#include "plenova/MscInc.h"
#include "plenova/Plenova.h"
#include "plenova/VScreenShare.h"
#include "qtutil/CAppParameterI.h"
#include "qtutil/CustomTextTable.h"
#include "qtutil/IniFile.h"
#include "qtutil/AppFolder.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/ScreenHelpers.h"
#include "tracemere/Tracemere.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/PopupInfoControl.h"
#include "ui_controls/QFullScreen.h"
#include "win/PublishedWindow.h"
#include "win/WinUser.h"

using namespace confera;
using ui_controls::NBMsgBox;
using ui_controls::PopupInfoControl;

namespace {

// Set by the constructor and cleared by the destructor, so instance() and mainUIInterface() return
// null while no main window exists.
meetingMainDlg* g_meetingMainDlg = nullptr;

// Any value but 0 means a pressure test: the window stays hidden, help bubbles are off and
// progress is reported to the manager's window.
int meetingPressureTestSetting() {
    return qtutil::NBIniDatFile::instance().readInt(QStringLiteral("TESTING"), 0,
                                                    QStringLiteral("PRESSURE_TEST"));
}

void uploadMeetingReport() {
    if (TracemereReport* report = getTracemere())
        report->upload();
}

}  // namespace

meetingMainDlg::meetingMainDlg()
    : QNoNCDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint),
      m_clock([] { return QDateTime::currentMSecsSinceEpoch(); }) {
    setWindowIcon(CProductInfo::instance().icon());
    if (QAction* about = ActionMgr::instance()->action(confera::MEETACT_ABOUT))
        about->setIcon(CProductInfo::instance().icon());
    setObjectName(QStringLiteral("meetingMainDlg"));
    g_meetingMainDlg = this;
    setInstance(this);
    // Key events of a widget shown full screen come here.
    ui_controls::QFullScreen::setMainWindow(this);
    initUI();
    ActionMgr::instance()->updateAllActions();

    if (QCoreApplication* app = QCoreApplication::instance()) {
        // The meeting's application object reports activation and inactivity; a plain one does not.
        const QMetaObject* meta = app->metaObject();
        // One signal is looked up and stands for all three. The string form of connect is needed
        // because the object is known here only as a QCoreApplication.
        if (meta->indexOfSignal("s_appActivate()") >= 0) {
            connect(app, SIGNAL(s_appActivate()), this, SLOT(appActiveChanged()));
            connect(app, SIGNAL(s_appDeactivate()), this, SLOT(appActiveChanged()));
            // Queued, because the slot may open a modal dialog, which would otherwise run inside
            // the emitter's call.
            connect(app, SIGNAL(s_systemAutoExit()), this, SLOT(slot_systemAutoExit()), Qt::QueuedConnection);
        }
    }
    // Queued so that winEvent can return its answer to the sending process before the window is
    // activated and a message box is built.
    connect(this, &meetingMainDlg::s_AcitveMainDlg, this, &meetingMainDlg::ss_AcitveMainDlg,
            Qt::QueuedConnection);
    if (CLoginMgr* login = getLoginMgrInstance()) {
        connect(login, &CLoginMgr::s_loginSuccess, this, &meetingMainDlg::ss_loginSuccess);
        connect(login, &CLoginMgr::s_afterLoginSuccess, this, &meetingMainDlg::ss_afterLoginSuccess);
        connect(login, &CLoginMgr::s_systemDropped, this, &meetingMainDlg::ss_systemDropped);
        connect(login, &CLoginMgr::s_beenKickout, this,
                [this](short value, std::string reason) { ss_beenKickout(value, reason); });
    }
    if (CMemberMgr* members = getMemberInstance()) {
        connect(members, &CMemberMgr::s_rightChanged, this, &meetingMainDlg::ss_rightChanged);
        connect(members, &CMemberMgr::s_actorTypeChanged, this, &meetingMainDlg::ss_actorTypeChanged);
    }
    if (MscInc* network = getMscIncInstance())
        connect(network, &MscInc::s_locWiFiDetectBad, this, &meetingMainDlg::ss_locWiFiDetectBad);
    if (AudioMgr* audio = getAudioMgrInstance())
        connect(audio, &AudioMgr::s_openMicErr, this, &meetingMainDlg::ss_openMicErr);
    // The actions exist once the application built them after the engine started.
    ActionMgr* actions = ActionMgr::instance();
    // Leaving closes the window, and closeEvent turns that into the leave question.
    if (QAction* leave = actions->action(confera::MEETACT_LEAVE))
        connect(leave, &QAction::triggered, this, &QWidget::close);
    if (QAction* end = actions->action(confera::MEETACT_END))
        connect(end, &QAction::triggered, this, &meetingMainDlg::slot_StopMeet);
    if (QAction* save = actions->action(confera::MEETACT_SAVE_DOCS))
        connect(save, &QAction::triggered, this, &meetingMainDlg::onSaveMeetDocs);
    if (QAction* about = actions->action(confera::MEETACT_ABOUT))
        connect(about, &QAction::triggered, this, &meetingMainDlg::onAbout);
    if (QAction* voice = actions->action(confera::MEETACT_VOICE_SETTINGS))
        connect(voice, &QAction::triggered, this, &meetingMainDlg::onAudio);
    if (QAction* camera = actions->action(confera::MEETACT_CAMERA_SETTINGS))
        connect(camera, &QAction::triggered, this, &meetingMainDlg::onVideo);
    connect(this, &meetingMainDlg::s_hotkey_mic, this, &meetingMainDlg::slot_hotkey_mic);
    connect(this, &meetingMainDlg::s_hotkey_screenShare, this, &meetingMainDlg::slot_hotkey_screenShare);

    PopupInfoControl::instance()->init();

    // Both timers have no parent, so the destructor deletes them.
    m_statusTimer = new QTimer();
    m_promptTimer = new QTimer();
    connect(m_statusTimer, &QTimer::timeout, this, &meetingMainDlg::reportAppStatus);

    // The handle is published before the named event is set, so a process that waits for the event
    // can already find the window.
    publishHandle();

    CNamedEvent event;
    if (event.create("NBMAINIDEL", true, false))
        mainLogDebug("MeetingApp SetEvent(NBMAINIDEL)=%d", int(event.set()));
    event.close();
}

meetingMainDlg::~meetingMainDlg() {
    // The hot keys are registered for the handle that ends here.
    if (HotKeySet* keys = HotKeySet::existing())
        keys->unRegisterAllHotKeys();
    // Withdrawn from other processes first and destroyed second. The handler registered for this
    // handle captures the window's pointer, so it must not be called after the window is gone.
    if (m_localHandle) {
        if (m_published)
            UnpublishWindowHandle(m_localHandle);
        DestroyWindowHandle(m_localHandle);
    }
    delete m_statusTimer;
    delete m_promptTimer;
    // Both pointers are reset only if they still name this window, so a successor's entry would
    // survive.
    if (ui_controls::QFullScreen::mainWindow() == this)
        ui_controls::QFullScreen::setMainWindow(nullptr);
    if (g_meetingMainDlg == this)
        g_meetingMainDlg = nullptr;
}

UIInterface* meetingMainDlg::mainUIInterface() { return g_meetingMainDlg; }

meetingMainDlg* meetingMainDlg::instance() { return g_meetingMainDlg; }

void meetingMainDlg::publishHandle() {
    m_localHandle = RegisterWindowHandle(
        this, [this](HWND, UINT msg, WPARAM w, LPARAM l) { return winEvent(msg, w, l); });
    // m_published is set only on success, and the destructor tests it before it withdraws the
    // handle. A failure is logged and the window carries on.
    if (HWND published = m_localHandle ? PublishWindowHandle(m_localHandle) : nullptr)
        m_published = reinterpret_cast<uintptr_t>(published);
    else
        mainLogWarn("publish meeting window failed! (err:%d)", int(GetLastError()));
}

void meetingMainDlg::initUI() {
    m_titleBar = new CMainTitleBar(this);
    setTitleBar(m_titleBar, true);
    connect(m_titleBar, &CMainTitleBar::s_systemSet, this, &meetingMainDlg::onSystemSet);

    // The members and chat bar comes from the plug-in; without it the column stays empty.
    m_rightBar = new QWidget(this);
    m_rightBar->setObjectName(QStringLiteral("rightBarPlace"));
    m_rightBar->setMinimumWidth(int(280 * qtutil::getScreenScale()));
    if (QWidget* bar = RightBarOpener::create(m_rightBar)) {
        auto* barColumn = new QVBoxLayout(m_rightBar);
        barColumn->setContentsMargins(0, 0, 0, 0);
        barColumn->addWidget(bar);
    }
    m_clientWidget = new ClientWidget(this);

    auto* container = new QWidget(this);
    setClientWidget(container, true);
    auto* grid = new QGridLayout(container);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_titleBar, 0, 0);
    grid->addWidget(m_clientWidget, 1, 0);
    // The right column spans both rows, so it stands beside the title bar as well as the client
    // area.
    grid->addWidget(m_rightBar, 0, 1, 2, 1);

    QString title = CProductInfo::instance().productName();
    // A name given with the start parameters wins over the product name. After login the meeting's
    // subject replaces either one.
    const QString smName = qtutil::CAppParameterI::instance().getSmName();
    if (!smName.isEmpty())
        title = smName;
    setWindowTitle(title);

    connect(m_clientWidget, &ClientWidget::s_expand, this, &meetingMainDlg::slot_expandRightBar);
    // Called once the grid is filled, because it measures the layout and fixes the window to the
    // size found.
    slot_expandRightBar(true);
    setResizeEnabled(false);
}

QWidget* meetingMainDlg::mainWidget() { return this; }

void meetingMainDlg::showMainWnd() { activateMainWnd(); }

void meetingMainDlg::hideMainWnd() { hide(); }

void meetingMainDlg::activateMainWnd() {
    QWidget* target = this;
    // While the main window is hidden, the login dialog is the one to bring forward; if there is
    // none either, nothing happens.
    if (!isVisible())
        target = LoginDlg::instance();
    if (!target)
        return;
    // show() alone would leave a minimised window minimised.
    if (target->isMinimized())
        target->showNormal();
    target->show();
    target->raise();
    target->activateWindow();
}

void meetingMainDlg::showSystemMessage(const QString& text, short memberId) {
    // Texts are not shown in this window; the engine's per-member check runs, its answer unused.
    if (text.isEmpty() || memberId == 0)
        return;
    if (CMemberMgr* members = getMemberInstance())
        members->needShowMember(memberId, true);
}

void meetingMainDlg::askExitMeeting() { exitMeeting(1); }

void meetingMainDlg::askExitMeeting2() { exitMeeting(1); }

// Without a member manager the schedule stays empty and the name is built from that and the
// subject, which ss_loginSuccess has filled in.
QString meetingMainDlg::meetingDirName() {
    QString schedule;
    if (CMemberMgr* members = getMemberInstance())
        schedule = confera::localScheduleTime(members->getMeetInfo(QStringLiteral("scheduletime")));
    return confera::meetingFolderName(schedule, m_subject);
}

QString meetingMainDlg::getSaveDir(int kind) {
    // The parts are joined without separators, so each must bring its own.
    const QString path = lastSavePath() + meetingDirName() + confera::saveKindFolder(kind);
    // mkpath creates missing parents and also succeeds when the folder exists. A failure is only
    // logged and the path is returned all the same, so callers learn of it when they write.
    if (!QDir().mkpath(path))
        mainLogErr("create save path failure! (%s)!", path.toLocal8Bit().constData());
    return path;
}

void meetingMainDlg::flashMainWnd(int count) {
    // Flashing the task-bar entry is what the window system offers for attention; 0 stops nothing.
    if (count != 0)
        QApplication::alert(this);
}

int meetingMainDlg::uiKind() { return 8; }

void meetingMainDlg::exitMeeting(int kind) {
    mainLogDebug("exitMeeting(%d)", kind);
    uploadMeetingReport();
    // Without a login there is no meeting to leave, so the program stops without a question and
    // without saving.
    if (LoginDlg::loginCount() <= 0) {
        appStartStopping(false);
        return;
    }
    DlgInfo info;
    ExitDlg::getDlgInfo(kind, info);
    ExitDlg dlg(info, this);
    // The dialog is modal: exitMeeting returns only after the user has answered it.
    dlg.exec();
}

void meetingMainDlg::appStartStopping(bool save) {
    mainLogDebug("app start stopping (bDosave:%d)!", int(save));
    // Sent before the save, so directly connected listeners run while the window and its data
    // still exist.
    emit s_AppStart2Quit();
    if (save) {
        mainLogDebug("app start save...");
        saveBeforeQuit();
        mainLogDebug("app finished save");
    }
    // The time limit starts after the save, so a long save does not use it up, and before the
    // quit, so that it covers a shutdown that hangs.
    QMonitorExitThread::instance()->exitProcessAfter(10000);
    // accept() hides the window without a close event. close() would end in closeEvent, which
    // refuses and asks again.
    QDialog::accept();
    QCoreApplication::quit();
}

void meetingMainDlg::startToShow() {
    bool quiet = meetingPressureTestSetting() != 0;
    if (CLoginMgr* login = getLoginMgrInstance())
        quiet = quiet || login->isLoginAsMeetingBridge() || login->isLoginAsMonitorBridge();
    // Nobody reads help bubbles under a pressure test or in a bridge's session.
    if (quiet)
        PopupInfoControl::instance()->setDisabled(true);
    emit s_start2Show();
    // A bridge's session loses its help bubbles but still gets a window; only the pressure test
    // keeps it hidden.
    if (meetingPressureTestSetting() != 0)
        hide();
    else
        show();
}

void meetingMainDlg::sendTestMsgToMgr(const QString& text) {
    // The switch is read on the first call and kept for the whole run, while the manager's handle
    // is looked up on each call.
    static const bool pressureTest = meetingPressureTestSetting() != 0;
    const qlonglong manager = qtutil::NBIniDatFile::instance()
                                  .readString(QStringLiteral("MGRHWND"), QStringLiteral("PRESSURE_TEST"))
                                  .toLongLong();
    if (!pressureTest)
        return;
    QByteArray block;
    QDataStream stream(&block, QIODevice::WriteOnly);
    // Two strings in QDataStream's format, the name first and the text second; the receiver has to
    // read them in that order.
    stream << qtutil::CAppParameterI::instance().getSmName() << text;
    // The structure only points into block, which is enough because the send below does not return
    // before the receiver has answered or the wait has ended.
    COPYDATASTRUCT copy{0, DWORD(block.size()), block.data()};
    LRESULT result = 0;
    // The manager's window is another process's published handle; a hung manager is given up on.
    if (!SendMessageTimeout(reinterpret_cast<HWND>(static_cast<uintptr_t>(manager)), WM_COPYDATA, 0,
                            reinterpret_cast<LPARAM>(&copy), SMTO_BLOCK, 10000, &result))
        mainLogWarn("pressure test report to %lld failed (err:%u)", manager, unsigned(GetLastError()));
}

void meetingMainDlg::checkMachinePerformance() {
    QList<CpuInfo> cpus;
    getCpuInfoList(cpus);
    MemStatus memory;
    getMemStatus(memory);
    // The checks only inform the user: whatever they find, the function goes on to the login at
    // its end.
    if (confera::machineTooWeak(cpus.size(), memory.totalPhysMB)) {
        NBMsgBox::warning(this, tr("warning"),
                          tr("Your machine performance is too low, it will affect the normal use of video, "
                             "audio, recording and other functions.\n(Minimum requirements: dual-core "
                             "1.6GHz cpu, 1GB RAM)"));
    }
    processDection::detectAndPrompt();
    bool lowMemory = false;
    std::unique_ptr<char[]> probes[3];
    // Three blocks of 20 MiB are held at the same time, so the probe passes only if 60 MiB can be
    // had together. The nothrow form reports failure as null; the ordinary one would throw and
    // skip the login.
    for (auto& probe : probes) {
        probe.reset(new (std::nothrow) char[20971520]);
        if (!probe) {
            lowMemory = true;
            break;
        }
    }
    // Given back before the message box and the login, which need memory themselves.
    for (auto& probe : probes)
        probe.reset();
    if (lowMemory) {
        NBMsgBox::critical(this, tr("warning"),
                           tr("Your little remaining memory may cause the %1 does not work, we recommend "
                              "exiting unnecessary procedures.")
                               .arg(qtutil::getLiveRoleName()));
    }
    slot_DoLogin();
}

void meetingMainDlg::ss_systemDropped() {
    sendTestMsgToMgr(QStringLiteral("system dropped!"));
    uploadMeetingReport();
    ActionMgr::instance()->updateAllActions();
    // Stops the polling that ss_loginSuccess started; the next successful login starts it again.
    m_statusTimer->stop();
    LoginDlg* login = LoginDlg::instance();
    // The flags are passed along because setParent without them would turn the dialog into a child
    // inside this window. Changing the parent also hides it, so updateVisible comes last.
    login->setParent(this, login->windowFlags());
    login->setModal(false);
    login->updateVisible(true);
}

void meetingMainDlg::slot_systemAutoExit() {
    CBroadCast* broadcast = getBroadCastInstance();
    CMemberMgr* members = getMemberInstance();
    // A host who is broadcasting is not asked. If either manager is missing this exception does
    // not apply, and showConfirm decides by the login state.
    if (broadcast && members && broadcast->isBroadcasting() && members->isHost())
        return;
    AutoExitMeetConfirmDlg::showConfirm();
}

void meetingMainDlg::ss_loginSuccess() {
    CMemberMgr* members = getMemberInstance();
    if (!members)
        return;
    // Kept beyond the title: meetingDirName uses it for the folder that documents are saved in.
    m_subject = members->getMeetInfo(QStringLiteral("subject"));
    m_titleBar->setTitleText(m_subject);
    setWindowTitle(m_subject);
    const QString nickname = members->getNicknameById(members->getMyTermId());
    qtutil::CAppParameterI::instance().setNickname(nickname);
    if (TracemereReport* report = getTracemere())
        report->setUser(nickname);
    // From here on reportAppStatus looks every three seconds whether the program is active.
    m_statusTimer->start(3000);
    // When a key cannot be registered, the hot key page opens a second later, after this signal's
    // handlers have returned.
    if (!HotKeySet::instance(this)->registerAllHotKeys())
        QTimer::singleShot(1000, this, &meetingMainDlg::slot_hotkeyErr);
}

void meetingMainDlg::ss_afterLoginSuccess() {
    CLoginMgr* login = getLoginMgrInstance();
    CMemberMgr* members = getMemberInstance();
    AudioMgr* audio = getAudioMgrInstance();
    if (!login || !members || !audio)
        return;
    const int count = login->loginSuccessCount();
    bool presenter = false;
    bool host = false;
    bool option2 = false;
    // Role and conference option are read on the first login only. After a later one they stay
    // false, and openMicAfterLogin has the count to tell the cases apart.
    if (count <= 1) {
        presenter = members->isDemo();
        host = members->isHost();
        if (presenter || host)
            mainLogDebug("host，demo first open video, audio");
        option2 = members->getConferenceOption(2);
    }
    const bool open =
        confera::openMicAfterLogin(count, presenter, host, option2, meetingPressureTestSetting() != 0);
    const short self = members->getMyTermId();
    // The microphone is set in either case, so no state from before the login carries over.
    if (open)
        audio->openMic(self);
    else
        audio->closeMic(self);
    // An item of 0 leaves the display as it is.
    if (const int item = DualDisplayMgr::instance()->savedItem())
        DualDisplayMgr::instance()->setDualDisplay(item);
}

void meetingMainDlg::ss_beenKickout(short, const std::string& reason) {
    // The reason text selects the exit kind, so the user gets the dialog that fits it.
    exitMeeting(confera::kickoutExitKind(QString::fromStdString(reason)));
}

void meetingMainDlg::ss_actorTypeChanged(short memberId, char, char newType) {
    CMemberMgr* members = getMemberInstance();
    if (!members || memberId != members->getMyTermId())
        return;
    // Only the user's own change of role gets here. The new type is stored before the actions are
    // refreshed, so the refresh already finds it in place.
    UIBusinessMgr::instance().setBusiness(newType);
    ActionMgr::instance()->updateAllActions();
}

void meetingMainDlg::ss_rightChanged() { ActionMgr::instance()->updateAllActions(); }

void meetingMainDlg::ss_openMicErr(short memberId, PLENOVA_ERR_DEF error) {
    CMemberMgr* members = getMemberInstance();
    if (members && members->hasMember(memberId)) {
        showSystemMessage(tr("For %1 open microphone failed! (%2)")
                              .arg(members->getNicknameById(memberId), getSDKErrDesc(int(error))),
                          0);
    }
    // Tested apart from the member lookup above, so this box appears even when the member is not
    // known.
    if (int(error) == 34) {
        NBMsgBox::information(this, tr("Tips"),
                              tr("Too many members opened microphone,please close others' microphone"),
                              NBMsgBox::Ok);
    }
}

void meetingMainDlg::slot_hotkeyErr() { systemSettingDlg::showDlg(this, systemSettingDlg::HotKeyPage, 0); }

void meetingMainDlg::ss_locWiFiDetectBad() {
    // The box below runs its own event loop, in which the same signal can arrive again. The guard
    // turns such calls away until closed() is reached, so boxes do not stack up.
    if (!m_wifiGuard.tryOpen())
        return;
    NBMsgBox::information(
        this, tr("Tip"),
        tr("Your wifi network signal is weak or signal interference causes the network very "
           "bad, please use the network cable!"),
        NBMsgBox::Ok, NBMsgBox::Ok, 8);
    m_wifiGuard.closed();
}

void meetingMainDlg::reportAppStatus() {
    // activeWindow() is null when none of this program's windows has the focus.
    const bool active = QApplication::activeWindow() != nullptr;
    if (active == m_appActive)
        return;
    // Only a change is reported, and it is stored even without a member manager, so it is not sent
    // later on.
    m_appActive = active;
    if (CMemberMgr* members = getMemberInstance())
        members->reportAppState(active);
}

void meetingMainDlg::slot_hotkey_mic() {
    CMemberMgr* members = getMemberInstance();
    AudioMgr* audio = getAudioMgrInstance();
    if (!members || !audio)
        return;
    const short self = members->getMyTermId();
    // A toggle: A_CLOSED opens the microphone, and any other status closes it.
    if (members->getAudioStatus(self) == Plenova::A_CLOSED)
        audio->openMic(self);
    else
        audio->closeMic(self);
}

void meetingMainDlg::slot_hotkey_screenShare() {
    const LiveLayout& live = LiveLayout::instance();
    // The hooks may be unset, so each is tested before it is called. Without hasScreenItem the key
    // can only add an item, never remove one.
    if (live.hasScreenItem && live.hasScreenItem()) {
        if (live.removeScreenItem)
            live.removeScreenItem();
    } else if (live.addScreenItem) {
        live.addScreenItem();
    }
}

void meetingMainDlg::slot_StopMeet() { exitMeeting(1); }

void meetingMainDlg::onSaveMeetDocs() {}

void meetingMainDlg::onSystemSet() { systemSettingDlg::showDlg(this, systemSettingDlg::LivePage, 0); }

void meetingMainDlg::slot_DoLogin() {
    LoginDlg* login = LoginDlg::instance();
    login->setParent(this, login->windowFlags());
    // The login from the start is modal over the main window, unlike the one ss_systemDropped
    // shows.
    login->setModal(true);
    login->updateVisible(false);
}

void meetingMainDlg::onAbout() { systemSettingDlg::showDlg(this, systemSettingDlg::AboutPage, 0); }

void meetingMainDlg::onAudio() { systemSettingDlg::showDlg(this, systemSettingDlg::AudioPage, 0); }

void meetingMainDlg::onVideo() { systemSettingDlg::showDlg(this, systemSettingDlg::CameraPage, 0); }

void meetingMainDlg::slot_expandRightBar(bool expand) {
    m_rightBar->setVisible(expand);
    // A layout does not count hidden widgets, so its minimum shrinks when the bar is hidden and
    // the window becomes narrower with it.
    QSize size = frame() && frame()->layout() ? frame()->layout()->minimumSize() : minimumSizeHint();
    const QMargins margins = shadowMargins();
    // The shadow lies around the frame and belongs to the window: a frame of 1000 by 600 with
    // margins of 10 on each side needs 1020 by 620.
    size += QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    setFixedSize(size);
}

void meetingMainDlg::ss_AcitveMainDlg(const QString& text) {
    activateMainWnd();
    // An empty text means that only the activation was asked for.
    if (text.isEmpty())
        return;
    auto* box = new NBMsgBox(this, CProductInfo::instance().productName(), text, NBMsgBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(NBMsgBox::Information);
    // The size has to be settled before the box is centred. A box of 400 by 200 on a screen of
    // 1920 by 1080 at the origin lands at 760, 440.
    box->adjustSize();
    // windowHandle() is null until the window has a native counterpart; the primary screen then
    // stands in.
    QScreen* screen = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
    if (screen)
        box->move(screen->geometry().center() - box->rect().center());
    box->show();
}

void meetingMainDlg::appActiveChanged() {
    VScreenShare* share = getScreenShareInstance();
    if (!share || !share->IsStarted())
        return;
    // Activation and inactivity both arrive at this slot, so the state is asked for here and not
    // taken from the signal.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        share->setAppForeground();
    else
        share->setAppBackground();
}

void meetingMainDlg::closeEvent(QCloseEvent* event) {
    // The window never closes by this event. It stays until the user has answered, and quitting
    // goes through appStartStopping.
    event->ignore();
    exitMeeting(1);
}

QRect meetingMainDlg::getMaxRect() {
    const QString brand = CProductInfo::instance().skinKey();
    // Two conditions must hold for the whole screen: the brand is one of those allowed it, and the
    // type in its settings file agrees. Every other case takes the base class's rectangle.
    if (confera::isWholeScreenBrand(brand)) {
        const QString type =
            qtutil::getPrivateProfileStr(QStringLiteral("CFG"), QStringLiteral("type"),
                                         confera::brandSettingsFile(qtutil::getAppDirPath(), brand));
        if (confera::maximisesToWholeScreen(type)) {
            QScreen* screen = this->screen();
            return screen ? screen->geometry() : QNoNCDialog::getMaxRect();
        }
    }
    return QNoNCDialog::getMaxRect();
}

LRESULT meetingMainDlg::winEvent(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kActivateMeetingMessage) {
        const qtutil::CAppParameterI& params = qtutil::CAppParameterI::instance();
        QString text;
        // A request for the meeting already running leaves the text empty, so the window just
        // comes forward. A request for another one also brings up the message.
        if (!isOwnMeetingRequest(params.getDomain(), params.getMeetID(), wParam, lParam)) {
            const QString live = qtutil::getLiveRoleName();
            text = tr("You can't join more than one %1 at the same time. if necessary please leave the "
                      "current %2 first!")
                       .arg(live, live);
        }
        emit s_AcitveMainDlg(text);
        // The answer is the same in both cases and tells the sender that this process has taken
        // the request.
        return LRESULT(kActivateTakenOver);
    }
    if (msg == kForceStopMeetingMessage) {
        mainLogInfo("WM_FORCE_STOP_MEETING, start to logout...");
        if (CLoginMgr* login = getLoginMgrInstance())
            login->logout();
        // Answered first: the sender waits for the reply while this process stops.
        QMetaObject::invokeMethod(
            this, [this] { appStartStopping(false); }, Qt::QueuedConnection);
        return LRESULT(kActivateTakenOver);
    }
    if (msg == WM_HOTKEY) {
        onHotkeyMessage(int(wParam));
        return 0;
    }
    return 0;
}

void meetingMainDlg::onHotkeyMessage(int id) {
    // accept() is given the id and the current time in milliseconds; a press it turns down is
    // dropped before it is logged or acted on.
    if (!m_hotkeys.accept(id, m_clock()))
        return;
    mainLogInfo("onHotkeyMessage:%d", id);
    // The signals are connected to this class's own slots in the constructor, so the toggles run
    // from there; an id without an action does nothing.
    switch (confera::hotkeyAction(id)) {
    case confera::HotkeyAction::ScreenShare: emit s_hotkey_screenShare(); break;
    case confera::HotkeyAction::Microphone: emit s_hotkey_mic(); break;
    case confera::HotkeyAction::None: break;
    }
}
