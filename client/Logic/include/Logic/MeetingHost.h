// The meeting core's side of the XMPP client: its stanzas go to the meeting core start-up gave, the
// connection's states to the meeting window. The client core makes one and hands it to its XMPP
// client. Called on the meeting core's thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Logic/xmpp/IClient.h"

class CNotifyUI;
class COrgCache;
class IMeetingCoreManagers;

// What the client core needs of the meeting core; start-up adapts the meeting core to it.
class IMeetingCore {
public:
    virtual void HandleXml(const std::string& xml) = 0;  // one received meeting or system stanza
    virtual void Logout() = 0;                           // the account logs out
    // Signs the account (its full JID) in under its display name with the connection's token.
    virtual void Login(const std::string& /*account*/, const std::string& /*name*/,
                       const std::string& /*token*/) {}
    // The core's managers; null: none.
    virtual IMeetingCoreManagers* Managers() { return nullptr; }

protected:
    ~IMeetingCore() = default;
};

class CMeetingHost : public IGxClientHost {
public:
    // meeting: null drops the meeting stanzas; notify gives the window notifier at each post.
    // names: where a member's mobile number is looked up (null: nowhere).
    CMeetingHost(IMeetingCore* meeting, COrgCache* names, std::function<std::shared_ptr<CNotifyUI>()> notify)
        : m_meeting(meeting), m_names(names), m_notify(std::move(notify)) {}

    void PassToMeetingCore(const std::string& xml) override;
    void OnMeetingNetState(int state) override;
    void OnMeetingSystemDropped() override;
    std::string GetMobileByJid(const std::string& jid) override;

private:
    IMeetingCore* m_meeting;
    COrgCache* m_names;
    std::function<std::shared_ptr<CNotifyUI>()> m_notify;
};
