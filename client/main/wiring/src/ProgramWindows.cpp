#include "Wiring/ProgramWindows.h"

CProgramWindows::CProgramWindows(stCommonWindowsParts parts, std::function<std::string()> liveClassHome,
                                 IPersonalInfoServices* profiles)
    : CCommonWindows(std::move(parts)),
      CModuleOpeners(Services(), std::move(liveClassHome)),
      CAccountOpeners(Services()),
      COrgOpeners(Services(), profiles),
      CRoomOpeners(Services()),
      CContactOpeners(Services(), *this),
      CMomentsOpeners(Services()),
      CMeetingOpeners(Services(), *this),
      CCallOpeners(Services()),
      CNoticeOpeners(Services()) {}
