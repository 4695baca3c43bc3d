/*
 * Connects the control bar's buttons to the engine and the live canvas, and lets the engine's
 * answers decide what the bar shows. Clicks only send requests: the broadcast buttons, the live
 * time, the share menu and the sharing windows change when the matching response or notification
 * arrives. The canvas is reached through the callbacks of LiveLayout, and those that are unset are
 * skipped. A screen share runs from menu entry to stored configuration to canvas item, and the
 * engine's report then brings up the program monitor or the area frame.
 */
#include "confera_share_windows/MainControlWidget.h"

#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "confera_services/EngineTexts.h"
#include "confera_services/LiveLayout.h"
#include "confera_services/LocalMicButton.h"
#include "confera_services/UIInterface.h"
#include "confera_share_logic/ControlBarRules.h"
#include "confera_share_logic/ShareAreaRules.h"
#include "confera_share_windows/CEnumWndDlg.h"
#include "confera_share_windows/CShareQRCode.h"
#include "confera_share_windows/addVideoDlg.h"
#include "plenova/Plenova.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/QArrowMenu.h"
#include "win/Time.h"
#include "win/TopWindows.h"

using namespace confera;
using ui_controls::NBMsgBox;
using ui_controls::QArrowDialog;
using ui_controls::QArrowMenu;

namespace {

// Returns null while there is no UIInterface; the callers then open their dialogs without a
// parent.
QWidget* controlBarMainWidget() {
    UIInterface* ui = UIInterface::instance();
    return ui ? ui->mainWidget() : nullptr;
}

QIcon controlBarIcon(const QString& normal, const QString& active) {
    QIcon icon;
    icon.addFile(normal, QSize(), QIcon::Normal, QIcon::Off);
    // Without an active picture Qt derives the hover look from the normal one, as for the
    // microphone button.
    if (!active.isEmpty())
        icon.addFile(active, QSize(), QIcon::Active, QIcon::Off);
    return icon;
}

QToolButton* controlBarToolButton(QWidget* parent, const char* name, const QString& normal,
                                  const QString& active) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(controlBarIcon(normal, active));
    button->setIconSize(QSize(24, 24));
    // Auto raise is what makes Qt's common style draw the Active picture under the mouse.
    button->setAutoRaise(true);
    return button;
}

QHBoxLayout* controlBarRow(QWidget* owner, const char* name, int spacing, int sideMargin) {
    auto* row = new QHBoxLayout(owner);
    row->setObjectName(QLatin1String(name));
    row->setSpacing(spacing);
    row->setContentsMargins(sideMargin, 0, sideMargin, 0);
    return row;
}

// A top-level window of this program by its native id (none created for the asking).
QWidget* controlBarOwnWindow(quint32 window) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // The test for 0 keeps a widget without a native window from matching a request for window
        // 0.
        if (widget->internalWinId() != 0 && quint32(widget->internalWinId()) == window)
            return widget;
    }
    return nullptr;
}

// Windows of this program are answered from Qt and all others by asking the system.
// arrangeSharedWindows passes this function to the start plan as its way of finding a window's
// process.
quint32 controlBarProcessOf(quint32 window) {
    if (controlBarOwnWindow(window))
        return quint32(QCoreApplication::applicationPid());
    return TopWindowProcessId(window);
}

}  // namespace

