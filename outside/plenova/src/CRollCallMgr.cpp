/*
 * Turns roll call requests into start and stop signals. m_localRunning links startRollCall to
 * stopRollCall, while the two play methods emit directly for a given member and leave that flag
 * alone.
 */
#include "plenova/CRollCallMgr.h"

#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

CRollCallMgr* getRollCallMgrInstance() {
    static CRollCallMgr mgr;
    return &mgr;
}

void CRollCallMgr::startRollCall() {
    PlenovaRecord("CRollCallMgr", "startRollCall", QString());
    const auto code = PlenovaAnswer("CRollCallMgr::startRollCall", PLENOVA_OK);
    if (code != PLENOVA_OK) {
        PlenovaPost([this, code] { emit s_startRollCallFail(code); });
        return;
    }
    m_localRunning = true;
    const short me = getMemberInstance()->myTermId();
    // A roll call started here reports 0 elapsed seconds; playRollCallStart can announce one
    // already under way.
    PlenovaPost([this, me] { emit s_rollCallStart(me, 0); });
}

void CRollCallMgr::stopRollCall() {
    PlenovaRecord("CRollCallMgr", "stopRollCall", QString());
    // Without a successful startRollCall before it, a stop is recorded but signals nothing, even
    // after playRollCallStart.
    if (!m_localRunning)
        return;
    m_localRunning = false;
    const short me = getMemberInstance()->myTermId();
    PlenovaPost([this, me] { emit s_rollCallStop(me); });
}

void CRollCallMgr::confirmRollCall() { PlenovaRecord("CRollCallMgr", "confirmRollCall", QString()); }

void CRollCallMgr::playRollCallStart(short starterId, int elapsedSeconds) {
    emit s_rollCallStart(starterId, elapsedSeconds);
}

void CRollCallMgr::playRollCallStop(short stopperId) { emit s_rollCallStop(stopperId); }
