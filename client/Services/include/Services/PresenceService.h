// The presences of users as the windows read them. Any thread.
#pragma once

#include <string>
#include <vector>

#include "Services/PresenceStatus.h"

class IPresenceService {
public:
    virtual ~IPresenceService() = default;
    // The cached presence of a user (profile id in decimal); false when none is cached.
    virtual bool GetPresence(const std::string& profileId, PresenceMap& out) = 0;
    // Writes the presences still waiting for the store at once (at sign-out).
    virtual void FlushCache() = 0;
    // Asks the service for the presences of the users (profile ids in decimal); the answers update
    // the cache and the windows.
    virtual void ProbeAsync(const std::vector<std::string>& /*profileIds*/) {}
};
