// Carvolink: the box SDK behind plain interfaces. The three entry points return process-wide
// objects that the caller never frees. Call GetCarvolinkInstance()->Init() before asking for the
// search or transfer engine: Init builds both in the wrapper thread. Callbacks are kept by pointer,
// in registration order, and never removed: a registered object outlives every use of the module.
// No error crosses this boundary; failures arrive as event codes.
#pragma once

#include "carvolink/BoxMeetingInfo.h"
#include "carvolink/SSCFG.h"
#include "carvolink_export.h"

namespace CARVOLINK {

class ICarvolink {
public:
    // Initialises the SDK and returns once both engines exist in the wrapper thread.
    virtual void Init() = 0;
    // Uninitialises the SDK and ends the wrapper thread, waiting for it; later calls do nothing.
    virtual void Uninit() = 0;

protected:
    ~ICarvolink() = default;
};

class IBoxSearchCallBack {
public:
    // Called in an SDK thread, once per answering box; the record lives for the call only.
    virtual void OnBoxJoin(const BOX_MEETING_INFO&) {}

protected:
    ~IBoxSearchCallBack() = default;
};

class IBoxSearch {
public:
    // Before the first search; a callback added twice hears every answer twice.
    virtual void AddCallBack(IBoxSearchCallBack* callBack) = 0;
    // One broadcast search; returns at once.
    virtual void Search() = 0;

protected:
    ~IBoxSearch() = default;
};

class ITransCtrlCallBack {
public:
    // Called in an SDK thread with the event's code and extra values; the map lives for the call only.
    virtual void handleNetRespense(int, const ZStringMap&) {}

protected:
    ~ITransCtrlCallBack() = default;
};

class ITransCtrl {
public:
    // Before the first connection.
    virtual void AddCallBack(ITransCtrlCallBack* callBack) = 0;
    // Copies the settings for the next and the current capture; any thread.
    virtual void SetCaptureCfg(SSCFG& cfg) = 0;
    // Copies the box and connects to it in the wrapper thread; any thread.
    virtual void Connect(const BOX_MEETING_INFO& box) = 0;
    virtual void CancelConnect() = 0;
    virtual void Disconnect() = 0;
    virtual void StartShare() = 0;
    virtual void StopShare() = 0;
    virtual int GetState() = 0;
    virtual BOX_MEETING_INFO GetCurBox() = 0;
    // Sends the connection code shown on the box's screen.
    virtual void CheckConnect(const char* connCode) = 0;

protected:
    ~ITransCtrl() = default;
};

// The first call of each must not race with another call of it.
CARVOLINK_API ICarvolink* GetCarvolinkInstance();
CARVOLINK_API IBoxSearch* GetBoxSearchEngine();
CARVOLINK_API ITransCtrl* GetTransCtrlEngine();

}  // namespace CARVOLINK
