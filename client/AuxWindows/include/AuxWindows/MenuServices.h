// What the menus ask of the client core for the few commands they carry out themselves. The core
// registers an implementation; without one the menus get empty answers. UI thread.
#pragma once

#include <map>
#include <string>

#include "win/WinDef.h"

class IMenuServices {
public:
    virtual ~IMenuServices() = default;
    // Asks for the system configuration with the server's time; the answer arrives at requester as
    // MSG_SYSTEM_CONFIG_VALUES carrying the time text.
    virtual void QueryServerTime(HWND requester) = 0;
    virtual void SetRoomNoticeFlag(const std::string& roomJid, int mode) = 0;
    virtual bool IsContactId(const std::string& userId) = 0;
    // The room's kind (0, 1, 2), or -1 when it is not cached.
    virtual int GetRoomKind(const std::string& roomJid) = 0;
    virtual int GetRoomAdminCount(const std::string& roomJid) = 0;
    // Asks whether the user and member share an organisation; the answer arrives at requester as
    // MSG_SAME_ORG_RESULT with wParam 1 or 0.
    virtual void IsInSameOrgAsync(const std::string& memberId, HWND requester) = 0;
    virtual bool HasCreatedSchool() = 0;
    virtual std::string GetOwnBareJid() = 0;
    // The history calendar's days: records of the conversation per day of the month (day number ->
    // count) from the first day up to the next month's first day ("%d-%d-%d"), with the history
    // page's record filter and search text.
    virtual std::map<int, int> GetMessageCountsByDay(const std::string& conversation, const std::string& from,
                                                     const std::string& to, int filter,
                                                     const std::string& search) = 0;
};

void SetMenuServices(IMenuServices* services);
IMenuServices* GetMenuServices();
