// The meeting SDK's login events as Qt signals. Most are emitted on the SDK thread and reach their
// receivers (all on the platform thread) queued, with copied arguments; the connection drop and the
// login-state change move to the platform thread first and are emitted there.
#pragma once

#include <string>

#include <QObject>

#include "bridgeon/ILoginCallback.h"

class ConvertLoginCallback : public QObject, public ILoginCallback {
    Q_OBJECT
public:
    static ConvertLoginCallback& instance();

    void needUpdateClient(const char* version) override;
    void onLoginSuccess() override;
    void loginFailure(int code) override;
    void meetingStoped() override;
    void beenKickout(short idOperator, const char* reason) override;
    void onConfirmAutoEnd(int nSeconds) override;
    void cancelAutoEndResult(int code) override;
    void cancelledAutoEnd() override;
    void netState(int state) override;
    void onSystemDropped() override;
    void onLoginStateChange() override;

signals:
    void s_loginSuccess();
    void s_loginFailure(int code);
    void s_netState(int state);
    void s_systemDropped();
    void s_loginStateChange();
    void s_meetingStoped();
    void s_beenKickout(short idOperator, std::string reason);
    void s_confirmAutoEnd(int nSeconds);
    void s_cancelAutoEndResult(int code);
    void s_cancelledAutoEnd();

private:
    ConvertLoginCallback();
};
