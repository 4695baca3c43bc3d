// The signed-in account's call records, which the account module keeps: the pages of the call log
// and the calls with one number. UI thread; the answers arrive as window messages.
#pragma once

#include <string>

class ICallService {
public:
    virtual ~ICallService() = default;
    // The page of the account's call records after the record of that tag (the first page for "");
    // it reaches the main window as MSG_CALL_LOG_PAGE.
    virtual void QueryCallLog(const std::string& tag) = 0;
    // The account's calls with the number after the record of that tag; they reach every window
    // registered with the notifier as MSG_CALL_RECORDS.
    virtual void QueryCallDetails(const std::string& number, const std::string& tag) = 0;
};
