// The engine's broadcast switch. Called on the engine's thread; its events are emitted there. A
// start succeeds unless "CBroadCast::start" is scripted with an error code; stopping a broadcast
// that is not on is refused. Operation types of the answers: 0 start, 1 stop.
#pragma once

#include <QObject>

#include "plenova/PlenovaTypes.h"
#include "plenova_export.h"

namespace Plenova {

struct BroadcastConfig {
    int value = 10;
    bool flag = true;
};

}  // namespace Plenova

class PLENOVA_API CBroadCast : public QObject {
    Q_OBJECT
public:
    virtual void start(const Plenova::BroadcastConfig* config);
    virtual void stop();
    virtual bool isBroadcasting();
    // The live definition code (8 360P, 10 480P, 12 720P, 13 1080P, 14 the screen's resolution;
    // 10 at first) and whether the broadcast is pushed as a stream (off at first): kept as set.
    virtual int getLiveDefinition();
    virtual void setLiveDefinition(int code);
    virtual bool isPushStream();
    virtual void setPushStream(bool push);

signals:
    void s_modifyBroadCastRsp(int type);
    void s_modifyBroadCastEx(int type, PLENOVA_ERR_DEF code);
    void s_numberChanged(int number);
    // Every answer of a start and of a stop, with its code (PLENOVA_OK on success).
    void s_startBroadCastRsp(PLENOVA_ERR_DEF code);
    void s_stopBroadCastRsp(PLENOVA_ERR_DEF code);

private:
    bool m_on = false;
    int m_definition = 10;
    bool m_push = false;
};
