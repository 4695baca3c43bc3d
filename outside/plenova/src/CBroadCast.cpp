#include "plenova/CBroadCast.h"

#include "plenova/PlenovaControl.h"

void CBroadCast::start(const Plenova::BroadcastConfig* config) {
    PlenovaRecord(
        "CBroadCast", "start",
        config ? QStringLiteral("%1,%2").arg(config->value).arg(config->flag) : QStringLiteral("null"));
    const auto code = PlenovaAnswer("CBroadCast::start", PLENOVA_OK);
    if (code == PLENOVA_OK)
        m_on = true;
    const int audience = PlenovaAnswer("CBroadCast::audience", 1);
    PlenovaPost([this, code, audience] {
        if (code != PLENOVA_OK) {
            emit s_modifyBroadCastEx(0, code);
            return;
        }
        emit s_modifyBroadCastRsp(0);
        emit s_numberChanged(audience);
    });
}

void CBroadCast::stop() {
    PlenovaRecord("CBroadCast", "stop", QString());
    const bool was = m_on;
    m_on = false;
    PlenovaPost([this, was] {
        if (!was) {
            emit s_modifyBroadCastEx(1, PLENOVA_ERR_REFUSED);
            return;
        }
        emit s_modifyBroadCastRsp(1);
        emit s_numberChanged(0);
    });
}

bool CBroadCast::isBroadcasting() {
    PlenovaRecord("CBroadCast", "isBroadcasting", QString());
    return m_on;
}
