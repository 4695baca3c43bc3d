// The projection manager as Mirrana's windows see it: the windows are handed one when they are
// made and reach the manager and the box SDK wrapper only through it (the windows of other programs
// they read from platform/win). Window thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "win/WinDef.h"

struct ProjectionBox {
    std::string boxId;
    std::string address;  // IPv4, dotted decimal
    int port = 0;
    std::string dispName;
};

class IProjectionService {
public:
    // The window that receives the manager's messages (mirrana/ReflectMessageIds.h) from now on.
    virtual void SetTargetWindow(HWND window) = 0;
    virtual ProjectionBox GetCurrentBox() const = 0;
    virtual void Search() = 0;
    virtual void ConnectBox(const ProjectionBox& box) = 0;
    virtual void Reconnect() = 0;
    virtual void SubmitConnectCode(const std::string& code) = 0;
    virtual void Disconnect() = 0;
    virtual void StartShare() = 0;
    virtual void StopShare() = 0;
    virtual void ClearShareTargets() = 0;
    virtual void ApplyPriority(bool speed) = 0;
    virtual void ShareProgram(uint32_t window) = 0;
    virtual void ShareRegion(const RECT& region) = 0;
    virtual uint32_t GetSharedProcess() const = 0;
    virtual bool IsValidIPv4(const std::string& text) const = 0;
    // The box a MSG_REFLECT_BOX_JOIN being handled carries, now taken; nothing when it has none.
    virtual std::optional<ProjectionBox> TakeFoundBox(WPARAM wParam) = 0;
    // The port a typed box address is connected on.
    virtual int TransferPort() const = 0;

protected:
    ~IProjectionService();
};
