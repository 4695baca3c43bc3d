// The host interface the meeting core calls: the client's XMPP connection, its log and a few
// answers about users. The host keeps ownership.
#pragma once

#include <string>

class IClient {
public:
    virtual int sendXml(const std::string& xml) = 0;           // 0: accepted
    virtual void log(int level, const std::string& text) = 0;  // 0 debug .. 3 error
    virtual void netState(int state) = 0;
    virtual void systemDropped() = 0;
    virtual std::string getMobileByJid(const std::string& jid) = 0;

protected:
    ~IClient() = default;
};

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
