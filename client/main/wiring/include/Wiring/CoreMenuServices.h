// What the menus and the history calendar ask of the client core (AuxWindows/MenuServices.h),
// answered by the core, its managers, the organisation cache and the store. UI thread.
#pragma once

#include "AuxWindows/MenuServices.h"

class CNimbrelPCClient;

class CCoreMenuServices : public IMenuServices {
public:
    explicit CCoreMenuServices(CNimbrelPCClient& core) : m_core(core) {}
    void QueryServerTime(HWND requester) override;
    void SetRoomNoticeFlag(const std::string& roomJid, int mode) override;
    bool IsContactId(const std::string& userId) override;
    int GetRoomKind(const std::string& roomJid) override;
    // The administrators of the room's stored member list.
    int GetRoomAdminCount(const std::string& roomJid) override;
    void IsInSameOrgAsync(const std::string& memberId, HWND requester) override;
    bool HasCreatedSchool() override;
    std::string GetOwnBareJid() override;
    std::map<int, int> GetMessageCountsByDay(const std::string& conversation, const std::string& from,
                                             const std::string& to, int filter,
                                             const std::string& search) override;

private:
    CNimbrelPCClient& m_core;
};
