// The factory of client windows: every window and menu one window opens that another folder or
// module makes. Its openers are the areas' pure interfaces, so a factory that leaves one out does not
// build; the program's factory (client/main/wiring) fills every one before the login window opens
// and hands it in the services bundle. The interfaces are virtual bases: a part that makes one
// area's windows implements that area's interface and joins the factory. UI thread only.
#pragma once

#include "Services/AccountService.h"
#include "Services/CallService.h"
#include "Services/ContactService.h"
#include "Services/DesktopWindows.h"
#include "Services/MeetingService.h"
#include "Services/MenuWindows.h"
#include "Services/ModuleWindows.h"
#include "Services/MomentsService.h"
#include "Services/NoticeService.h"
#include "Services/OrgService.h"
#include "Services/RoomService.h"

class ClientWindows : public virtual IMenuOpeners,
                      public virtual IDesktopOpeners,
                      public virtual IModuleOpeners,
                      public virtual IAccountOpeners,
                      public virtual IOrgOpeners,
                      public virtual IContactOpeners,
                      public virtual IRoomOpeners,
                      public virtual IMomentsOpeners,
                      public virtual IMeetingOpeners,
                      public virtual ICallOpeners,
                      public virtual INoticeOpeners {
public:
    ~ClientWindows() override = default;
};
