/*
 * Shows the one roll-call dialog and turns clicks, a one-second timer and the engine's signals
 * into text on two labels and a button. A click on the start button calls the engine and switches
 * the dialog at once, without waiting for a signal back. While the roll call runs, each timer tick
 * advances the tally and redraws the elapsed seconds and reply count. Signals caused by the local
 * member are dropped as echoes, while those of other members disable or enable the button.
 * Everything hangs on a file-level pointer that the constructor sets and the destructor clears.
 */
#include "confera_classroom_windows/RollCallUI.h"

#include <QLabel>
#include <QPushButton>

#include "confera_services/EngineTexts.h"
#include "plenova/Plenova.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/StandardTitleBar.h"
#include "ui_rollCall.h"

namespace {

RollCallUI* g_rollCallDialog = nullptr;
// Handed to the tally when a dialog is constructed, so a test sets it before opening one.
confera::RollCallTally::Clock g_rollCallClock;

// Gives an empty string when the member has no local record, so callers can put the result
// straight into a text.
QString RollCallMemberName(short memberId) {
    const MemberLocalData* record = getMemberInstance()->getMemberInfo(memberId);
    return record ? QString::fromUtf8(record->member.name.c_str()) : QString();
}

}  // namespace

void RollCallUI::instance(QWidget* parent) {
    // The result of new is not stored here because the constructor registers itself in
    // g_rollCallDialog. When a dialog already exists, parent is ignored.
    if (!g_rollCallDialog)
        new RollCallUI(parent);
    g_rollCallDialog->show();
    g_rollCallDialog->raise();
    g_rollCallDialog->activateWindow();
}

RollCallUI* RollCallUI::existing() { return g_rollCallDialog; }

void RollCallUI::setClockForTest(confera::RollCallTally::Clock clock) { g_rollCallClock = std::move(clock); }

RollCallUI::RollCallUI(QWidget* parent)
    : ui_controls::QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint),
      m_ui(nullptr),
      m_tally(g_rollCallClock) {
    g_rollCallDialog = this;
    setObjectName(QStringLiteral("rollCallDlg"));
    m_ui = new Ui::rollCall;
    m_titleBar = new ui_controls::StandardTitleBar(this, ui_controls::TitleBar::CloseButton);
    m_titleBar->setObjectName(QStringLiteral("rollCallTitleBar"));
    setTitleBar(m_titleBar, true);
    auto* client = new QWidget(this);
    m_ui->setupUi(client);
    const float scale = qtutil::getScreenScale();
    client->setFixedSize(int(320 * scale), int(150 * scale));
    setClientWidget(client, true);
    // Closing destroys the dialog, and the destructor then clears the global pointer, so the next
    // instance() call builds a fresh one with an empty tally.
    setAttribute(Qt::WA_DeleteOnClose);

    m_tick.setInterval(1000);
    connect(m_ui->pushButton_start, &QPushButton::clicked, this, &RollCallUI::clickedStartBtnSlot);
    connect(&m_tick, &QTimer::timeout, this, &RollCallUI::timeoutSlot);
    // Losing the connection closes the dialog in the same way as cancelling.
    connect(getLoginMgrInstance(), &CLoginMgr::s_systemDropped, this, &RollCallUI::clickedCancelBtnSlot);
    CRollCallMgr* rollCall = getRollCallMgrInstance();
    connect(rollCall, &CRollCallMgr::s_rollCallStart, this, &RollCallUI::rollCallStartSlot);
    connect(rollCall, &CRollCallMgr::s_rollCallStop, this, &RollCallUI::rollCallStopSlot);
    connect(rollCall, &CRollCallMgr::s_rollCallConfirmed, this, &RollCallUI::rollCallConfirmedSlot);
    connect(rollCall, &CRollCallMgr::s_startRollCallFail, this, &RollCallUI::startRollCallFailSlot);
    resetUI();
}

