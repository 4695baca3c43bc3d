/*
 * Holds one network state value, turns state values into signal levels and posts probe and Wi-Fi
 * reports as signals.
 */
#include "plenova/MscInc.h"

#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

namespace {
void MscIncRecord(const char* op, const QString& args = QString()) { PlenovaRecord("MscInc", op, args); }
}  // namespace

// The registration lets DelayInfo travel through queued signal connections.
MscInc::MscInc() { qRegisterMetaType<MscInc::DelayInfo>("MscInc::DelayInfo"); }

int MscInc::getNetStateValue() {
    MscIncRecord("getNetStateValue");
    return PlenovaAnswer("MscInc::getNetStateValue", m_state);
}

int MscInc::getNetSignalLevel(int stateValue) {
    MscIncRecord("getNetSignalLevel", QString::number(stateValue));
    // Values outside the range give level 0. Within it, 5 and 6 both give 1, then 7 gives 2 and 8
    // gives 3, as far as kGreatState allows.
    if (stateValue < 5 || stateValue > kGreatState)
        return 0;
    return stateValue <= 6 ? 1 : stateValue - 5;
}

void MscInc::setNetStateValue(int stateValue) {
    // The value is stored at once, but the signal is only posted.
    m_state = stateValue;
    PlenovaPost([this, stateValue] { emit s_NetStateValue(stateValue); });
}

void MscInc::addProbeResult(const DelayInfo& info) {
    PlenovaPost([this, info] { emit s_UpingRslt(info); });
}

void MscInc::reportWiFiDetectBad() {
    PlenovaPost([this] { emit s_locWiFiDetectBad(); });
}

MscInc* getMscIncInstance() {
    static MscInc mgr;
    return &mgr;
}
