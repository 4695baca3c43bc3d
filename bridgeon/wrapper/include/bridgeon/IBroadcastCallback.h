// Broadcast events, called on the SDK thread while registered (IBroadcast::setCallback).
#pragma once

class IBroadcastCallback {
public:
    // type: 0 start, 1 stop; code: 0 success, else the engine's error.
    virtual void modifyBroadcastResponse(int /*type*/, int /*code*/) {}
    virtual void onAttendanceChange(int /*number*/) {}

protected:
    ~IBroadcastCallback() = default;
};