// The form and the menus come first because the connections below need their widgets. Within this
// class the groups and the live state are first set after login, in ss_afterLoginSuccess.
MainControlWidget::MainControlWidget(QWidget* parent) : QWidget(parent) {
    setupForm();
    initShareMenu();

    connect(&m_liveTimer, &QTimer::timeout, this, &MainControlWidget::slot_updateLiveTime);
    connect(m_btnAddVideo, &QToolButton::clicked, this, &MainControlWidget::slot_addVideoClicked);
    // A change of the cameras takes the same slot as the button, so it opens the camera balloon
    // too; the role check in the slot limits this to the host.
    connect(getVideoMgrInstance(), &VideoMgr::s_cammeraDevChanged, this,
            &MainControlWidget::slot_addVideoClicked);
    connect(m_btnAddOthers, &QToolButton::clicked, this, &MainControlWidget::slot_addOthersClicked);
    connect(m_btnAddScreen, &QToolButton::clicked, this, &MainControlWidget::slot_addScreenClicked);
    connect(m_btnStartLive, &QPushButton::clicked, this, &MainControlWidget::slot_startClicked);
    connect(m_btnStopLive, &QPushButton::clicked, this, &MainControlWidget::slot_stopClicked);
    connect(m_btnShare, &QToolButton::clicked, this, &MainControlWidget::slot_shareClicked);
    LocalMicButton& mic = LocalMicButton::instance();
    // Naming this as the context ends the connection with the bar, although the microphone object
    // is a singleton.
    connect(m_btnMicControl, &QToolButton::clicked, this, [] { LocalMicButton::instance().clickButton(); });
    mic.attachList();
    connect(&mic, &LocalMicButton::s_audioBtnStateChanged, this,
            &MainControlWidget::slot_audioBtnStateChanged);
    connect(getLoginMgrInstance(), &CLoginMgr::s_afterLoginSuccess, this,
            &MainControlWidget::ss_afterLoginSuccess);
    connect(getMemberInstance(), &CMemberMgr::s_actorTypeChanged, this,
            &MainControlWidget::ss_actorTypeChanged);
    CBroadCast* broadcast = getBroadCastInstance();
    connect(broadcast, &CBroadCast::s_startBroadCastRsp, this, &MainControlWidget::ss_startBroadCastRsp);
    connect(broadcast, &CBroadCast::s_stopBroadCastRsp, this, &MainControlWidget::ss_stopBroadCastRsp);
    VScreenShare* share = getScreenShareInstance();
    connect(share, &VScreenShare::s_notifyStartScreenShare, this,
            &MainControlWidget::ss_notifyChangeScreenShare);
    connect(share, &VScreenShare::s_notifyStopScreenShare, this,
            &MainControlWidget::ss_notifyChangeScreenShare);
    connect(&m_areaDlg, &CShareAreaDlg::s_updateShareRt, this, &MainControlWidget::slot_updateAreaShareRt);
    // The end of the shared program takes the same way as the "Stop sharing" entry.
    connect(&m_shareMgr, &ShareManager::s_AppShareStoped, this, &MainControlWidget::slot_delShareItem);

    // Replaces the height given in setupForm: 70 px at scale 1, 105 at 1.5.
    setFixedHeight(int(70 * qtutil::getScreenScale()));
}

MainControlWidget::~MainControlWidget() = default;

void MainControlWidget::setupForm() {
    setObjectName(QStringLiteral("MainControlWidget"));
    setWindowTitle(tr("BroadCastPage"));
    resize(1068, 70);
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    m_toolFrame = new QFrame(this);
    m_toolFrame->setObjectName(QStringLiteral("toolFrame"));
    column->addWidget(m_toolFrame);
    QHBoxLayout* groups = controlBarRow(m_toolFrame, "horizontalLayout", 0, 0);

    m_widget1 = new QWidget(m_toolFrame);
    m_widget1->setObjectName(QStringLiteral("widget1"));
    QHBoxLayout* sources = controlBarRow(m_widget1, "horizontalLayout_2", 30, 30);
    m_btnAddScreen = controlBarToolButton(m_widget1, "btnAddScreen", QStringLiteral(":/Res/screen.png"),
                                          QStringLiteral(":/Res/screen_pressed.png"));
    m_btnAddVideo = controlBarToolButton(m_widget1, "btnAddVideo", QStringLiteral(":/Res/camera.png"),
                                         QStringLiteral(":/Res/camera_pressed.png"));
    m_btnAddOthers = controlBarToolButton(m_widget1, "btnAddOthers", QStringLiteral(":/Res/edit.png"),
                                          QStringLiteral(":/Res/edit_pressed.png"));
    m_lbLiveTime = new QLabel(tr("TextLabel"), m_widget1);
    m_lbLiveTime->setObjectName(QStringLiteral("lbLiveTime"));
    sources->addWidget(m_btnAddScreen);
    sources->addWidget(m_btnAddVideo);
    sources->addWidget(m_btnAddOthers);
    sources->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    sources->addWidget(m_lbLiveTime);

    m_widget2 = new QWidget(m_toolFrame);
    m_widget2->setObjectName(QStringLiteral("widget2"));
    QHBoxLayout* live = controlBarRow(m_widget2, "horizontalLayout_4", 30, 0);
    m_btnStartLive = new QPushButton(tr("Start"), m_widget2);
    m_btnStartLive->setObjectName(QStringLiteral("btnStartLive"));
    m_btnStartLive->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_btnStopLive = new QPushButton(tr("Stop"), m_widget2);
    m_btnStopLive->setObjectName(QStringLiteral("btnStopLive"));
    m_btnStopLive->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    live->addWidget(m_btnStartLive);
    live->addWidget(m_btnStopLive);

    m_widget3 = new QWidget(m_toolFrame);
    m_widget3->setObjectName(QStringLiteral("widget3"));
    QHBoxLayout* right = controlBarRow(m_widget3, "horizontalLayout_3", 30, 30);
    // Set before the button is made from it, and kept because micIconPath reports the picture in
    // use, which a QIcon does not tell.
    m_micIcon = micClosedIcon();
    m_btnMicControl = controlBarToolButton(m_widget3, "btnMicControl", m_micIcon, QString());
    m_btnShare = controlBarToolButton(m_widget3, "btnShare", QStringLiteral(":/Res/share.png"),
                                      QStringLiteral(":/Res/share_pressed.png"));
    right->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    right->addWidget(m_btnMicControl);
    right->addWidget(m_btnShare);

    // The stretch of 2:1:2 gives the outer groups equal shares, so Start and Stop sit in the
    // middle: of 1068 px about 427, 214 and 427, as long as no group needs more.
    groups->addWidget(m_widget1, 2);
    groups->addWidget(m_widget2, 1);
    groups->addWidget(m_widget3, 2);
}

