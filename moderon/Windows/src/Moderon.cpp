#include "moderon_windows/Moderon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "confera_shared/CProductInfo.h"
#include "confera_shared/MainLog.h"
#include "moderon_logic/CApp.h"
#include "moderon_logic/ClientSettings.h"
#include "moderon_logic/DialogPlace.h"
#include "moderon_logic/StartCommand.h"
#include "moderon_logic/WebAddress.h"
#include "moderon_windows/CSystemTrayIcon.h"
#include "moderon_windows/ClientWidgets.h"
#include "moderon_windows/DlgAbout.h"
#include "moderon_windows/Login.h"
#include "moderon_windows/MeetingCreate.h"
#include "moderon_windows/MeetingInfoList.h"
#include "moderon_windows/Setting.h"
#include "moderon_windows/WindowServices.h"
#include "qtutil/CustomTextTable.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/QWidgetMoveHandler.h"

namespace moderon {

namespace {

QIcon moreMenuIcon(const char* normal, const char* active) {
    QIcon icon(QString::fromLatin1(normal));
    icon.addFile(QString::fromLatin1(active), QSize(), QIcon::Active);
    return icon;
}

QToolButton* mainToolButton(const char* name, const char* icon, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setToolTip(tip);
    return button;
}

}  // namespace

Moderon::Hooks& Moderon::hooks() {
    static Hooks set{
        [] { Login::instance().logout(); },
        [] { Login::instance().applyNetSetting(); },
        [] {
            if (CApp::instance())
                CApp::instance()->quitApp();
        },
        [](QDialog* dialog) { dialog->exec(); },
    };
    return set;
}

Moderon::Moderon(QWidget* parent)
    : QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint) {
    setObjectName(QStringLiteral("Moderon"));
    buildForm();
    setWindowTitle(CApp::instance() ? CApp::instance()->productName()
                                    : confera::CProductInfo::instance().productName());
    const float scale = qtutil::getScreenScale();
    setFixedSize(static_cast<int>(336 * scale), static_cast<int>(716 * scale));
    auto* mover = new ui_controls::QWidgetMoveHandler(this, this);
    m_widgetUserInfo->installEventFilter(mover);
    connect(m_btnToolUsrMgr, &QToolButton::clicked, this, &Moderon::slot_goWebUsrMgr);
    connect(m_btnRefreshList, &QToolButton::clicked, this, &Moderon::slot_refreshList);
    connect(m_searchWnd, &SearchEdit::s_textChanged, this, &Moderon::slot_searchClicked);
    connectTrayAndEngine();
    connect(this, &Moderon::s_searchClicked, m_liveList, &MeetingInfoList::slot_searchList);
    connect(m_createForm, &MeetingCreate::s_createMeeting, this, &Moderon::slot_createMeeting);
    connect(m_createForm, &MeetingCreate::s_createCancel, this, &Moderon::slot_createCancel);
    connect(this, &Moderon::s_clearData, m_createForm, &MeetingCreate::slot_clearData);
    restorePosition();
    buildMoreMenu();
    connect(m_btnAddLive, &QToolButton::clicked, this, &Moderon::slot_btnCreateClicked);
    if (confera::CProductInfo::instance().isItemHidden(QStringLiteral("MGR_AcntMgrBtn")))
        m_btnToolUsrMgr->hide();
    slot_loginSuccess();
}

Moderon::~Moderon() {
    savePosition();
    CSystemTrayIcon::instance()->setVisible(false);
    delete m_menuMore;
}

