// Telephone calls of a running meeting (getMemberInviteManager): the meeting SDK dials, number by
// number; a batch reports once every number has its outcome.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kernova/OnResult.h"

class IMemberInviteManager {
public:
    class OnCallTelephoneResult {
    public:
        virtual void onSuccess() = 0;
        // failed: the requested numbers that failed, as the caller wrote them.
        virtual void onFailure(int code, const std::string& text, const std::vector<std::string>& failed) = 0;

    protected:
        ~OnCallTelephoneResult() = default;
    };

    // numbers: telephone number -> member id.
    virtual void callTelephone(const std::map<std::string, std::string>& numbers,
                               OnCallTelephoneResult* result) = 0;
    virtual void cancelCallTelephone(const std::string& number, CVT::OnResult* result) = 0;

protected:
    ~IMemberInviteManager() = default;
};
