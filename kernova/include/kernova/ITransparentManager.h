// Application messages relayed by the meeting service (getTransparentManager). Address maps go from
// an address text to its kind: 0 "jid", 1 "conference-id", 2 "group-id", 3 "phone", 4 "meet-id".
#pragma once

#include <map>
#include <string>

#include "kernova/ITransparentListener.h"
#include "kernova/OnResult.h"

class ITransparentManager {
public:
    // Any thread; queues the message and returns. result may be null.
    virtual void sendMessage(const std::map<std::string, int>& tos,
                             const std::map<std::string, std::string>& params, int code, int strategy,
                             CVT::OnResult* result) = 0;
    // Replaces the host's listener (null: none); other listeners of the core stay.
    virtual void setTransparentListener(ITransparentListener* listener) = 0;

protected:
    ~ITransparentManager() = default;
};
