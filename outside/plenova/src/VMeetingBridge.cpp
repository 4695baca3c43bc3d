/*
 * Stores bridge data by terminal id and answers requests to change it. Each change is decided and
 * applied in a posted step, which then emits the result, while setBridge and clearBridges act at
 * once and emit nothing.
 */
#include "plenova/VMeetingBridge.h"

#include "plenova/PlenovaControl.h"

VMeetingBridge* getBridgeInstance() {
    static VMeetingBridge object;
    return &object;
}

bool VMeetingBridge::getBridgeInfo(short termId, Plenova::BridgeInfo& out) {
    PlenovaRecord("VMeetingBridge", "getBridgeInfo", QString::number(termId));
    auto it = m_bridges.constFind(termId);
    if (it == m_bridges.cend())
        return false;
    // The caller gets a copy, and out stays unchanged when the terminal has no bridge.
    out = it.value();
    return true;
}

void VMeetingBridge::setBridgeOutType(short termId, int outType) {
    PlenovaRecord("VMeetingBridge", "setBridgeOutType", QStringLiteral("%1,%2").arg(termId).arg(outType));
    const auto err = PlenovaAnswer("VMeetingBridge::setBridgeOutType", PLENOVA_OK);
    PlenovaPost([this, termId, outType, err] {
        // Looked up when the posted step runs, so a bridge removed in the meantime counts as
        // unknown. The check also matters because operator[] would create an entry.
        const bool known = m_bridges.contains(termId);
        if (known && err == PLENOVA_OK)
            m_bridges[termId].outType = outType;
        // A result is sent in either case. An unknown terminal gets PLENOVA_ERR_REFUSED, whatever
        // answer was prepared.
        emit s_setBridgeOutTypeRslt(termId, known ? err : PLENOVA_ERR_REFUSED);
    });
}

void VMeetingBridge::hideFloatMainVideo(short termId, bool hide) {
    PlenovaRecord("VMeetingBridge", "hideFloatMainVideo", QStringLiteral("%1,%2").arg(termId).arg(hide));
    const auto err = PlenovaAnswer("VMeetingBridge::hideFloatMainVideo", PLENOVA_OK);
    PlenovaPost([this, termId, hide, err] {
        const bool known = m_bridges.contains(termId);
        if (known && err == PLENOVA_OK)
            m_bridges[termId].floatMainVideoHidden = hide;
        emit s_hideFloatMainVideo(termId, known ? err : PLENOVA_ERR_REFUSED);
    });
}

void VMeetingBridge::setBridge(short termId, const Plenova::BridgeInfo& info) {
    // Replaces the whole entry, including an outType or a hidden state set by earlier requests.
    m_bridges.insert(termId, info);
}

void VMeetingBridge::clearBridges() { m_bridges.clear(); }
