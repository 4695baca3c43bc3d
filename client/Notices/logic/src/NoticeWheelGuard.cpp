/*
 * Refuses a load within the guard time; refused turns keep the first stamp, so they never lengthen
 * the wait.
 */
#include "NoticesLogic/NoticePageRules.h"

bool CNoticeWheelGuard::TryStart(int64_t nowMs) {
    if (m_since && nowMs - *m_since < kGuardMs && nowMs >= *m_since)
        return false;
    m_since = nowMs;
    return true;
}
