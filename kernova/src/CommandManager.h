// The command service's end: meeting invitations and user-select requests go to the host's
// listener (platform thread); acknowledgements go back under the command's id.
#pragma once

#include <atomic>

#include <gloox/iqhandler.h>

#include "kernova/ICommandManager.h"

class CommandManager : public ICommandManager, public gloox::IqHandler {
public:
    static CommandManager& instance();

    void setListener(ICommandListener* listener) override;
    void sendCommand(const std::string& id, const std::string& value,
                     const std::map<std::string, std::string>* params) override;

    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ& iq, int context) override;

private:
    CommandManager();
    std::atomic<ICommandListener*> m_listener{nullptr};
};
