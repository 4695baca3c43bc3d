// The command service's end in the core (getCommandManager).
#pragma once

#include <map>
#include <string>

#include "kernova/ICommandListener.h"

class ICommandManager {
public:
    // Not owned; null switches delivery off. Set once before commands are expected.
    virtual void setListener(ICommandListener* listener) = 0;
    // Acknowledges the command with that id; runs on the caller's thread, waits for no reply.
    virtual void sendCommand(const std::string& id, const std::string& value,
                             const std::map<std::string, std::string>* params) = 0;

protected:
    ~ICommandManager() = default;
};
