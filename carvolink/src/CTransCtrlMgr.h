// The transfer controller: connections and capture settings go to the SDK in the wrapper thread,
// the other requests straight from the caller's thread; every event is fanned out to the
// registered callbacks in the SDK's thread.
#pragma once

#include <map>
#include <string>

#include <QObject>

#include "CallBackList.h"
#include "MetaTypes.h"
#include "carvokit/CarvoSDK.h"
#include "carvolink/Carvolink.h"

namespace carvolink {

class CTransCtrlMgr final : public QObject,
                            public CARVOSDK::ITransCtrlCallBack,
                            public CARVOLINK::ITransCtrl {
    Q_OBJECT
public:
    // In the wrapper thread.
    CTransCtrlMgr();

    void AddCallBack(CARVOLINK::ITransCtrlCallBack* callBack) override;
    void SetCaptureCfg(CARVOLINK::SSCFG& cfg) override;
    void Connect(const CARVOLINK::BOX_MEETING_INFO& box) override;
    void CancelConnect() override;
    void Disconnect() override;
    void StartShare() override;
    void StopShare() override;
    int GetState() override;
    CARVOLINK::BOX_MEETING_INFO GetCurBox() override;
    void CheckConnect(const char* connCode) override;

    void handleNetRespense(int netCode, std::map<std::string, std::string> params) override;

signals:
    void s_connectToBox(CARVOLINK::BOX_MEETING_INFO box);
    void s_setCaptureCfg(CARVOLINK::SSCFG cfg);

private slots:
    void slot_connectToBox(CARVOLINK::BOX_MEETING_INFO box);
    void slot_setCaptureCfg(CARVOLINK::SSCFG cfg);

private:
    CARVOSDK::ITransCtrl& m_sdkTrans;
    CallBackList<CARVOLINK::ITransCtrlCallBack> m_callBacks;
};

}  // namespace carvolink
