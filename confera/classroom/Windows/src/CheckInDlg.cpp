#include "confera_classroom_windows/CheckInDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "confera_classroom_logic/RollCallRules.h"
#include "plenova/Plenova.h"
#include "ui_CheckInDlg.h"
#include "ui_controls/StandardTitleBar.h"

CheckInDlg::CheckInDlg(QWidget* parent, short starterId, int elapsedSeconds)
    : ui_controls::QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint),
      m_ui(new Ui::CheckInDlg),
      m_timer(nullptr),
      m_duration(0) {
    setObjectName(QStringLiteral("checkInDlg"));
    auto* bar = new ui_controls::StandardTitleBar(this, 0);
    bar->setObjectName(QStringLiteral("checkInTitleBar"));
    setTitleBar(bar, true);
    auto* client = new QWidget(this);
    m_ui->setupUi(client);
    setClientWidget(client, true);
    connect(m_ui->pushButton, &QPushButton::clicked, this, &CheckInDlg::clickConfirmBtnSlot);
    const MemberLocalData* starter = getMemberInstance()->getMemberInfo(starterId);
    m_ui->label_operator->setText(
        QStringLiteral("%1").arg(starter ? QString::fromUtf8(starter->member.name.c_str()) : QString()));
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &CheckInDlg::timeOutSlot);
    connect(getRollCallMgrInstance(), &CRollCallMgr::s_rollCallStop, this, &CheckInDlg::rollCallStopSlot);
    connect(getLoginMgrInstance(), &CLoginMgr::s_systemDropped, this, &CheckInDlg::slot_systemDropped);
    m_timer->start(1000);
    m_duration = elapsedSeconds;
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowStaysOnTopHint);
}

CheckInDlg::~CheckInDlg() {
    if (m_timer) {
        m_timer->stop();
        m_timer = nullptr;
    }
    delete m_ui;
}

int CheckInDlg::runCheckIn(QWidget* parent, short starterId, int elapsedSeconds) {
    CheckInDlg dialog(parent, starterId, elapsedSeconds);
    return dialog.exec();
}

QLabel* CheckInDlg::starterLabel() const { return m_ui->label_operator; }

QLabel* CheckInDlg::timeLabel() const { return m_ui->label_time; }

QPushButton* CheckInDlg::responseButton() const { return m_ui->pushButton; }

void CheckInDlg::clickConfirmBtnSlot() {
    getRollCallMgrInstance()->confirmRollCall();
    QDialog::accept();
}

void CheckInDlg::timeOutSlot() {
    ++m_duration;
    m_ui->label_time->setText(confera::checkInDurationText(m_duration));
}

void CheckInDlg::rollCallStopSlot(short) { QDialog::reject(); }

void CheckInDlg::slot_systemDropped() { QDialog::reject(); }