// The action belongs to the bar, while the menu that shows it belongs to the main dialog when
// there is one.
QAction* MainControlWidget::makeAction(const QString& text, const QString& normalIcon,
                                       const QString& hoverIcon) {
    auto* action = new QAction(controlBarIcon(normalIcon, hoverIcon), text, this);
    return action;
}

void MainControlWidget::initShareMenu() {
    // The menus belong to the main dialog (this bar without one).
    QWidget* owner = controlBarMainWidget();
    if (!owner)
        owner = this;
    m_shareMenu = new QArrowMenu(QArrowDialog::ArrowBottom, owner);
    m_shareMenu->setObjectName(QStringLiteral("shareMenu"));
    const struct {
        ShareEntry entry;
        const char* normal;
        const char* hover;
    } shares[] = {
        {ShareEntry::Screen, ":/Res/share_screen.png", ":/Res/share_screen_hover.png"},
        {ShareEntry::Application, ":/Res/share_app.png", ":/Res/share_app_hover.png"},
        {ShareEntry::Area, ":/Res/share_area.png", ":/Res/share_area_hover.png"},
    };
    for (const auto& s : shares) {
        // The text is more than a label: slot_screenClicked turns it back into the entry with
        // shareEntryOfText. An action whose text that function does not know would do nothing when
        // clicked.
        QAction* action =
            makeAction(shareEntryText(s.entry), QLatin1String(s.normal), QLatin1String(s.hover));
        connect(action, &QAction::triggered, this, &MainControlWidget::slot_screenClicked);
        m_shareMenu->addAction(action);
    }

    m_addOthersMenu = new QArrowMenu(QArrowDialog::ArrowBottom, owner);
    m_addOthersMenu->setObjectName(QStringLiteral("addOthersMenu"));
    QAction* media = makeAction(tr("Add media"), QStringLiteral(":/Res/add_media.png"),
                                QStringLiteral(":/Res/add_media_hover.png"));
    connect(media, &QAction::triggered, this, &MainControlWidget::slot_mediaClicked);
    m_addOthersMenu->addAction(media);
    QAction* text = makeAction(tr("Add text"), QStringLiteral(":/Res/add_text.png"),
                               QStringLiteral(":/Res/add_text_hover.png"));
    connect(text, &QAction::triggered, this, &MainControlWidget::slot_textClicked);
    m_addOthersMenu->addAction(text);
    QAction* pic = makeAction(tr("Add picture"), QStringLiteral(":/Res/add_pic.png"),
                              QStringLiteral(":/Res/add_pic_hover.png"));
    connect(pic, &QAction::triggered, this, &MainControlWidget::slot_picClicked);
    m_addOthersMenu->addAction(pic);

    // Takes the place of the share menu at the screen button while the canvas holds a screen item.
    m_stopShareMenu = new QArrowMenu(QArrowDialog::ArrowBottom, owner);
    m_stopShareMenu->setObjectName(QStringLiteral("stopShareMenu"));
    QAction* stop = makeAction(tr("Stop sharing"), QStringLiteral(":/Res/stop_share.png"),
                               QStringLiteral(":/Res/stop_share_hover.png"));
    connect(stop, &QAction::triggered, this, &MainControlWidget::slot_delShareItem);
    m_stopShareMenu->addAction(stop);
}

