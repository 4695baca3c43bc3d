/*
 * Shows one member's machine and network figures in a single window that is reused when another
 * member is chosen. A two-second timer asks the member manager for the member's status, and the
 * manager's signals bring back the answer that fills the fields. The valueTime of each answer is
 * kept and sent with the next request, so a change of member has to set it back to zero. Failures
 * and the member's leaving become messages on the ping page.
 */
#include "confera_windows/userStatusWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "confera_logic/UserStatusRules.h"
#include "confera_windows/userUpingPage.h"
#include "plenova/Plenova.h"
#include "qtutil/CustomTextTable.h"
#include "ui_controls/StandardTitleBar.h"
#include "ui_userStatusWidget.h"

namespace {

// Set by the constructor and cleared by the destructor, so it is null whenever no window exists.
userStatusWidget* g_userStatusWindow = nullptr;

// Object names of the line edits in the form. Each must match one there, because resetStatus uses
// the result of findChild without a null check.
const char* const kUserStatusFields[] = {"lineEdit_cpuGHzSpeed", "lineEdit_sysCpuUsage",
                                         "lineEdit_appCpuUsage", "lineEdit_totalMemory",
                                         "lineEdit_availMemory", "lineEdit_usagePhys"};

}  // namespace

void userStatusWidget::showMemberStatus(QWidget* parent, short memberId) {
    // Another member's figures must go before the window is shown again. For the same member
    // nothing is reset and the figures stay.
    if (g_userStatusWindow && g_userStatusWindow->m_memberId != memberId) {
        g_userStatusWindow->m_memberId = memberId;
        g_userStatusWindow->resetStatus();
    }
    // The constructor stores the new window in g_userStatusWindow, so the result of new is not
    // needed here. When a window already exists, parent is not used.
    if (!g_userStatusWindow)
        new userStatusWidget(parent, memberId);
    g_userStatusWindow->show();
    g_userStatusWindow->raise();
    g_userStatusWindow->activateWindow();
}

userStatusWidget* userStatusWidget::existing() { return g_userStatusWindow; }

userStatusWidget::userStatusWidget(QWidget* parent, short memberId)
    : ui_controls::QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint),
      m_ui(new Ui::userStatusWidget),
      m_memberId(memberId) {
    g_userStatusWindow = this;
    setObjectName(QStringLiteral("userStatusDlg"));
    setAttribute(Qt::WA_DeleteOnClose);
    setRejectAcceptEnabled(true, false);
    m_titleBar = new ui_controls::StandardTitleBar(this, ui_controls::TitleBar::CloseButton);
    m_titleBar->setObjectName(QStringLiteral("userStatusTitleBar"));
    setTitleBar(m_titleBar, true);
    auto* client = new QWidget(this);
    m_ui->setupUi(client);
    client->resize(517, 274);
    setClientWidget(client, true);

    connect(m_ui->close_btn, &QPushButton::clicked, this, &QWidget::close);
    connect(getLoginMgrInstance(), &CLoginMgr::s_systemDropped, this, &userStatusWidget::systemDroppedSlot);
    CMemberMgr* members = getMemberInstance();
    connect(members, &CMemberMgr::s_getUserStatusRsp, this, &userStatusWidget::slot_getUserStatusRsp);
    connect(members, &CMemberMgr::s_getUserStatusFailed, this, &userStatusWidget::slot_getUserStatusFailed);
    connect(members, &CMemberMgr::s_left, this, &userStatusWidget::leftSlot);
    m_valueTime = 0;
    m_refresh.setInterval(2000);
    connect(&m_refresh, &QTimer::timeout, this, &userStatusWidget::OnCountDown);
    // The timer first fires after 2000 ms, so OnCountDown is also called directly below. It comes
    // after the connections and after resetStatus, which sets the title and a valueTime of 0.
    m_refresh.start();
    resetStatus();
    OnCountDown();
}

userStatusWidget::~userStatusWidget() {
    if (g_userStatusWindow == this)
        g_userStatusWindow = nullptr;
    // Frees only the form's pointer holder. The widgets themselves are children of the client
    // widget and go with the dialog.
    delete m_ui;
}

QLabel* userStatusWidget::sysInfoLabel() const { return m_ui->sysInfo; }

userUpingPage* userStatusWidget::upingPage() const { return m_ui->userUpingWidget; }

QLineEdit* userStatusWidget::field(const QString& name) const { return findChild<QLineEdit*>(name); }

void userStatusWidget::resetStatus() {
    m_valueTime = 0;
    const QString title = confera::userStatusTitle(getMemberInstance()->getNicknameById(m_memberId));
    setWindowTitle(title);
    m_titleBar->setTitleText(title);
    m_ui->userUpingWidget->clearAll();
    for (const char* name : kUserStatusFields)
        field(QLatin1String(name))->clear();
}

void userStatusWidget::OnCountDown() {
    // Once the member is gone the timer keeps ticking but sends no request, and the last figures
    // stay on screen.
    CMemberMgr* members = getMemberInstance();
    if (members->hasMember(m_memberId))
        members->getUserStatus(m_memberId, m_valueTime);
}

void userStatusWidget::slot_getUserStatusRsp(const Plenova::StringStringMap& status) {
    m_valueTime = confera::userStatusInt(status, "valueTime");
    m_ui->sysInfo->setText(confera::userStatusText(status, "sysInfo"));
    userUpingPage* page = m_ui->userUpingWidget;
    page->setNetworkText(confera::userStatusNetworkLine(status));
    page->setPingData(confera::userStatusInt(status, "networkScore"),
                      confera::userStatusText(status, "delayInfo"));
    m_ui->lineEdit_cpuGHzSpeed->setText(confera::userStatusCpuLine(status));
    m_ui->lineEdit_sysCpuUsage->setText(confera::userStatusPercent(status, "sysCpuUsage"));
    m_ui->lineEdit_appCpuUsage->setText(confera::userStatusPercent(status, "appCpuUsage"));
    m_ui->lineEdit_totalMemory->setText(confera::userStatusText(status, "totalMemory"));
    m_ui->lineEdit_availMemory->setText(confera::userStatusText(status, "availMemory"));
    m_ui->lineEdit_usagePhys->setText(confera::userStatusPercent(status, "usagePhys"));
}

void userStatusWidget::slot_getUserStatusFailed(short) {
    // A failure that arrives after the member has gone is dropped, so it does not replace the
    // message that the member left.
    if (getMemberInstance()->hasMember(m_memberId))
        m_ui->userUpingWidget->addMessage(confera::userStatusFailedText());
}

void userStatusWidget::leftSlot(short, const Plenova::Member& member, const std::string&) {
    // The signal comes for any leaving member, so others are filtered out by id.
    if (member.termID != m_memberId)
        return;
    m_ui->userUpingWidget->addMessage(confera::userStatusLeftText(
        getMemberInstance()->getNicknameByIDIncludeHistory(m_memberId), qtutil::getLiveRoleName()));
}

void userStatusWidget::systemDroppedSlot() { close(); }
