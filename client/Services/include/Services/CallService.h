// Telephone calls of the signed-in account: the call-back service's calls and the call records the
// account module keeps (the pages of the call log, the calls with one number). UI thread; the
// answers arrive as window messages.
#pragma once

#include <string>

#include "Records/CallRecords.h"
#include "win/WinDef.h"

class ICallService {
public:
    virtual ~ICallService() = default;
    // Asks the call-back service to ring the account's phone and then the number; the answer
    // (MSG_CALL_REQUEST_RESULT) goes to hwnd. False, and nothing sent, without a paying account or a
    // number.
    virtual bool CallPhone(HWND hwnd, const std::string& calledNumber) = 0;
    // Cancels the call of that id; the answer reaches hwnd as MSG_CALL_CANCEL_RESULT.
    virtual void CancelCall(HWND hwnd, const std::string& callId) = 0;
    // The page of the account's call records after the record of that tag (the first page for "");
    // it reaches the main window as MSG_CALL_LOG_PAGE.
    virtual void QueryCallLog(const std::string& tag) = 0;
    // The account's calls with the number after the record of that tag; they reach every window
    // registered with the notifier as MSG_CALL_RECORDS.
    virtual void QueryCallDetails(const std::string& number, const std::string& tag) = 0;
};

// The call windows another window opens; the program's window factory makes them. UI thread.
class ICallOpeners {
public:
    virtual ~ICallOpeners() = default;
    // The outgoing-call window ("拨打电话") of a call the call-back service took, modal over owner.
    virtual void CallMember(HWND owner, const stCallingViewInfo& call) = 0;
};