void MainControlWidget::updateHostControls() {
    const ControlBarParts parts = controlBarParts(getMemberInstance()->isHost());
    m_widget1->setVisible(parts.sources);
    m_widget2->setVisible(parts.liveSwitch);
    m_btnMicControl->setVisible(parts.mic);
    // The microphone and share buttons sit in this group, so their own flags have an effect only
    // while the group is visible.
    m_widget3->setVisible(parts.shareGroup);
    m_btnShare->setVisible(parts.share);
}

// Puts the buttons, the time label and the timer in line with the given state. It is run again for
// every answer to a start or stop, so it must work from any earlier state.
void MainControlWidget::setLiveState(bool living) {
    const LiveSwitchState state = liveSwitchState(living);
    m_btnStopLive->setVisible(state.stopVisible);
    m_btnStartLive->setVisible(state.startVisible);
    // Undoes the disabling by slot_startClicked and slot_stopClicked; without it a failed request
    // would leave its button dead.
    m_btnStopLive->setEnabled(true);
    m_btnStartLive->setEnabled(true);
    m_lbLiveTime->setVisible(state.timeVisible);
    // The engine's elapsed time and the tick are taken together as one starting point, so joining
    // a broadcast that already runs continues its time instead of starting at zero.
    m_liveBase = living ? getBroadCastInstance()->getLiveElapsed() : 0;
    m_liveStartTick = GetTickCount();
    if (state.timerRunning) {
        // The timer first fires after a whole interval; this call puts the right time in the label
        // at once.
        slot_updateLiveTime();
        m_liveTimer.start(kLiveTimeIntervalMs);
    } else {
        m_liveTimer.stop();
    }
}

void MainControlWidget::slot_updateLiveTime() {
    // Worked out from the tick count each time and not by counting timer events, so a late or
    // dropped event does not make the shown time lag for good.
    m_lbLiveTime->setText(liveTimeText(liveSeconds(GetTickCount(), m_liveStartTick, m_liveBase)));
}

void MainControlWidget::slot_startClicked() {
    // Blocks a second request until the engine has answered; ss_startBroadCastRsp enables the
    // button again through setLiveState.
    m_btnStartLive->setEnabled(false);
    getBroadCastInstance()->start(QVariant());
}

void MainControlWidget::slot_stopClicked() {
    // Enabled again in ss_stopBroadCastRsp, whatever the result.
    m_btnStopLive->setEnabled(false);
    getBroadCastInstance()->stop(QVariant());
}

void MainControlWidget::ss_startBroadCastRsp(PLENOVA_ERR_DEF err) {
    // The state is asked from the engine and not derived from err, so a failed start shows what
    // really runs. It is set before the message box, which would otherwise stay open over a bar
    // with a disabled button.
    setLiveState(getBroadCastInstance()->isBroadcasting());
    if (err != PLENOVA_OK)
        NBMsgBox::information(controlBarMainWidget(), tr("Tips"),
                              tr("start broadcast failed!(%1)").arg(engineErrorText(err)), NBMsgBox::Ok, 0,
                              -1);
}

void MainControlWidget::ss_stopBroadCastRsp(PLENOVA_ERR_DEF err) {
    // After a failed stop the broadcast may still run; the bar then shows Stop and the time again.
    setLiveState(getBroadCastInstance()->isBroadcasting());
    if (err != PLENOVA_OK) {
        NBMsgBox::information(controlBarMainWidget(), tr("Tips"),
                              tr("stop broadcast failed!(%1)").arg(engineErrorText(err)), NBMsgBox::Ok, 0,
                              -1);
        // The question about a playback video is put only after a successful stop.
        return;
    }
    const int answer =
        NBMsgBox::question(controlBarMainWidget(), tr("Tips"),
                           tr("Do you want to generate a playback video for this live broadcast?"),
                           NBMsgBox::Yes | NBMsgBox::No, 0, -1);
    if (answer == NBMsgBox::Yes)
        getBroadCastInstance()->genPlaybackVideo(QVariant());
}

void MainControlWidget::ss_afterLoginSuccess() {
    // A broadcast may already be running at login, so the state is read and not assumed to be off.
    setLiveState(getBroadCastInstance()->isBroadcasting());
    updateHostControls();
}

