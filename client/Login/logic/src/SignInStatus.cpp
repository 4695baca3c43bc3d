/*
 * Keeps a new presence only if it is online, busy or away.
 */
#include "LoginLogic/LoginTray.h"
#include "Records/UserStatus.h"

bool CSignInStatus::Choose(LPARAM status) {
    if (status != UserStatus::Online && status != UserStatus::Busy && status != UserStatus::Away)
        return false;
    m_status = static_cast<int>(status);
    return true;
}
