// What the windows show of a user's presence: the cached presence of one user (resource name ->
// presence type, as CPresenceMgr keeps it) turned into a tab page, an availability and the
// computer's away and busy states. Pure functions, any thread.
#pragma once

#include <map>
#include <string>

// Resource name ("pc_win", "mac", "android", "iOS") -> presence type: 0 available, 1 chat, 2 away,
// 3 do not disturb, 4 extended away, 5 unavailable.
using PresenceMap = std::map<std::string, int>;

inline constexpr int kPresenceUnavailable = 5;

// The page of a presence tab.
enum PresencePage {
    kPresencePageComputer = 0,  // online on a computer, or nothing to show
    kPresencePageAway = 1,
    kPresencePageBusy = 2,
    kPresencePageAndroid = 3,
    kPresencePageIos = 4,
};

// The computer's entry ("pc_win", else "mac") decides while it is not unavailable; then an
// "android" entry, then an "iOS" entry.
int GetPresenceStatusOfResources(const PresenceMap& presence);
// True as soon as one resource is below unavailable; false for an empty record.
bool IsAnyResourceAvailable(const PresenceMap& presence);
// The "pc_win" resource is away or extended away.
bool IsPcResourceAway(const PresenceMap& presence);
// The "pc_win" resource is do-not-disturb.
bool IsPcResourceDnd(const PresenceMap& presence);
// Available on a computer: "pc_win", or "mac" when "pc_win" is absent or unavailable, below
// unavailable; false for an empty record.
bool IsOnlineOnComputer(const PresenceMap& presence);
// The resource a peer-to-peer file goes to: "pc_win" while available, else "mac", else the first
// available resource; "" when none is.
std::string PickOnlineResource(const PresenceMap& presence);
