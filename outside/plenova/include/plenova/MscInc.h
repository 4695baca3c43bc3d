// The engine's network manager: the local connection's state value (5 poor .. 10 great; below 5
// unusable), the signal level a value shows as, and the results of its delay probes. Called on the
// engine's thread; its events are emitted there. Tests and the meeting script drive it with the
// simulation helpers.
#pragma once

#include <cstdint>

#include <QMetaType>
#include <QObject>

#include "plenova_export.h"

class PLENOVA_API MscInc : public QObject {
    Q_OBJECT
public:
    // One delay probe's answer.
    struct DelayInfo {
        uint32_t time = 0;  // seconds since 1970-01-01 UTC when it was answered
        int32_t delay = 0;  // round trip in ms; negative: no answer in time
    };

    static constexpr int kGreatState = 10;
    static constexpr int kMaxLevel = 5;

    MscInc();

    // The current state value (answer "MscInc::getNetStateValue", else the simulated one, 10 at start).
    virtual int getNetStateValue();
    // The signal level of a state value: 0 below 5 and above 10, else 1 (5, 6) up to 5 (10).
    virtual int getNetSignalLevel(int stateValue);

    // Simulation (engine's thread): each announces itself after the call.
    void setNetStateValue(int stateValue);
    void addProbeResult(const DelayInfo& info);
    void reportWiFiDetectBad();

signals:
    void s_NetStateValue(int stateValue);
    void s_UpingRslt(const MscInc::DelayInfo& info);
    // The local Wi-Fi was found poor.
    void s_locWiFiDetectBad();

private:
    int m_state = kGreatState;
};

Q_DECLARE_METATYPE(MscInc::DelayInfo)
