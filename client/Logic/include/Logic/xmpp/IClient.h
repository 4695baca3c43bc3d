// The meeting core's host interface (IClient, the meeting core's own header) and what the XMPP
// client needs of the client core.
#pragma once

#include <string>

#include "kernova/IClient.h"

// What the XMPP client needs of the client core and of the meeting core; the client core
// implements it.
class IGxClientHost {
public:
    // Hands one meeting or system stanza to the meeting core (its handleXml).
    virtual void PassToMeetingCore(const std::string& xml) = 0;
    virtual void OnMeetingNetState(int state) = 0;
    virtual void OnMeetingSystemDropped() = 0;
    virtual std::string GetMobileByJid(const std::string& jid) = 0;

protected:
    ~IGxClientHost() = default;
};
