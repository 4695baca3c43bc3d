#include "confera_windows/DlgNet.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollBar>

#include "confera_logic/NetStatusRules.h"
#include "confera_windows/NetGauges.h"
#include "confera_windows/userStatusWidget.h"
#include "confera_services/UIInterface.h"
#include "plenova/Plenova.h"
#include "qtutil/CustomTextTable.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_DlgNet.h"
#include "ui_controls/StandardTitleBar.h"

DlgNet::DlgNet(QWidget* parent)
    : ui_controls::QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint,
                               ui_controls::QNoNCDialog::ShadowRect),
      m_ui(new Ui::DlgNet) {
    setObjectName(QStringLiteral("dlgNet"));
    auto* bar = new ui_controls::StandardTitleBar(this, ui_controls::TitleBar::CloseButton);
    bar->setObjectName(QStringLiteral("netTitleBar"));
    setTitleBar(bar, true);
    auto* client = new QWidget(this);
    m_ui->setupUi(client);
    setClientWidget(client, true);
    bar->setTitleText(tr("Net Status"));

    m_signal = new WSignal(this);
    m_ui->verticalLayout->insertWidget(0, m_signal);
    m_cpu = new WCpu(this);
    m_ui->verticalLayout_2->addWidget(m_cpu, 0, Qt::AlignRight | Qt::AlignVCenter);

    const float scale = qtutil::getScreenScale();
    setFixedSize(int(316 * scale), int(554 * scale));

    CLoginMgr* login = getLoginMgrInstance();
    m_ui->lbNetwork->setText(confera::networkTypeLine(login->IsWirelessNet(), login->getConnectionType(),
                                                      login->getConnectedAccessID()));
    connect(m_ui->btnCpuMore, &QPushButton::clicked, this, &DlgNet::slot_cpuMoreClick);
    MscInc* network = getMscIncInstance();
    connect(network, &MscInc::s_NetStateValue, this, &DlgNet::netStateSlot);
    connect(network, &MscInc::s_UpingRslt, this, &DlgNet::slot_UpingRslt);
    netStateSlot(network->getNetStateValue());
}

DlgNet::~DlgNet() { delete m_ui; }

QListWidget* DlgNet::probeList() const { return m_ui->listUPing; }

void DlgNet::netStateSlot(int stateValue) {
    m_signal->setNetState(stateValue);
    m_ui->lbNetDesc->setText(confera::netVerdict(stateValue));
    m_ui->lbNetInfo->setText(
        confera::netAdvice(stateValue, getLoginMgrInstance()->IsWirelessNet(), qtutil::getLiveRoleName()));
}

void DlgNet::slot_UpingRslt(const MscInc::DelayInfo& info) {
    QListWidget* list = m_ui->listUPing;
    QScrollBar* bar = list->verticalScrollBar();
    const int old = bar ? bar->value() : -1;
    for (int n = confera::probeRowsToDrop(list->count()); n > 0; --n)
        delete list->takeItem(0);
    list->addItem(confera::probeRowText(info.time, info.delay));
    if (!bar || !confera::probeScrollTouched(old))
        return;
    if (confera::keepProbeScroll(old, bar->maximum()))
        bar->setValue(old);
    else
        list->scrollToBottom();
}

void DlgNet::slot_cpuMoreClick() {
    close();
    UIInterface* ui = UIInterface::instance();
    userStatusWidget::showMemberStatus(ui ? ui->mainWidget() : parentWidget(),
                                       getMemberInstance()->getMyTermId());
}