void Moderon::buildForm() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ModeronClass"));
    auto* gridLayout_2 = new QGridLayout(client);
    gridLayout_2->setSpacing(6);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    m_stackedWidget = new QStackedWidget(client);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    gridLayout_2->addWidget(m_stackedWidget, 0, 0);

    m_pageWin = new QWidget();
    m_pageWin->setObjectName(QStringLiteral("page_win"));
    auto* verticalLayout_3 = new QVBoxLayout(m_pageWin);
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    m_widgetUserInfo = new QWidget(m_pageWin);
    m_widgetUserInfo->setObjectName(QStringLiteral("widgetUserInfo"));
    m_widgetUserInfo->setMinimumSize(320, 170);
    auto* horizontalLayout_2 = new QHBoxLayout(m_widgetUserInfo);
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout_3->addWidget(m_widgetUserInfo);
    auto* widgetMain = new QWidget(m_pageWin);
    widgetMain->setObjectName(QStringLiteral("widgetMain"));
    auto* gridLayout = new QGridLayout(widgetMain);
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    m_liveStackedWidget = new QStackedWidget(widgetMain);
    m_liveStackedWidget->setObjectName(QStringLiteral("liveStackedWidget"));
    gridLayout->addWidget(m_liveStackedWidget, 0, 0);
    verticalLayout_3->addWidget(widgetMain);
    m_stackedWidget->addWidget(m_pageWin);

    auto* listPage = new QWidget();
    listPage->setObjectName(QStringLiteral("listPage"));
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setSpacing(0);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_searchWnd = new SearchEdit(listPage);
    m_searchWnd->setObjectName(QStringLiteral("searchWnd"));
    m_searchWnd->setMinimumHeight(32);
    m_searchWnd->setFocusPolicy(Qt::NoFocus);
    listLayout->addWidget(m_searchWnd);
    listLayout->addSpacing(4);
    m_liveList = new MeetingInfoList(nullptr);
    listLayout->addWidget(m_liveList);
    auto* widgetTools = new QWidget(listPage);
    widgetTools->setObjectName(QStringLiteral("widgetTools"));
    widgetTools->setMinimumHeight(40);
    auto* toolsLayout = new QHBoxLayout(widgetTools);
    toolsLayout->setSpacing(0);
    toolsLayout->setContentsMargins(20, 0, 10, 0);
    m_btnAddLive = mainToolButton("btnAddLive", ":/Res/meetingcreate.png",
                                  tr("<html><head/><body><p>create live</p></body></html>"), widgetTools);
    m_btnAddLive->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_btnAddLive->setAutoRaise(true);
    m_btnAddLive->setText(tr("Add live"));
    toolsLayout->addWidget(m_btnAddLive);
    toolsLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnToolUsrMgr = mainToolButton("btnToolUsrMgr", ":/Res/usrmgr.png",
                                     tr("<html><head/><body><p>user manager</p></body></html>"), widgetTools);
    toolsLayout->addWidget(m_btnToolUsrMgr);
    m_btnRefreshList =
        mainToolButton("btnRefreshList", ":/Res/refresh.png",
                       tr("<html><head/><body><p>refresh list</p></body></html>"), widgetTools);
    toolsLayout->addWidget(m_btnRefreshList);
    listLayout->addWidget(widgetTools);
    m_liveStackedWidget->addWidget(listPage);

    auto* addPage = new QWidget();
    addPage->setObjectName(QStringLiteral("addPage"));
    auto* addLayout = new QVBoxLayout(addPage);
    addLayout->setContentsMargins(0, 0, 0, 0);
    m_createForm = new MeetingCreate(addPage);
    addLayout->addWidget(m_createForm);
    m_liveStackedWidget->addWidget(addPage);
    m_liveStackedWidget->setCurrentIndex(0);

    m_lineOffPage = new QWidget();
    m_lineOffPage->setObjectName(QStringLiteral("lineOffPage"));
    auto* lineOffLayout = new QVBoxLayout(m_lineOffPage);
    lineOffLayout->setContentsMargins(0, 0, 0, 0);
    m_stackedWidget->addWidget(m_lineOffPage);
    m_stackedWidget->setCurrentIndex(0);
    setClientWidget(client, true);
}

