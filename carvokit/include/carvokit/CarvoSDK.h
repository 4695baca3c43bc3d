// The box SDK's public interfaces: the three entry points and what they return. The objects are
// process-wide and never freed by the caller; callbacks and the configuration object stay the
// caller's and must outlive their use.
#pragma once

#include <map>
#include <string>

#include "carvokit/CaptureCfg.h"
#include "carvokit_export.h"

class NBCfgger;

namespace CARVOSDK {

struct BOX_MEETING_INFO {
    std::string boxId;
    short port = 0;
    std::string address;
    std::map<std::string, std::string> params;
    std::string dispName;
};

class ICarvoSDK {
public:
    // 0 with both arguments, 1 without reserved, 2 without cfg, 3 without both.
    virtual int Init(int reserved, NBCfgger* cfg) = 0;
    virtual void Uninit() = 0;
    virtual const char* GetVersion() = 0;
};

class IBoxSearchCallBack {
public:
    // Called on the search engine's thread; the record is valid during the call.
    virtual void OnBoxJoin(const BOX_MEETING_INFO& box) = 0;
};

class IBoxSearch {
public:
    virtual void SetCallBack(IBoxSearchCallBack* callBack) = 0;
    virtual void Search() = 0;
};

class ITransCtrlCallBack {
public:
    // Called on the controller's thread.
    virtual void handleNetRespense(int netCode, std::map<std::string, std::string> params) = 0;
};

class ITransCtrl {
public:
    virtual void SetCallBack(ITransCtrlCallBack* callBack) = 0;
    virtual void SetCaptureCfg(const CARVOSDK::SSCFG& cfg) = 0;
    virtual void Connect(const BOX_MEETING_INFO& box) = 0;
    virtual void CancelConnect() = 0;
    virtual void Disconnect() = 0;
    virtual void StartShare() = 0;
    virtual void StopShare() = 0;
    virtual int GetState() = 0;
    virtual BOX_MEETING_INFO GetCurBox() = 0;
    virtual void CheckConnect(const char* code) = 0;
};

CARVOKIT_API ICarvoSDK& GetCarvoSDK();
CARVOKIT_API IBoxSearch& GetBoxSearchEngine();
CARVOKIT_API ITransCtrl& GetTransCtrlEngine();

// Network settings of the box protocol. The defaults are the protocol's; tests point them at
// loopback and free ports. Set them before the first search or connect.
struct NetSettings {
    unsigned short discoveryPort = 7525;       // where search datagrams go
    unsigned short localDiscoveryPort = 7525;  // what the search socket binds (0: any free port)
    unsigned short transferPort = 5625;        // port put into found box records
    std::string broadcastAddress = "255.255.255.255";
    std::string bindAddress;  // empty: the first suitable network interface
    int heartbeatMs = 3000;
    int timeoutMs = 10000;
};
CARVOKIT_API void SetNetSettings(const NetSettings& settings);
CARVOKIT_API NetSettings GetNetSettings();

}  // namespace CARVOSDK
