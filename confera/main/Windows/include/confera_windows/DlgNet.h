// The network status window: signal gauge with verdict and advice, CPU gauge with a link to the
// member's system status, the network type line and the engine's probe results (at most 100 rows).
// Closing only hides it; it follows the engine while it exists.
#pragma once

#include "plenova/MscInc.h"
#include "ui_controls/QNoNCDialog.h"

namespace Ui {
class DlgNet;
}
class WSignal;
class WCpu;
class QListWidget;

class DlgNet : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    explicit DlgNet(QWidget* parent = nullptr);
    ~DlgNet() override;

    WSignal* signalGauge() const { return m_signal; }
    WCpu* cpuGauge() const { return m_cpu; }
    QListWidget* probeList() const;

public slots:
    void netStateSlot(int stateValue);
    void slot_UpingRslt(const MscInc::DelayInfo& info);
    void slot_cpuMoreClick();

private:
    Ui::DlgNet* m_ui;
    WSignal* m_signal;
    WCpu* m_cpu;
};
