// Logs the meeting SDK into a meeting (one process-wide task, on the platform thread): asks the
// system service for its time, hands the access token and the login properties to the SDK, waits
// up to 90000 ms for its verdict and, for the host, up to 15000 ms for the host role.
#pragma once

#include <string>

#include "Tasks/ZTask.h"
#include "Tasks/ZTimerListener.h"
#include "kernova/OnResult.h"

class TaskLoginMeeting : public ZTask, public ZTimerListener {
public:
    static constexpr int kLoginMs = 90000;
    static constexpr int kRoleMs = 15000;

    static TaskLoginMeeting& instance();

    void start(const std::string& idMeeting, const std::string& hostPassword, const std::string& accessToken,
               CVT::OnResult* result);
    // Again with the values of the last full start (the meeting daemon).
    void start(CVT::OnResult* result);
    void run() override;
    void abort(int code) override;
    void timeout(int timerId) override;

    void login(const std::string& serverTime);
    void onServerTimeFailure(int code, const std::string& text);
    void slot_loginSuccess();
    void slot_loginFailure(int errCode);
    void slot_onActorChange(char oldRole, char newRole);
    void onSetHostFailure(int idTerminal);

private:
    TaskLoginMeeting();
    void checkHostRole();
    void succeed();
    void failWith(int code);

    std::string m_idMeeting;
    std::string m_hostPassword;
    CVT::OnResult* m_result = nullptr;
    int m_loginTimerId = 0;
    int m_roleTimerId = 0;
    std::string m_accessToken;
};
