// The host's side of the meeting core: its XMPP stream, its log and what it knows of users. The host
// keeps ownership; the pointer stays valid until IUniversalPlatform::uninitialize has returned.
// Every operation may be called from the core's platform and task threads.
#pragma once

#include <string>

class IClient {
public:
    virtual int sendXml(const std::string& xml) = 0;           // one whole stanza; 0: accepted
    virtual void log(int level, const std::string& text) = 0;  // 0 debug, 1 info, 2 warning, 3 error
    virtual void netState(int state) = 0;
    virtual void systemDropped() = 0;
    virtual std::string getMobileByJid(const std::string& jid) = 0;

protected:
    ~IClient() = default;
};