// Reacts only to a change of the local member's role. The old and new role are ignored because
// updateHostControls asks the engine itself.
void MainControlWidget::ss_actorTypeChanged(short termId, char, char) {
    if (termId == getMemberInstance()->getMyTermId())
        updateHostControls();
}

void MainControlWidget::slot_audioBtnStateChanged(short termId) {
    CMemberMgr* members = getMemberInstance();
    const short myId = members->getMyTermId();
    // Stays 0 if the engine has no record of the local member; otherwise it is the terminal bound
    // to that member.
    short boundId = 0;
    if (const MemberLocalData* me = members->getMemberInfo(myId))
        boundId = me->member.bindTermID;
    // Drops reports about terminals that micFollows does not tie to this member.
    if (!micFollows(termId, myId, boundId))
        return;
    const LocalMicButton& mic = LocalMicButton::instance();
    // Picture and tip are taken for the reported terminal, which need not have the local member's
    // own id.
    m_micIcon = micIconForState(mic.stateJob(termId));
    m_btnMicControl->setIcon(controlBarIcon(m_micIcon, QString()));
    m_btnMicControl->setToolTip(mic.tipFor(termId));
}

void MainControlWidget::slot_shareClicked() {
    // exec runs its own event loop, in which the main dialog may go and take this child with it.
    // The QPointer is null in that case, and deleting null does nothing.
    QPointer<CShareQRCode> dialog = new CShareQRCode(controlBarMainWidget());
    dialog->exec();
    delete dialog.data();
}

void MainControlWidget::slot_addVideoClicked() {
    if (!getMemberInstance()->isHost())
        return;
    // Every call makes a new balloon, which is not kept here because it deletes itself on closing.
    auto* balloon = new addVideoDlg(controlBarMainWidget());
    balloon->showBeside(m_btnAddVideo);
}

void MainControlWidget::slot_addOthersClicked() { m_addOthersMenu->showBeside(m_btnAddOthers); }

void MainControlWidget::slot_addScreenClicked() {
    const LiveLayout& layout = LiveLayout::instance();
    // Without the callback the canvas counts as having no screen item, and the share menu opens.
    const bool hasScreen = layout.hasScreenItem && layout.hasScreenItem();
    (hasScreen ? m_stopShareMenu : m_shareMenu)->showBeside(m_btnAddScreen);
}

// Handles all three entries of the share menu and finds the one clicked through sender(), so it
// has to be triggered by an action; a direct call finds no entry and returns.
void MainControlWidget::slot_screenClicked() {
    auto* action = qobject_cast<QAction*>(sender());
    const std::optional<ShareEntry> entry = action ? shareEntryOfText(action->text()) : std::nullopt;
    if (!entry)
        return;
    VScreenShare* share = getScreenShareInstance();
    Plenova::ScreenShareCfg cfg;
    // Starts from the present configuration, so that shareCfgForEntry gets the current settings
    // together with the new choice.
    share->getScreenShareCfg(cfg);
    // Stays 0 for the screen and area entries; only the program chooser fills it.
    quint32 chosen = 0;
    if (*entry == ShareEntry::Application) {
        CEnumWndDlg chooser(controlBarMainWidget());
        // Leaving the chooser without a choice returns before anything is stored, so configuration
        // and canvas stay as they were.
        if (chooser.exec() != QDialog::Accepted)
            return;
        chosen = chooser.selectedWnd();
    }
    // Uses the screen the bar is on, then the primary one. With no screen at all the rectangle is
    // empty.
    QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect screenRect = shown ? shown->geometry() : QRect();
    // Stored before the item is added, so the configuration is already in place when the canvas
    // takes up the share.
    share->setScreenShareCfg(shareCfgForEntry(cfg, *entry, chosen, screenRect));
    const LiveLayout& layout = LiveLayout::instance();
    if (layout.addScreenItem)
        layout.addScreenItem();
}

// Runs for every step of a drag on the area frame, so a running share follows the frame while it
// moves. The configuration is read first because only the area is new.
void MainControlWidget::slot_updateAreaShareRt(QRect rect) {
    VScreenShare* share = getScreenShareInstance();
    Plenova::ScreenShareCfg cfg;
    share->getScreenShareCfg(cfg);
    share->setScreenShareCfg(shareCfgWithArea(cfg, rect));
}

