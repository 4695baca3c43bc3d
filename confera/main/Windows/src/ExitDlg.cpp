#include "confera_windows/ExitDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "confera_logic/ErrorTexts.h"
#include "confera_logic/QMonitorExitThread.h"
#include "confera_shared/MainLog.h"
#include "confera_services/UIInterface.h"
#include "confera_windows/meetingMainDlg.h"
#include "plenova/CBroadCast.h"
#include "plenova/CLoginMgr.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "qtutil/CustomTextTable.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/StandardTitleBar.h"

using namespace confera;
using ui_controls::NBMsgBox;

namespace {

int g_exitType = 1;

}  // namespace

int ExitDlg::exitType() { return g_exitType; }

void ExitDlg::setExitType(int type) { g_exitType = type; }

void ExitDlg::getDlgInfo(int kind, DlgInfo& out) {
    if (kind == 0) {
        CMemberMgr* members = getMemberInstance();
        if (!members || !members->isHost())
            kind = 1;
    }
    const QString live = qtutil::getLiveRoleName();
    const QString leaveTitle = tr("Leave the %1").arg(live);
    out.defaultOperation = 0;
    out.showOperations = false;
    out.showSave = false;
    out.showCancel = false;
    switch (kind) {
    case 0:
        out.title = leaveTitle;
        out.text = tr("Please select your operation:");
        out.showOperations = out.showSave = out.showCancel = true;
        break;
    case 1:
        out.title = leaveTitle;
        out.text = tr("Are you sure, you wanna leave this %1?").arg(live);
        out.showCancel = true;
        break;
    case 2:
        out.title = tr("End the %1").arg(live);
        out.text = tr("Are you sure, you wanna end this %1?").arg(live);
        out.showSave = out.showCancel = true;
        out.defaultOperation = 1;
        break;
    case 3: {
        out.title = tr("The %1 is alread over").arg(live);
        CLoginMgr* login = getLoginMgrInstance();
        const std::string reason = login ? login->getMeetStopReason() : std::string();
        if (reason == "auto") {
            out.text = tr("As long time with no operation, the %1 ends automatically!").arg(live);
        } else if (reason == "aaa") {
            out.text = tr("Network anomalies, the %1 ends automatically!").arg(live);
        } else if (reason == "host_offline") {
            out.text = tr("The host hung up the phone, the %1 ends automatically!").arg(live);
        } else {
            const QString stopper = login ? login->GetMeetStopperName() : QString();
            out.text = stopper.isEmpty() ? tr("The %1 is over.").arg(live)
                                         : tr("The %1 is ended by \"%2\".").arg(live, stopper);
        }
        out.showSave = true;
        break;
    }
    case 4:
        out.title = leaveTitle;
        out.text = tr("You have been invited out the %1.").arg(live);
        break;
    case 5:
        out.title = leaveTitle;
        out.text = tr("Your account are logining in elsewhere, you are forced to exit!") +
                   tr("Please don't use the same account login %1, others can exit the web account, use %2 "
                      "entrance links!")
                       .arg(live, live);
        out.showSave = true;
        break;
    case 6:
        out.title = leaveTitle;
        out.text = tr("Sorry, there is not enough seats, please contact the %1 of the %2!")
                       .arg(qtutil::getHostRoleName(), live);
        break;
    case 7:
        out.title = tr("Logining failed");
        out.text = tr("Reason:");
        break;
    case 8:
        out.title = leaveTitle;
        out.text =
            tr("As long time with no operation,  your program has been disconnected with the %1!").arg(live);
        out.showSave = true;
        break;
    default: break;
    }
}

