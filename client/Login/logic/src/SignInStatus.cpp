#include "LoginLogic/LoginTray.h"

bool CSignInStatus::Choose(LPARAM status) {
    if (status != 1 && status != 3 && status != 4)
        return false;
    m_status = static_cast<int>(status);
    return true;
}
