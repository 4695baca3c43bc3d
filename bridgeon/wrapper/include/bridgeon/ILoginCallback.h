// Login events, called on the SDK thread; an implementation hands each on and returns without
// waiting for a thread that may be calling into the wrapper.
#pragma once

class ILoginCallback {
public:
    virtual void needUpdateClient(const char* /*version*/) {}
    virtual void onLoginSuccess() {}
    virtual void afterLoginSuccess() {}
    virtual void loginFailure(int /*code*/) {}
    virtual void endMeetResult(int /*code*/) {}
    virtual void meetingStoped() {}
    virtual void beenKickout(short /*value*/, const char* /*text*/) {}
    virtual void onConfirmAutoEnd(int /*value*/) {}
    virtual void cancelAutoEndResult(int /*code*/) {}
    virtual void cancelledAutoEnd() {}
    virtual void netState(int /*state*/) {}
    virtual void voiceState(int /*state*/) {}
    virtual void onSystemDropped() {}
    virtual void onLoginStateChange() {}

protected:
    ~ILoginCallback() = default;
};
