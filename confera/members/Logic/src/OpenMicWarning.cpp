/*
 * Warns at six or more open microphones and remembers the count, which blocks repeats while it
 * stays there.
 */
#include "confera_members_logic/OpenMicWarning.h"

namespace confera_members {

OpenMicWarning& OpenMicWarning::processWide() {
    static OpenMicWarning warning;
    return warning;
}

bool OpenMicWarning::shouldWarn(int openCount) {
    if (openCount <= 5 || m_remembered >= 6)
        return false;
    m_remembered = openCount;
    return true;
}

}  // namespace confera_members
