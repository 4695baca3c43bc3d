/*
 * Passes transfer requests to the SDK's engine and the SDK's events back to the registered
 * callbacks. Connect and SetCaptureCfg emit signals whose slots run in the thread this object
 * lives in; the other requests call the SDK directly and so do not wait behind a queued Connect.
 * Records are converted on the way in both directions.
 */
#include "CTransCtrlMgr.h"

#include "MetaTypes.h"
#include "RecordConversions.h"

namespace carvolink {

CTransCtrlMgr::CTransCtrlMgr() : m_sdkTrans(CARVOSDK::GetTransCtrlEngine()) {
    m_sdkTrans.SetCallBack(this);
    // Qt can queue an argument for another thread only if its type is registered under the name
    // the signal uses.
    qRegisterMetaType<CARVOLINK::BOX_MEETING_INFO>("CARVOLINK::BOX_MEETING_INFO");
    qRegisterMetaType<CARVOLINK::SSCFG>("CARVOLINK::SSCFG");
    connect(this, &CTransCtrlMgr::s_connectToBox, this, &CTransCtrlMgr::slot_connectToBox);
    connect(this, &CTransCtrlMgr::s_setCaptureCfg, this, &CTransCtrlMgr::slot_setCaptureCfg);
}

void CTransCtrlMgr::AddCallBack(CARVOLINK::ITransCtrlCallBack* callBack) { m_callBacks.Add(callBack); }

// A queued signal carries its own copy, so the caller may change cfg as soon as this returns.
void CTransCtrlMgr::SetCaptureCfg(CARVOLINK::SSCFG& cfg) { emit s_setCaptureCfg(cfg); }

void CTransCtrlMgr::slot_setCaptureCfg(CARVOLINK::SSCFG cfg) {
    m_sdkTrans.SetCaptureCfg(ToSdkCaptureCfg(cfg));
}

void CTransCtrlMgr::Connect(const CARVOLINK::BOX_MEETING_INFO& box) { emit s_connectToBox(box); }

void CTransCtrlMgr::slot_connectToBox(CARVOLINK::BOX_MEETING_INFO box) { m_sdkTrans.Connect(ToSdkBox(box)); }

void CTransCtrlMgr::CancelConnect() { m_sdkTrans.CancelConnect(); }
void CTransCtrlMgr::Disconnect() { m_sdkTrans.Disconnect(); }
void CTransCtrlMgr::StartShare() { m_sdkTrans.StartShare(); }
void CTransCtrlMgr::StopShare() { m_sdkTrans.StopShare(); }
int CTransCtrlMgr::GetState() { return m_sdkTrans.GetState(); }

CARVOLINK::BOX_MEETING_INFO CTransCtrlMgr::GetCurBox() { return ToWrapperBox(m_sdkTrans.GetCurBox()); }

void CTransCtrlMgr::CheckConnect(const char* connCode) { m_sdkTrans.CheckConnect(connCode); }

void CTransCtrlMgr::handleNetRespense(int netCode, std::map<std::string, std::string> params) {
    // Each callback gets a freshly converted map; one added during the loop hears from the next
    // event on.
    for (CARVOLINK::ITransCtrlCallBack* callBack : m_callBacks.Snapshot()) {
        const CARVOLINK::ZStringMap map = ToZMap(params);
        callBack->handleNetRespense(netCode, map);
    }
}

}  // namespace carvolink
