// When a host is warned that too many microphones are open: at the sixth open microphone, once
// per process. The process has one (processWide); tests make their own. GUI thread.
#pragma once

namespace confera_members {

class OpenMicWarning {
public:
    static OpenMicWarning& processWide();

    // Whether openCount open microphones warn now; a warning is remembered.
    bool shouldWarn(int openCount);
    int remembered() const { return m_remembered; }

private:
    int m_remembered = 0;
};

}  // namespace confera_members