ExitDlg::ExitDlg(const DlgInfo& info, QWidget* parent)
    : QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint) {
    setObjectName(QStringLiteral("ExitDlg"));
    initUi();
    const QString live = qtutil::getLiveRoleName();
    m_stop->setText(tr("End the %1").arg(live));
    m_quit->setText(tr("Leave the %1").arg(live));
    connect(m_stop, &QRadioButton::clicked, this, &ExitDlg::OnRadionBtnClicked);
    connect(m_quit, &QRadioButton::clicked, this, &ExitDlg::OnRadionBtnClicked);
    connect(m_ok, &QToolButton::clicked, this, &ExitDlg::slot_OkBtn);
    connect(m_cancel, &QToolButton::clicked, this, &ExitDlg::slot_CancelBtn);
    if (CLoginMgr* login = getLoginMgrInstance())
        connect(login, &CLoginMgr::s_endMeetResult, this, &ExitDlg::OnStopMeetingResult);
    connect(m_save, &QCheckBox::stateChanged, this, &ExitDlg::slot_saveChecked);
    connect(m_setBtn, &QToolButton::clicked, this, &ExitDlg::slot_setting);
    if (UIInterface* ui = UIInterface::instance())
        m_path->setText(ui->lastSavePath());
    m_pathRow->setFixedHeight(int(40 * qtutil::getScreenScale()));
    uiCfg(info);

    CLoginMgr* login = getLoginMgrInstance();
    if (login && (login->isLoginAsMeetingBridge() || login->isLoginAsMonitorBridge()))
        QTimer::singleShot(2000, this, &ExitDlg::slot_OkBtn);
    if (qtutil::NBIniDatFile::instance().readInt(QStringLiteral("TESTING"), 0,
                                                 QStringLiteral("PRESSURE_TEST")) != 0)
        QTimer::singleShot(1000, this, &ExitDlg::slot_OkBtn);
}

ExitDlg::~ExitDlg() = default;

void ExitDlg::initUi() {
    auto* titleBar = new ui_controls::StandardTitleBar(this, 0);
    setTitleBar(titleBar, true);
    auto* client = new QWidget(this);
    client->setMinimumWidth(360);
    auto* outer = new QVBoxLayout(client);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(20);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* body = new QWidget(client);
    body->setObjectName(QStringLiteral("verticalWidget"));
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setSpacing(10);
    bodyColumn->setContentsMargins(10, 20, 0, 1);
    m_info = new QLabel(QStringLiteral("..."), body);
    m_info->setObjectName(QStringLiteral("labInfo"));
    m_info->setWordWrap(true);
    m_info->setIndent(10);
    bodyColumn->addWidget(m_info);

    m_operations = new QWidget(body);
    m_operations->setObjectName(QStringLiteral("leftTypeWidget"));
    m_operations->setMinimumHeight(26);
    auto* operationsRow = new QHBoxLayout(m_operations);
    operationsRow->setSpacing(0);
    operationsRow->setContentsMargins(20, 0, 0, 0);
    m_stop = new QRadioButton(m_operations);
    m_stop->setObjectName(QStringLiteral("stopBtn"));
    m_quit = new QRadioButton(m_operations);
    m_quit->setObjectName(QStringLiteral("quitBtn"));
    operationsRow->addWidget(m_stop);
    operationsRow->addWidget(m_quit);
    bodyColumn->addWidget(m_operations);

    m_saveRow = new QWidget(body);
    m_saveRow->setObjectName(QStringLiteral("saveWidget"));
    auto* saveGrid = new QGridLayout(m_saveRow);
    saveGrid->setSpacing(6);
    saveGrid->setContentsMargins(20, 0, 0, 0);
    m_save = new QCheckBox(tr("Save documents(whitboard, docs, chat, questions)"), m_saveRow);
    m_save->setObjectName(QStringLiteral("ckSave"));
    m_pathRow = new QWidget(m_saveRow);
    m_pathRow->setObjectName(QStringLiteral("widget_7"));
    auto* pathRow = new QHBoxLayout(m_pathRow);
    pathRow->setSpacing(6);
    pathRow->setContentsMargins(0, 0, 0, 0);
    auto* toLabel = new QLabel(tr("To:"), m_pathRow);
    toLabel->setObjectName(QStringLiteral("label_3"));
    toLabel->setMinimumWidth(20);
    m_path = new QLineEdit(m_pathRow);
    m_path->setObjectName(QStringLiteral("exitSavePath"));
    m_path->setEnabled(false);
    m_path->setReadOnly(true);
    m_path->setMaximumWidth(400);
    m_setBtn = new QToolButton(m_pathRow);
    m_setBtn->setObjectName(QStringLiteral("setBtn"));
    m_setBtn->setText(tr("set"));
    m_setBtn->setFixedSize(35, 24);
    pathRow->addWidget(toLabel);
    pathRow->addWidget(m_path);
    pathRow->addWidget(m_setBtn);
    saveGrid->addWidget(m_save, 0, 0);
    saveGrid->addWidget(m_pathRow, 1, 0);
    bodyColumn->addWidget(m_saveRow);
    outer->addWidget(body);

    auto* buttons = new QWidget(client);
    buttons->setObjectName(QStringLiteral("widgetBtns"));
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setSpacing(6);
    buttonRow->setContentsMargins(10, 10, 10, 10);
    m_ok = new QToolButton(buttons);
    m_ok->setObjectName(QStringLiteral("okBtn"));
    m_ok->setText(tr("ok"));
    m_cancel = new QToolButton(buttons);
    m_cancel->setObjectName(QStringLiteral("cancelBtn"));
    m_cancel->setText(tr("cancel"));
    buttonRow->addStretch();
    buttonRow->addWidget(m_ok);
    buttonRow->addWidget(m_cancel);
    outer->addWidget(buttons);
    setClientWidget(client, true);
}

