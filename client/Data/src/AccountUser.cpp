#include "Data/StoreTable.h"

std::string CAccountUser::Get() {
    CAutoLock lock(m_lock);
    return m_name;
}

bool CAccountUser::Switch(const std::string& user, bool fileOpen) {
    CAutoLock lock(m_lock);
    if (fileOpen && m_name == user)
        return true;
    m_name = user;
    return false;
}