void Moderon::connectTrayAndEngine() {
    CSystemTrayIcon* tray = CSystemTrayIcon::instance();
    tray->setMainWindow(this);
    tray->setVisible(true);
    connect(tray, &CSystemTrayIcon::s_showNormal, this, &Moderon::slot_activeMainDlg);
    connect(tray, &CSystemTrayIcon::s_hide, this, &QWidget::close);
    connect(tray, &CSystemTrayIcon::s_showSetting, this, &Moderon::slot_showDialogSetting);
    connect(tray, &CSystemTrayIcon::s_changeUser, this, &Moderon::slot_ChangeUser);
    connect(tray, &CSystemTrayIcon::s_exitApp, this, &Moderon::slot_exitApp);
    connect(tray, &CSystemTrayIcon::s_showAboutDialog, this, &Moderon::slot_showAboutDialog);
    connect(this, &Moderon::s_AcitveMainDlg, this, &Moderon::slot_activeMainDlg);
    if (CApp::instance())
        connect(CApp::instance(), &CApp::s_activateMainDlg, this, &Moderon::s_AcitveMainDlg);

    MeetingMgr* engine = GetMeetingMgr();
    connect(engine, &MeetingMgr::s_createMeetingRsp, this, &Moderon::slot_refreshList);
    qRegisterMetaType<PLENOVAMGR_ERR_DEF>("PLENOVAMGR_ERR_DEF");
    connect(engine, &MeetingMgr::s_startMeetingRsp, this, &Moderon::slot_startMeetingRsp);
    connect(engine, &MeetingMgr::s_startMeetingEx, this, &Moderon::slot_startMeetingEx);
    connect(engine, &MeetingMgr::s_releaseCallRsp, this, &Moderon::slot_releaseCallSucceed);
    connect(engine, &MeetingMgr::s_releaseCallEx, this, &Moderon::slot_releaseCallFailed);
    connect(engine, &MeetingMgr::s_notifyKickoutUser, this, &Moderon::s_notifyKickoutUser);
}

void Moderon::buildMoreMenu() {
    m_menuMore = new QMenu();
    m_menuMore->setObjectName(QStringLiteral("menuMore"));
    const struct {
        QString text;
        const char* normal;
        const char* active;
        void (Moderon::*slot)();
    } entries[] = {
        {tr("Change user"), ":/Res/action_userchange.png", ":/Res/action_userchange_selected.png",
         &Moderon::slot_ChangeUser},
        {tr("Net Set"), ":/Res/action_setting.png", ":/Res/action_setting_selected.png",
         &Moderon::slot_showDialogSetting},
        {tr("About"), ":/Res/action_about.png", ":/Res/action_about_selected.png",
         &Moderon::slot_showAboutDialog},
        {tr("Exit"), ":/Res/action_exit.png", ":/Res/action_exit_selected.png", &Moderon::slot_exitApp},
    };
    for (const auto& entry : entries) {
        auto* action = new QWidgetAction(this);
        auto* button = new QToolButton(this);
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIcon(moreMenuIcon(entry.normal, entry.active));
        button->setText(entry.text);
        action->setDefaultWidget(button);
        m_menuMore->addAction(action);
        connect(button, &QToolButton::clicked, m_menuMore, &QMenu::close);
        connect(button, &QToolButton::clicked, this, entry.slot);
    }
}

