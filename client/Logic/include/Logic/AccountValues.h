// What a client core keeps of its signed-in account besides the organisation cache: the own
// profile id and whether the own member is a guest (type 4), the organisations the account
// administers, the paying phone account and the service's time. Any thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "tallyra/AccountRecords.h"

class CAccountValues {
public:
    CAccountValues();

    // The own profile id ("" until the first own member summary of a login) and the guest mark
    // change together, when that summary arrives.
    void SetOwnProfile(const std::string& id, bool typeFour);
    std::string OwnProfileId() const;
    bool OwnMemberTypeFour() const;

    void SetAdminOrg(const std::string& text);
    std::string GetAdminOrg() const;
    void SetPhoneAccount(const stPhoneAccount& account);
    stPhoneAccount GetPhoneAccount() const;
    // Forgets the account's own values (the sign-out); the service's time stays.
    void ClearAccount();
    // The service's time; the tick count at the core's start until the system configuration sets it.
    void SetServerTime64(int64_t value);
    int64_t GetServerTime64() const;

private:
    mutable std::mutex m_mutex;
    std::string m_ownProfileId;
    bool m_ownTypeFour = false;
    std::string m_adminOrg;
    stPhoneAccount m_phoneAccount;
    int64_t m_serverTime;
};
