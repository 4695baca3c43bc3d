// The program's window factory: the openers of each area, each made by its own part of the wiring.
// UI thread.
#pragma once

#include <functional>
#include <string>

#include "Services/ClientWindows.h"
#include "Wiring/AccountOpeners.h"
#include "Wiring/CallOpeners.h"
#include "Wiring/ContactOpeners.h"
#include "Wiring/DesktopOpeners.h"
#include "Wiring/MeetingOpeners.h"
#include "Wiring/MenuOpeners.h"
#include "Wiring/ModuleOpeners.h"
#include "Wiring/MomentsOpeners.h"
#include "Wiring/NoticeOpeners.h"
#include "Wiring/OrgOpeners.h"
#include "Wiring/RoomOpeners.h"

class CProgramWindows final : public ClientWindows,
                              public CMenuOpeners,
                              public CDesktopOpeners,
                              public CModuleOpeners,
                              public CAccountOpeners,
                              public COrgOpeners,
                              public CRoomOpeners,
                              public CContactOpeners,
                              public CMomentsOpeners,
                              public CMeetingOpeners,
                              public CCallOpeners,
                              public CNoticeOpeners {
public:
    // services: what the windows are made with (the signed-in account among them); desktop: what the
    // desktop's windows send through; liveClassHome: the live-class home page as the settings hold it
    // now; profiles: what the profile windows ask of the client (none: they do not open).
    CProgramWindows(const ClientServices* services, stDesktopParts desktop,
                    std::function<std::string()> liveClassHome, IPersonalInfoServices* profiles = nullptr);
};
