#include "moderon_windows/LineOffPage.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "moderon_logic/LoginMgr.h"

namespace moderon {

LineOffPage::LineOffPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("lineOffPage"));
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setText(QCoreApplication::translate(
        "lineOffPage", "Disconnected from the server, automatic reconnect after %1 seconds."));
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setRange(0, 0);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_progressBar->hide();
    m_retryNowBtn = new QPushButton(QCoreApplication::translate("lineOffPage", "Retry now"), this);
    m_retryNowBtn->setObjectName(QStringLiteral("retryNowBtn"));
    layout->addStretch(1);
    layout->addWidget(m_label);
    layout->addWidget(m_progressBar);
    layout->addWidget(m_retryNowBtn, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &LineOffPage::slot_retryTimeout);
    connect(m_retryNowBtn, &QPushButton::clicked, this, &LineOffPage::slot_retyNow);
    LoginMgr& login = LoginMgr::instance();
    connect(&login, &LoginMgr::s_loginSuccess, this, &LineOffPage::slot_loginSuccess);
    connect(&login, &LoginMgr::s_loginFailed, this, &LineOffPage::slot_loginFailed);
    connect(&login, &LoginMgr::s_lineOff, this, &LineOffPage::slot_lineOff);
}

void LineOffPage::startCountDown(int code) {
    m_timer.start();
    m_countdown.start(code);
    showState();
}

void LineOffPage::showState() {
    const bool reconnecting = m_countdown.state() == LineOffCountdown::State::Reconnecting;
    m_progressBar->setVisible(reconnecting);
    m_retryNowBtn->setVisible(!reconnecting);
    m_label->setText(m_countdown.text());
}

void LineOffPage::slot_retryTimeout() {
    const bool reconnect = m_countdown.tick();
    if (reconnect)
        m_timer.stop();
    showState();
    if (reconnect)
        LoginMgr::instance().login();
}

void LineOffPage::slot_lineOff() {
    startCountDown(PLENOVAMGR_ERR_NETWORK);
    emit s_lineoff();
}

void LineOffPage::slot_retyNow() {
    m_countdown.retryNow();
    slot_retryTimeout();
}

void LineOffPage::slot_loginFailed(PLENOVAMGR_ERR_DEF code) { startCountDown(code); }

void LineOffPage::slot_loginSuccess() {
    m_timer.stop();
    m_countdown.reset();
    showState();
    emit s_loginSuccess();
}

}  // namespace moderon
