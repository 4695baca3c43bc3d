#include "Logic/AccountValues.h"

#include "win/Time.h"

CAccountValues::CAccountValues() : m_serverTime(static_cast<int64_t>(GetTickCount64())) {}

void CAccountValues::SetOwnProfile(const std::string& id, bool typeFour) {
    std::lock_guard lock(m_mutex);
    m_ownProfileId = id;
    m_ownTypeFour = typeFour;
}

std::string CAccountValues::OwnProfileId() const {
    std::lock_guard lock(m_mutex);
    return m_ownProfileId;
}

bool CAccountValues::OwnMemberTypeFour() const {
    std::lock_guard lock(m_mutex);
    return m_ownTypeFour;
}

void CAccountValues::SetAdminOrg(const std::string& text) {
    std::lock_guard lock(m_mutex);
    m_adminOrg = text;
}

std::string CAccountValues::GetAdminOrg() const {
    std::lock_guard lock(m_mutex);
    return m_adminOrg;
}

void CAccountValues::ClearAccount() {
    std::lock_guard lock(m_mutex);
    m_ownProfileId.clear();
    m_ownTypeFour = false;
    m_adminOrg.clear();
    m_phoneAccount = stPhoneAccount();
}

void CAccountValues::SetPhoneAccount(const stPhoneAccount& account) {
    std::lock_guard lock(m_mutex);
    m_phoneAccount = account;
}

stPhoneAccount CAccountValues::GetPhoneAccount() const {
    std::lock_guard lock(m_mutex);
    return m_phoneAccount;
}

void CAccountValues::SetServerTime64(int64_t value) {
    std::lock_guard lock(m_mutex);
    m_serverTime = value;
}

int64_t CAccountValues::GetServerTime64() const {
    std::lock_guard lock(m_mutex);
    return m_serverTime;
}
