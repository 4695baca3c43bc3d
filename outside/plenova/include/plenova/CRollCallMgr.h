// The engine's roll-call manager (getRollCallMgrInstance): the member who takes the roll starts and
// stops it, every other member answers. Called on the engine's thread; its events are emitted there.
// The stand-in echoes the local member's own start and stop; tests play the other members' events.
#pragma once

#include <QObject>

#include "plenova/PlenovaTypes.h"
#include "plenova_export.h"

class PLENOVA_API CRollCallMgr : public QObject {
    Q_OBJECT
public:
    // Echoed as s_rollCallStart(own id, 0); scripted "CRollCallMgr::startRollCall" with a non-zero
    // code, it fails with s_startRollCallFail instead.
    virtual void startRollCall();
    // Echoed as s_rollCallStop(own id) while the local roll call runs.
    virtual void stopRollCall();
    // Answers the running roll call of another member (journalled only: the starter is elsewhere).
    virtual void confirmRollCall();

    // Simulation, for tests and the demo script (engine's thread): another member's roll call.
    void playRollCallStart(short starterId, int elapsedSeconds);
    void playRollCallStop(short stopperId);
    bool localRollCallRunning() const { return m_localRunning; }

signals:
    void s_rollCallStart(short starterId, int elapsedSeconds);
    void s_rollCallStop(short stopperId);
    void s_rollCallConfirmed(short memberId);
    void s_startRollCallFail(PLENOVA_ERR_DEF code);

private:
    bool m_localRunning = false;
};

PLENOVA_API CRollCallMgr* getRollCallMgrInstance();
