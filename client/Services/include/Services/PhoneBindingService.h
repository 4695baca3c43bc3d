// Binding a mobile number to the signed-in account over the web service: ask for an SMS code,
// confirm it, bind. Each request runs on a thread of its own; its outcome runs as a task on the
// UI thread of the window that asked, and never once that window has gone. A request made while
// the previous one still runs (after a wait of about 100 ms) is refused: false, nothing reported.
// Called on the UI thread.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "win/WinDef.h"

enum class PhoneBindOutcome {
    Success,
    Failed,        // the service refused or gave no readable reply: status and info
    NetworkError,  // the transfer failed: curlCode
};

struct stPhoneBindReply {
    PhoneBindOutcome outcome = PhoneBindOutcome::Success;
    int curlCode = 0;
    std::string status, info;
    bool codeCorrect = false;  // the confirmation's answer
    std::string mobile;        // the number a code went to; the number bound
    std::string profileId, openId;
    std::string loginCode;  // the bind's credential for the next sign-in: never logged
    ~stPhoneBindReply() { std::fill(loginCode.begin(), loginCode.end(), '\0'); }
    stPhoneBindReply() = default;
    stPhoneBindReply(const stPhoneBindReply&) = default;
    stPhoneBindReply& operator=(const stPhoneBindReply&) = default;
};

using PhoneBindDone = std::function<void(const stPhoneBindReply& reply)>;

class IPhoneBindingService {
public:
    virtual ~IPhoneBindingService() = default;
    virtual bool GetCode(HWND wnd, const std::string& mobile, PhoneBindDone done) = 0;
    virtual bool ConfirmCode(HWND wnd, const std::string& mobile, const std::string& code,
                             PhoneBindDone done) = 0;
    virtual bool Bind(HWND wnd, const std::string& profileId, const std::string& mobile,
                      PhoneBindDone done) = 0;
};
