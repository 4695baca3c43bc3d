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

signals:
    void s_modifyBroadCastRsp(int type);
    void s_modifyBroadCastEx(int type, PLENOVA_ERR_DEF code);
    void s_numberChanged(int number);

private:
    bool m_on = false;
};
