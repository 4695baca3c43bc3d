// Telephone invitations (getMemberInviteManager): batches of calls through the meeting SDK and the
// rules that test a typed number and bring it into the international form the SDK dials.
#pragma once

#include <string>

#include "kernova/IMemberInviteManager.h"

class MemberInviteManager : public IMemberInviteManager {
public:
    static MemberInviteManager& instance();

    void callTelephone(const std::map<std::string, std::string>& numbers,
                       OnCallTelephoneResult* result) override;
    void cancelCallTelephone(const std::string& number, CVT::OnResult* result) override;

    // True when the number may be dialled; out then holds what is dialled.
    static bool normalizeNumber(const std::string& number, std::string& out);
    // The form two numbers are compared in: the normalised one, or the text itself when the
    // number cannot be dialled.
    static std::string phoneKey(const std::string& number);

private:
    MemberInviteManager() = default;
};
