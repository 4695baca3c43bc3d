#include "Wiring/ProgramWindows.h"

CProgramWindows::CProgramWindows(const ClientServices* services, stDesktopParts desktop,
                                 std::function<std::string()> liveClassHome, IPersonalInfoServices* profiles)
    : CMenuOpeners(services),
      CDesktopOpeners(std::move(desktop)),
      CModuleOpeners(services, std::move(liveClassHome)),
      CAccountOpeners(services),
      COrgOpeners(services, profiles),
      CRoomOpeners(services),
      CContactOpeners(services, *this),
      CMomentsOpeners(services),
      CMeetingOpeners(services, *this),
      CCallOpeners(services),
      CNoticeOpeners(services) {}