void ExitDlg::uiCfg(const DlgInfo& info) {
    setWindowTitle(info.title);
    if (auto* bar = qobject_cast<ui_controls::TitleBar*>(titleBar()))
        bar->setTitleText(info.title);
    m_info->setText(info.text);
    m_info->adjustSize();
    if (info.defaultOperation == 0)
        m_quit->setChecked(true);
    else if (info.defaultOperation == 1)
        m_stop->setChecked(true);
    m_operations->setVisible(info.showOperations);
    m_saveRow->setVisible(info.showSave);
    m_cancel->setVisible(info.showCancel);
    m_pathRow->setVisible(m_save->isChecked());
    mainLogDebug("Show ExitDlg, msg:%s", info.text.toLocal8Bit().constData());
}

void ExitDlg::OnRadionBtnClicked() {
    const QString live = qtutil::getLiveRoleName();
    const QString title = m_stop->isChecked() ? tr("End the %1").arg(live) : tr("Leave the %1").arg(live);
    setWindowTitle(title);
    if (auto* bar = qobject_cast<ui_controls::TitleBar*>(titleBar()))
        bar->setTitleText(title);
}

void ExitDlg::slot_saveChecked(int state) {
    const int h = height();
    if (state != 0) {
        m_pathRow->show();
        setFixedHeight(h + 40);
    } else {
        m_pathRow->hide();
        setFixedHeight(h - 40);
    }
}

void ExitDlg::slot_setting() {}

void ExitDlg::slot_pathChange() {
    if (UIInterface* ui = UIInterface::instance())
        m_path->setText(ui->lastSavePath());
}

void ExitDlg::slot_CancelBtn() {
    mainLogDebug("user return to meeting!");
    QDialog::reject();
}

void ExitDlg::slot_OkBtn() {
    if (m_stop->isChecked()) {
        mainLogDebug("ExitDlg, user confirm to stop meeting!");
        stopMeeting();
    } else {
        mainLogDebug("ExitDlg, user confirm to left meeting!");
        exitMeeting();
    }
}

void ExitDlg::stopLiveBroadcast() {
    CLoginMgr* login = getLoginMgrInstance();
    CBroadCast* broadcast = getBroadCastInstance();
    CMemberMgr* members = getMemberInstance();
    if (login && broadcast && members && login->getState() == 2 && broadcast->isBroadcasting() &&
        members->isHost())
        broadcast->stop();
}

void ExitDlg::stopMeeting() {
    g_exitType = 2;
    mainLogDebug("stop meeting!");
    stopLiveBroadcast();
    if (CLoginMgr* login = getLoginMgrInstance())
        login->endMeet();
    m_cancel->setEnabled(false);
}

void ExitDlg::OnStopMeetingResult(PLENOVA_ERR_DEF code) {
    m_cancel->setEnabled(true);
    if (int(code) == 0) {
        hide();
        startStopping(m_save->isChecked());
        return;
    }
    const int answer = NBMsgBox::critical(this, tr("Error"),
                                          tr("Ending the %1 failed!(%2), exit whether or not ?")
                                              .arg(qtutil::getLiveRoleName(), getSDKErrDesc(int(code))),
                                          NBMsgBox::Ok | NBMsgBox::Cancel, NBMsgBox::Ok);
    if (answer == NBMsgBox::Ok) {
        g_exitType = 1;
        exitMeeting();
    }
}

void ExitDlg::exitMeeting() {
    if (g_exitType == 2)
        g_exitType = 1;
    mainLogDebug("exitMeeting, type:%d", g_exitType);
    QMonitorExitThread::instance()->exitProcessAfter(10000);
    stopLiveBroadcast();
    if (CLoginMgr* login = getLoginMgrInstance())
        login->logout();
    QMonitorExitThread::instance()->cancelExit();
    hide();
    startStopping(m_save->isChecked());
}

void ExitDlg::startStopping(bool save) {
    if (meetingMainDlg* main = meetingMainDlg::instance())
        main->appStartStopping(save);
    // The event loop is ending; this dialog's own modal loop ends with it.
    done(QDialog::Accepted);
}
