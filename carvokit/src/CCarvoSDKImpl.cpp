/*
 * Joins the library's public entry points to the classes behind them. Each engine accessor returns
 * a function-local static, built on its first call and the same object on every later one, while
 * the net settings pass straight through to free functions.
 */
#include "CCarvoSDKImpl.h"

#include <scrivo/Scrivo.h>

#include "core/BoxMgr.h"
#include "core/CTransCtrl.h"
#include "core/ModuleState.h"
#include "qtutil/IniFile.h"

namespace carvo {

void SetNetSettingsImpl(const CARVOSDK::NetSettings& s);

CCarvoSDKImpl::CCarvoSDKImpl()
    : version_(qtutil::getUpdateInfoVer()), versionLocal_(version_.toLocal8Bit()) {}

int CCarvoSDKImpl::Init(int reserved, NBCfgger* cfg) {
    SetModuleCfg(reserved, cfg);
    // Bit 0 marks a zero reserved and bit 1 a null cfg, so Init(0, nullptr) gives 3 and 0 means
    // both were given. Both values have been handed on by then, whatever the result.
    return (reserved ? 0 : 1) + (cfg ? 0 : 2);
}

void CCarvoSDKImpl::Uninit() { ScrivoClose(); }

}  // namespace carvo

namespace CARVOSDK {

ICarvoSDK& GetCarvoSDK() {
    static carvo::CCarvoSDKImpl sdk;
    return sdk;
}

IBoxSearch& GetBoxSearchEngine() {
    static carvo::BoxMgr mgr;
    return mgr;
}

ITransCtrl& GetTransCtrlEngine() {
    static carvo::CTransCtrl ctrl;
    return ctrl;
}

void SetNetSettings(const NetSettings& settings) { carvo::SetNetSettingsImpl(settings); }

NetSettings GetNetSettings() { return carvo::CurrentNetSettings(); }

}  // namespace CARVOSDK
