// Telephone-conference events, called on the SDK thread.
#pragma once

#include "bridgeon/BridgeonRecords.h"

class PSTNControlCallback {
public:
    virtual void onPstnMeetData(bool /*flag*/, int /*value*/) {}
    virtual void onConferenceBegin() {}
    virtual void onBeginConferenceFailure(int /*code*/) {}
    virtual void onCancelCountdownResult(bool /*ok*/) {}
    virtual void onSetPSTNHostFailure(const Bridgeon::Contact& /*contact*/) {}
    virtual void onPSTNHostChanged(const ZString& /*oldHost*/, const ZString& /*newHost*/) {}
    virtual void onCancelCountdown() {}
    virtual void onBeginConferenceResponse(Bridgeon::ContactIdType /*id*/, const ZString& /*text*/) {}

protected:
    ~PSTNControlCallback() = default;
};