void Moderon::restorePosition() {
    const QString stored =
        qtutil::NBIniDatFile::instance().readString(QStringLiteral("mgrDlgPos"), QStringLiteral("CFG"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(1920, 1080);
    move(restoredDialogPos(clientSettings().mgrDlgPos, stored, screenSize, width()));
}

void Moderon::savePosition() {
    qtutil::NBIniDatFile::instance().writeString(QStringLiteral("mgrDlgPos"), dialogPosText(pos()),
                                                 QStringLiteral("CFG"));
    clientSettings().mgrDlgPos = pos();
}

void Moderon::slot_lineOff() { m_stackedWidget->setCurrentWidget(m_lineOffPage); }

void Moderon::slot_loginSuccess() { m_stackedWidget->setCurrentWidget(m_pageWin); }

void Moderon::slot_searchClicked(const QString& text) { emit s_searchClicked(text); }

void Moderon::slot_exitApp() {
    savePosition();
    hooks().quitApp();
}

void Moderon::slot_showAboutDialog() {
    auto* about = new DlgAbout(this);
    hooks().runDialog(about);
    about->deleteLater();
}

void Moderon::slot_startMeetingRsp(const QString& text, const QVariant&) {
    confera::mainLogInfo("start meeting succeed and decode cmd string");
    bool decoded = false;
    const QString command = reencodeStartCommand(text, &decoded);
    if (!decoded)
        confera::mainLogWarn("decode cmdline err!");
    const int result = GetMeetingMgr()->runMeetingApp(command);
    if (result != 0) {
        confera::mainLogErr("run meeting application failed! (err:%d)", result);
        ui_controls::NBMsgBox::warning(this, tr("warning"),
                                       tr("Run %1 application failed!").arg(qtutil::getLiveRoleName()),
                                       ui_controls::NBMsgBox::Ok, 0, -1);
    }
}

void Moderon::slot_startMeetingEx(PLENOVAMGR_ERR_DEF err, const QVariant&) {
    const QString text = windowServices().errorText(err);
    confera::mainLogWarn("start meeting failed(err:%s)", text.toLocal8Bit().constData());
    ui_controls::NBMsgBox::warning(this, tr("warning"), text, ui_controls::NBMsgBox::Ok, 0, -1);
    m_liveList->refresh();
}

void Moderon::slot_btnMoreClicked() {
    const int strip = m_titleStrip ? m_titleStrip->height() : 0;
    QPoint at = mapToGlobal(rect().topRight());
    at.ry() += strip + 10;
    at.rx() -= 92;
    m_menuMore->exec(at);
}

void Moderon::slot_showDialogSetting() {
    auto* setting = new Setting(this);
    hooks().runDialog(setting);
    if (setting->isChanged()) {
        confera::mainLogDebug("relogin since setting changes...");
        hooks().applyNetSetting();
        ui_controls::NBMsgBox::information(this, tr("tooltip"),
                                           tr("Since setting changes, please login again!"),
                                           ui_controls::NBMsgBox::Ok, 0, -1);
        slot_ChangeUser();
    }
}

void Moderon::slot_ChangeUser() { hooks().changeUser(); }

void Moderon::showMinimized() {
    // Without a tray to hide in, minimising is the desktop's own.
    if (CSystemTrayIcon::available())
        close();
    else
        QNoNCDialog::showMinimized();
}

void Moderon::slot_activeMainDlg() {
    show();
    raise();
    activateWindow();
}

void Moderon::slot_releaseCallSucceed(const QString& callId, const QVariant&) {
    confera::mainLogDebug("release call(callid:%s) succeed.", callId.toLocal8Bit().constData());
}

void Moderon::slot_releaseCallFailed(const QString& callId, PLENOVAMGR_ERR_DEF err, const QVariant&) {
    confera::mainLogWarn("release call(callid:%s) failed! (err:%s)", callId.toLocal8Bit().constData(),
                         windowServices().errorText(err).toLocal8Bit().constData());
}

void Moderon::slot_goWebUsrMgr() {
    const LiveUser user = windowServices().user();
    openWebPage(accountManagementUrl(windowServices().webUrl(QString::fromLatin1(kAccountManagementPath)),
                                     user.account, user.passwordHash));
}

void Moderon::slot_refreshList() {
    QTimer::singleShot(m_refreshHoldMs, this, &Moderon::slot_refreshListControl);
    m_btnRefreshList->setEnabled(false);
    m_liveList->refresh();
}

void Moderon::slot_refreshListControl() { m_btnRefreshList->setEnabled(true); }

void Moderon::slot_btnCreateClicked() {
    emit s_clearData();
    m_liveStackedWidget->setCurrentIndex(1);
}

void Moderon::slot_createMeeting() { m_liveStackedWidget->setCurrentIndex(0); }

void Moderon::slot_createCancel() { m_liveStackedWidget->setCurrentIndex(0); }

void Moderon::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!isVisible())
        return;
    hide();
    // The tray keeps the client; without one, closing its last window ends it.
    if (CSystemTrayIcon::available())
        flyToTray();
    else
        slot_exitApp();
}

void Moderon::flyToTray() {
    QSystemTrayIcon* trayIcon = CSystemTrayIcon::instance()->trayIcon();
    if (!trayIcon)
        return;
    QWidget* strip = m_titleStrip ? m_titleStrip : m_widgetUserInfo;
    const QSize size(strip->width(),
                     m_titleStrip ? strip->height() : static_cast<int>(40 * qtutil::getScreenScale()));
    auto* label = new QLabel(this, Qt::Window | Qt::FramelessWindowHint);
    label->setObjectName(QStringLiteral("flyToTray"));
    const QRect from(geometry().topLeft(), size);
    label->setGeometry(from);
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    strip->render(&picture, QPoint(), QRegion(QRect(QPoint(), size)));
    label->setPixmap(picture);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->show();
    QRect to = trayIcon->geometry();
    if (to.isEmpty()) {
        // No tray to aim at: the picture ends at the corner of the screen.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
        to = QRect(area.bottomRight() - QPoint(16, 16), QSize(16, 16));
    }
    startGeometryAnimation(label, from, to, 250, QEasingCurve(QEasingCurve::Linear), label,
                           SLOT(deleteLater()));
}

}  // namespace moderon
