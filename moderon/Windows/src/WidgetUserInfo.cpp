#include "moderon_windows/WidgetUserInfo.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "confera_shared/CProductInfo.h"
#include "confera_shared/MainLog.h"
#include "moderon_logic/MgrTexts.h"
#include "moderon_windows/CSystemTrayIcon.h"
#include "moderon_windows/LoginTitle.h"
#include "moderon_windows/MeetingMonitor.h"
#include "qtutil/CustomTextTable.h"

namespace moderon {

namespace {

QString userInfoText(const char* text) { return QCoreApplication::translate("WidgetUserInfo", text); }

}  // namespace

WidgetUserInfo::WidgetUserInfo(QWidget* parent, int monitorMs) : QWidget(parent) {
    setObjectName(QStringLiteral("wUserInfo"));
    setWindowTitle(userInfoText("WidgetUserInfo"));
    resize(320, 200);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto* titleClientWidget = new QWidget(this);
    titleClientWidget->setObjectName(QStringLiteral("titleClientWidget"));
    titleClientWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    titleClientWidget->setMinimumHeight(28);
    auto* titleLayout = new QVBoxLayout(titleClientWidget);
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    m_title = new LoginTitle(titleClientWidget);
    m_title->setObjectName(QStringLiteral("ClientTitle"));
    m_title->setContentsMargins(0, 0, 0, 0);
    m_title->setTitleIcon();
    titleLayout->addWidget(m_title);
    verticalLayout->addWidget(titleClientWidget);

    auto* horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setSpacing(0);
    m_btnMainUserPic = new QPushButton(this);
    m_btnMainUserPic->setObjectName(QStringLiteral("btnMainUserPic"));
    m_btnMainUserPic->setFocusPolicy(Qt::NoFocus);
    horizontalLayout_2->addStretch(1);
    horizontalLayout_2->addWidget(m_btnMainUserPic);
    horizontalLayout_2->addStretch(1);
    verticalLayout->addLayout(horizontalLayout_2);
    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setSpacing(0);
    m_lbUserName = new QLabel(userInfoText("TextLabel"), this);
    m_lbUserName->setObjectName(QStringLiteral("lbUserName"));
    m_btnUserStatus = new QPushButton(this);
    m_btnUserStatus->setObjectName(QStringLiteral("btnUserStatus"));
    m_btnUserStatus->setFocusPolicy(Qt::NoFocus);
    m_btnUserStatus->setIconSize(QSize(20, 16));
    horizontalLayout->addStretch(1);
    horizontalLayout->addWidget(m_lbUserName);
    horizontalLayout->addWidget(m_btnUserStatus);
    horizontalLayout->addStretch(1);
    verticalLayout->addLayout(horizontalLayout);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("menuUsrStatus"));
    const struct {
        QString text;
        int picture;
        int data;
    } entries[] = {{userInfoText("online"), 6, 1},
                   {userInfoText("busy"), 9, 2},
                   {userInfoText("in %1").arg(qtutil::getLiveRoleName()), 7, 3},
                   {userInfoText("offline"), 8, 0}};
    for (int i = 0; i < 4; ++i) {
        m_actions[i] = new QAction(QIcon(getSkinPicPath(entries[i].picture)), entries[i].text, this);
        m_actions[i]->setData(entries[i].data);
        if (i < 3)
            m_menu->addAction(m_actions[i]);
    }
    m_actions[2]->setEnabled(false);
    connect(m_menu, &QMenu::triggered, this, &WidgetUserInfo::slot_actClicked);
    m_btnUserStatus->setMenu(m_menu);
    m_btnUserStatus->setText(QString());
    m_lbUserName->setText(QString());
    m_btnMainUserPic->setText(QString());
    m_btnUserStatus->hide();

    if (!confera::CProductInfo::instance().isItemDisabled(QStringLiteral("MGR_MainUsrIcon"))) {
        connect(m_btnMainUserPic, &QPushButton::clicked, this, &WidgetUserInfo::slot_btnUserPic_clicked);
        m_btnMainUserPic->setCursor(Qt::PointingHandCursor);
    }
    MeetingMgr* engine = GetMeetingMgr();
    connect(engine, &MeetingMgr::s_clientCustomStatusUpdateRsp, this,
            [this](const QVariant& cookie) { slot_clientCustomStatusUpdateRsp(cookie); });
    connect(engine, &MeetingMgr::s_clientCustomStatusUpdateEx, this,
            [this](PLENOVAMGR_ERR_DEF code, const QVariant& cookie) {
                slot_clientCustomStatusUpdateEx(code, cookie);
            });

    m_monitor = new MeetingMonitor();
    connect(m_monitor, &MeetingMonitor::s_meetingHasOver, this, &WidgetUserInfo::slot_meetingHasOver);
    connect(m_monitor, &MeetingMonitor::s_meetingHasOver, this, &WidgetUserInfo::s_LiveOver);
    connect(m_monitor, &MeetingMonitor::s_meetingIsRunning, this, &WidgetUserInfo::slot_meetingIsRunning);
    m_monitor->start(monitorMs);
}

WidgetUserInfo::~WidgetUserInfo() { m_monitor->deleteLater(); }

void WidgetUserInfo::showStatus() {
    int index = m_status == 1 ? 1 : 0;
    if (m_dnd > 0)
        index = m_dnd == 3 ? 3 : 2;
    // Shown index: 0 offline, 1 online, 2 busy, 3 in a meeting.
    QAction* action = index == 0 ? m_actions[3] : m_actions[index - 1];
    m_btnUserStatus->setToolTip(action->text());
    m_btnUserStatus->setIcon(action->icon());
    CSystemTrayIcon::instance()->setStatusIcon(m_status, m_dnd, action->icon().pixmap(16, 16));
}

void WidgetUserInfo::setUserStatus(int status) {
    confera::mainLogDebug("setUserStatus(status:%d)", status);
    m_status = status;
    showStatus();
}

void WidgetUserInfo::setDndStatus(int dnd) {
    confera::mainLogDebug("setDndStatus(status:%d)", dnd);
    m_dnd = dnd;
    showStatus();
    GetMeetingMgr()->clientCustomStatusUpdate(dnd, QVariant());
}

void WidgetUserInfo::setUserPic(const QIcon& icon) { m_btnMainUserPic->setIcon(icon); }

void WidgetUserInfo::setUserName(const QString& name) { m_lbUserName->setText(name); }

void WidgetUserInfo::slot_actClicked(QAction* action) {
    const int data = action->data().toInt();
    if (data == 2) {
        m_chosenDnd = 2;
        setDndStatus(2);
    } else if (data == 1) {
        m_chosenDnd = 0;
        setDndStatus(0);
    }
}

void WidgetUserInfo::slot_btnUserPic_clicked() { emit s_btnUserPic_clicked(); }

void WidgetUserInfo::slot_clientCustomStatusUpdateRsp(const QVariant&) {}

void WidgetUserInfo::slot_clientCustomStatusUpdateEx(PLENOVAMGR_ERR_DEF, const QVariant&) {}

void WidgetUserInfo::slot_meetingIsRunning() {
    setDndStatus(3);
    m_btnUserStatus->setEnabled(false);
}

void WidgetUserInfo::slot_meetingHasOver() {
    setDndStatus(m_chosenDnd);
    m_btnUserStatus->setEnabled(true);
}

}  // namespace moderon