// Serves both the start and the stop report: it asks for the present state instead of trusting
// which signal came. On a stop it clears monitor and frame alike, whichever kind of share it was.
void MainControlWidget::ss_notifyChangeScreenShare() {
    VScreenShare* share = getScreenShareInstance();
    const bool sharing = share->isSharing();
    if (sharing) {
        arrangeSharedWindows();
    } else {
        m_shareMgr.stopMonitor();
        m_areaDlg.hide();
    }
    // No second share can be picked from the menu while one runs.
    m_shareMenu->setEnabled(!sharing);
}

// Carries out the plan that shareStartPlan makes from the configuration: minimise the main dialog,
// bring the shared windows to the front, show the area frame. Steps the plan leaves out are
// skipped.
void MainControlWidget::arrangeSharedWindows() {
    Plenova::ScreenShareCfg cfg;
    getScreenShareInstance()->getScreenShareCfg(cfg);
    QWidget* main = controlBarMainWidget();
    // Window and process both stay 0 without a main dialog, which tells the plan that there is
    // none.
    const quint32 mainWindow = main ? quint32(main->winId()) : 0;
    const quint32 mainProcess = main ? quint32(QCoreApplication::applicationPid()) : 0;
    const ShareStartPlan plan = shareStartPlan(cfg, mainWindow, mainProcess, controlBarProcessOf);
    // Done before the windows are raised, so that minimising does not disturb the order and
    // activation set below.
    if (plan.minimiseMain && main)
        main->showMinimized();
    for (const ShareWindowStep& step : plan.windows) {
        // The monitor ignores a start while it watches, so with several windows the first valid
        // process is the one it follows.
        m_shareMgr.startMonitor(int(step.processId));
        // Has to be tested first: the main dialog is also one of this program's own windows and
        // would otherwise be hidden and shown again by the next branch.
        if (step.mainWindow && main) {
            main->showNormal();
            main->raise();
            main->activateWindow();
        } else if (QWidget* own = controlBarOwnWindow(step.window)) {
            // Own windows go through Qt, so that the widget's idea of being shown or hidden
            // matches the real window; windows of other programs are handled by their id.
            own->hide();
            own->showNormal();
            own->raise();
            own->activateWindow();
        } else {
            HideTopWindow(step.window);
            ShowTopWindowNormal(step.window);
            ActivateTopWindow(step.window);
        }
    }
    if (!plan.area.isEmpty()) {
        // Set before show, because the frame's showEvent places its hint by the current position.
        // Setting it from here does not emit s_updateShareRt, so the configuration is not written
        // back.
        m_areaDlg.setGeometry(shareAreaOuterRect(plan.area));
        m_areaDlg.show();
        m_areaDlg.activateWindow();
    }
}

// Only takes the item off the canvas. The monitor and the area frame are cleared later, in
// ss_notifyChangeScreenShare, when the engine reports that sharing has stopped.
void MainControlWidget::slot_delShareItem() {
    const LiveLayout& layout = LiveLayout::instance();
    if (layout.removeScreenItem)
        layout.removeScreenItem();
}

void MainControlWidget::slot_mediaClicked() {
    const LiveLayout& layout = LiveLayout::instance();
    if (layout.toggleMediaList)
        layout.toggleMediaList();
}

void MainControlWidget::slot_textClicked() {
    const LiveLayout& layout = LiveLayout::instance();
    LiveTextInfo text;
    // The starting size is fitted to the scale at which the canvas is displayed; without that
    // callback the scale counts as 1.
    text.font.setPointSize(captionPointSize(layout.displayScale ? layout.displayScale() : 1.0f));
    text.color = QColor(255, 83, 83, 255);
    // The editor gets the preset size and colour and works on text itself. When it returns false,
    // or there is no editor, nothing is added.
    if (!layout.editText || !layout.editText(text, controlBarMainWidget()))
        return;
    if (layout.addTextItem)
        layout.addTextItem(text);
}

void MainControlWidget::slot_picClicked() {
    // Without a UIInterface the folder is empty, and the file dialog opens in the current
    // directory.
    UIInterface* ui = UIInterface::instance();
    const QString path = QFileDialog::getOpenFileName(controlBarMainWidget(), tr("Open the image file"),
                                                      ui ? ui->lastOpenDir() : QString(),
                                                      tr("Image files (*.jpg *.png *.bmp)"));
    // An empty path means that the user cancelled.
    if (path.isEmpty())
        return;
    const LiveLayout& layout = LiveLayout::instance();
    if (layout.addPicItem)
        layout.addPicItem(path);
}
