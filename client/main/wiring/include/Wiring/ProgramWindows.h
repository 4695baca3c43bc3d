// The program's window factory: the common windows (client/AuxWindows) joined with the openers of
// each area, each made by its own part of the wiring. UI thread.
#pragma once

#include <functional>
#include <string>

#include "AuxWindows/CommonWindows.h"
#include "Services/ClientWindows.h"
#include "Wiring/AccountOpeners.h"
#include "Wiring/CallOpeners.h"
#include "Wiring/ContactOpeners.h"
#include "Wiring/MeetingOpeners.h"
#include "Wiring/ModuleOpeners.h"
#include "Wiring/MomentsOpeners.h"
#include "Wiring/NoticeOpeners.h"
#include "Wiring/OrgOpeners.h"
#include "Wiring/RoomOpeners.h"

class CProgramWindows final : public ClientWindows,
                              public CCommonWindows,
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
    // parts: the common windows'; liveClassHome: the live-class home page as the settings hold it
    // now; profiles: what the profile windows ask of the client (none: they do not open).
    CProgramWindows(stCommonWindowsParts parts, std::function<std::string()> liveClassHome,
                    IPersonalInfoServices* profiles = nullptr);
};
