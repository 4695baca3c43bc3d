/*
 * Turns a user's map of resource names to presence types into a tab page, yes/no answers and a
 * resource to address. PresenceOf does the lookups by name, and -1 for a missing entry keeps "not
 * listed" apart from "listed but unavailable". The functions keep no state and can be called in
 * any order.
 */
#include "Services/PresenceStatus.h"

namespace {

// The presence of the resource, or -1 when the record has no such entry.
int PresenceOf(const PresenceMap& presence, const char* resource) {
    auto it = presence.find(resource);
    return it == presence.end() ? -1 : it->second;
}

// A phone that is listed but unavailable yields the computer page, the same result as when nothing
// is known.
int PhonePage(int type, int page) { return type < kPresenceUnavailable ? page : kPresencePageComputer; }

}  // namespace

int GetPresenceStatusOfResources(const PresenceMap& presence) {
    int computer = PresenceOf(presence, "pc_win");
    // The mac entry is read only when pc_win is missing; an unavailable pc_win goes on to the
    // phones instead.
    if (computer < 0)
        computer = PresenceOf(presence, "mac");
    if (computer >= 0 && computer != kPresenceUnavailable) {
        if (computer == 2 || computer == 4)
            return kPresencePageAway;
        return computer == 3 ? kPresencePageBusy : kPresencePageComputer;
    }
    // A listed android entry ends the search even when unavailable, so android 5 with iOS 0 gives
    // the computer page.
    if (int android = PresenceOf(presence, "android"); android >= 0)
        return PhonePage(android, kPresencePageAndroid);
    if (int ios = PresenceOf(presence, "iOS"); ios >= 0)
        return PhonePage(ios, kPresencePageIos);
    return kPresencePageComputer;
}

bool IsAnyResourceAvailable(const PresenceMap& presence) {
    for (const auto& [resource, type] : presence)
        if (type < kPresenceUnavailable)
            return true;
    return false;
}

bool IsPcResourceAway(const PresenceMap& presence) {
    const int pc = PresenceOf(presence, "pc_win");
    return pc == 2 || pc == 4;
}

bool IsPcResourceDnd(const PresenceMap& presence) { return PresenceOf(presence, "pc_win") == 3; }

bool IsOnlineOnComputer(const PresenceMap& presence) {
    int computer = PresenceOf(presence, "pc_win");
    // Unlike the page choice above, an unavailable pc_win also falls through to mac here.
    if (computer < 0 || computer == kPresenceUnavailable)
        computer = PresenceOf(presence, "mac");
    return computer >= 0 && computer < kPresenceUnavailable;
}

std::string PickOnlineResource(const PresenceMap& presence) {
    for (const char* computer : {"pc_win", "mac"})
        if (const int type = PresenceOf(presence, computer); type >= 0 && type < kPresenceUnavailable)
            return computer;
    // No computer is available by now, so the first available entry in the map's own order wins,
    // whatever its name.
    for (const auto& [resource, type] : presence)
        if (type < kPresenceUnavailable)
            return resource;
    return std::string();
}
