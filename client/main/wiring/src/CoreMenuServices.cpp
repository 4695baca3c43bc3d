/*
 * Answers the menus' and the calendar's questions from the core's managers, the org cache and the
 * store. Managers are fetched on each call and may be missing; a request is then dropped and a
 * question gets a neutral answer. The asynchronous requests take the window that asked.
 */
#include "Wiring/CoreMenuServices.h"

#include <ctime>

#include <gloox/jid.h>

#include "Data/DataMgr.h"
#include "Logic/GroupMgr.h"
#include "Logic/MUCRoomMgr.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/OrgCache.h"
#include "Logic/StoredMessages.h"
#include "Logic/SysConfigMgr.h"
#include "Logic/TavloMgr.h"

namespace {
constexpr int kRoleAdmin = 4;
}

void CCoreMenuServices::QueryServerTime(HWND requester) {
    if (std::shared_ptr<CSysConfigMgr> config = m_core.Managers().GetSysConfigMgr())
        config->QuerySystemConfig(requester);
}

void CCoreMenuServices::SetRoomNoticeFlag(const std::string& roomJid, int mode) {
    // Any mode other than 0 sets the flag, so modes 1 and 2 have the same effect here.
    if (std::shared_ptr<CMUCRoomMgr> rooms = m_core.Managers().GetMUCRoomMgr())
        rooms->SetRoomNoticeFlag(roomJid, mode != 0);
}

bool CCoreMenuServices::IsContactId(const std::string& userId) { return COrgCache::IsContactId(userId); }

int CCoreMenuServices::GetRoomKind(const std::string& roomJid) {
    std::shared_ptr<stMUCRoomInfo> room = COrgCache::FindRoom(roomJid);
    // -1 stands for a room that the cache does not hold.
    return room ? room->type : -1;
}

int CCoreMenuServices::GetRoomAdminCount(const std::string& roomJid) {
    std::unique_ptr<stMUCRoomMembers> list = m_core.Store().Rooms().GetMucRoomMembers(roomJid);
    int admins = 0;
    // A missing list counts as no admins, and null entries in it are skipped.
    if (list)
        for (const auto& member : list->members)
            admins += member && member->affiliation == kRoleAdmin;
    return admins;
}

void CCoreMenuServices::IsInSameOrgAsync(const std::string& memberId, HWND requester) {
    std::shared_ptr<CGroupMgr> groups = m_core.Managers().GetGroupMgr();
    if (!groups)
        return;
    // The own profile id is preferred; while it is empty the name part of the client's jid stands
    // in, "anna" for "anna@host/pc".
    std::string own = GetMyProfileId();
    if (own.empty())
        own = gloox::JID(m_core.GetClientJid()).username();
    groups->IsInSameOrgAsync(requester, own, memberId);
}

bool CCoreMenuServices::HasCreatedSchool() {
    std::shared_ptr<CTavloMgr> tavlo = m_core.Managers().GetTavloMgr();
    return tavlo && tavlo->HasCreatedSchool();
}

std::string CCoreMenuServices::GetOwnBareJid() { return gloox::JID(m_core.GetClientJid()).bare(); }

// Turns the store's counts, keyed by a time, into counts keyed by the day of the month, as a
// calendar page needs. The month is lost, so from and to should stay within one month: 3 March and
// 3 April would both land on key 3.
std::map<int, int> CCoreMenuServices::GetMessageCountsByDay(const std::string& conversation,
                                                            const std::string& from, const std::string& to,
                                                            int filter, const std::string& search) {
    std::map<int64_t, int32_t> byDayStart;
    ::GetMessageCountsByDay(m_core.Store(), conversation, from, to, byDayStart, filter, search);
    std::map<int, int> byDay;
    for (const auto& [start, count] : byDayStart) {
        const std::time_t t = static_cast<std::time_t>(start);
        // Days are taken in the machine's local time; localtime_r fills this local struct and not
        // a shared static one.
        std::tm local{};
        localtime_r(&t, &local);
        // Added, not assigned: two entries of 4 and 2 messages that fall on the same local day
        // give 6.
        byDay[local.tm_mday] += count;
    }
    return byDay;
}
