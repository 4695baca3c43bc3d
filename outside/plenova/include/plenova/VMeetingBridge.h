// The engine's bridge manager: a bridge is a member that connects the meeting to another meeting
// or to a monitoring point. Keeps each bridge's output type and whether it hides its floating main
// video. Called on the engine's thread; its answers are emitted there after the call.
#pragma once

#include <QHash>
#include <QObject>

#include "plenova/PlenovaTypes.h"
#include "plenova_export.h"

namespace Plenova {

struct BridgeInfo {
    // 0 the meeting goes out to the bridge, 4 the bridge's meeting is watched, 5 screen share.
    int outType = 0;
    bool floatMainVideoHidden = false;
};

}  // namespace Plenova

class PLENOVA_API VMeetingBridge : public QObject {
    Q_OBJECT
public:
    // False, and out untouched, for a member that is no known bridge.
    virtual bool getBridgeInfo(short termId, Plenova::BridgeInfo& out);
    // Answer "VMeetingBridge::setBridgeOutType" (an error code) makes the request fail.
    virtual void setBridgeOutType(short termId, int outType);
    // Answer "VMeetingBridge::hideFloatMainVideo" (an error code) makes the request fail.
    virtual void hideFloatMainVideo(short termId, bool hide);

    // Simulation, for tests (engine's thread, or before the engine runs).
    void setBridge(short termId, const Plenova::BridgeInfo& info);
    void clearBridges();

signals:
    void s_setBridgeOutTypeRslt(short termId, PLENOVA_ERR_DEF err);
    void s_hideFloatMainVideo(short termId, PLENOVA_ERR_DEF err);

private:
    QHash<short, Plenova::BridgeInfo> m_bridges;
};

PLENOVA_API VMeetingBridge* getBridgeInstance();