RollCallUI::~RollCallUI() {
    if (g_rollCallDialog == this)
        g_rollCallDialog = nullptr;
    delete m_ui;
}

QPushButton* RollCallUI::startButton() const { return m_ui->pushButton_start; }

QLabel* RollCallUI::descLabel() const { return m_ui->labelDesc; }

QLabel* RollCallUI::resultLabel() const { return m_ui->labelRst; }

QWidget* RollCallUI::closeButton() const { return m_titleBar->sysButton(ui_controls::TitleBar::CloseButton); }

void RollCallUI::updateUI(bool running) {
    if (running) {
        m_ui->pushButton_start->setText(confera::rollCallStopButtonText());
        m_ui->labelDesc->setText(confera::rollCallRunningDesc(m_tally.elapsedSeconds()));
        m_ui->labelRst->setText(confera::rollCallReplyLine(m_tally.replyCount()));
        m_ui->labelRst->show();
    } else {
        // Stopping the timer here also keeps a later tick from switching the labels back to the
        // running text.
        m_tick.stop();
        m_ui->pushButton_start->setText(confera::rollCallStartButtonText());
        m_ui->labelDesc->setText(confera::rollCallTotalLine(m_tally.replyCount()));
        m_ui->labelRst->hide();
    }
    // The close button is hidden during a roll call, so the title bar offers no way to close until
    // it is stopped.
    if (QWidget* close = closeButton())
        close->setVisible(!running);
}

void RollCallUI::resetUI() {
    m_tally.clear();
    m_ui->pushButton_start->setText(confera::rollCallIdleButtonText());
    m_ui->labelDesc->setText(confera::rollCallIdleDesc());
    m_ui->labelRst->hide();
    m_tick.stop();
}

void RollCallUI::startRollCallFailSlot(PLENOVA_ERR_DEF code) {
    m_tick.stop();
    updateUI(false);
    // Must follow updateUI(false), which has just written the reply total into this label.
    m_ui->labelDesc->setText(confera::rollCallNotStartedDesc());
    ui_controls::NBMsgBox::information(this, tr("Tip"), confera::EngineTexts::errorText(code),
                                       ui_controls::NBMsgBox::Ok, 0, -1);
}

void RollCallUI::clickedStartBtnSlot() {
    // The active timer serves as the running flag, so one button both starts and stops.
    if (m_tick.isActive()) {
        getRollCallMgrInstance()->stopRollCall();
        m_tick.stop();
        updateUI(false);
        return;
    }
    getRollCallMgrInstance()->startRollCall();
    m_tally.start();
    m_tick.start();
    // Draws the first elapsed time now instead of a second later.
    timeoutSlot();
    updateUI(true);
}

void RollCallUI::clickedCancelBtnSlot() { close(); }

void RollCallUI::rollCallStartSlot(short starterId, int) {
    // The click handler has already updated the dialog for the local member; handling the echo
    // would disable the button needed to stop.
    if (confera::isOwnRollCallEcho(starterId, getMemberInstance()->getMyTermId()))
        return;
    m_ui->labelDesc->setText(confera::rollCallOtherStartedDesc(RollCallMemberName(starterId)));
    m_ui->pushButton_start->setEnabled(false);
}

void RollCallUI::rollCallStopSlot(short stopperId) {
    if (confera::isOwnRollCallEcho(stopperId, getMemberInstance()->getMyTermId()))
        return;
    m_ui->labelDesc->setText(confera::rollCallOtherStoppedDesc(RollCallMemberName(stopperId)));
    m_ui->pushButton_start->setEnabled(true);
}

void RollCallUI::rollCallConfirmedSlot(short memberId) {
    // The label is not touched here; the new count appears with the next tick.
    m_tally.addReply(memberId, getMemberInstance()->getMyTermId());
}

void RollCallUI::timeoutSlot() {
    m_tally.tick();
    updateUI(true);
}
