#include "CommandManager.h"

#include "Packets/Namespaces.h"
#include "Packets/StanzaCommand.h"
#include "XmppEngine.h"

CommandManager& CommandManager::instance() {
    static CommandManager manager;
    return manager;
}

CommandManager::CommandManager() {
    XmppEngine& engine = XmppEngine::instance();
    engine.registerStanzaExtension(new StanzaCommand());
    engine.registerIqHandler(this, kExtCommand);
}

void CommandManager::setListener(ICommandListener* listener) { m_listener = listener; }

void CommandManager::sendCommand(const std::string& id, const std::string& value,
                                 const std::map<std::string, std::string>* params) {
    XmppEngine& engine = XmppEngine::instance();
    gloox::IQ iq(gloox::IQ::Set, gloox::JID(engine.serviceJid("command")), id);
    iq.addExtension(new StanzaCommand(value, params));
    engine.send(iq, nullptr, 0, false);
}

bool CommandManager::handleIq(const gloox::IQ& iq) {
    const auto* command = iq.findExtension<StanzaCommand>(kExtCommand);
    ICommandListener* listener = m_listener;
    if (!command || !listener)
        return true;
    for (const StanzaCommand::Item& item : command->items()) {
        auto value = item.attributes.find("value");
        if (value == item.attributes.end())
            continue;
        std::string id = iq.id();
        if (value->second == "meeting-invite") {
            auto param = [&item](const char* key) {
                auto it = item.params.find(key);
                return it == item.params.end() ? std::string() : it->second;
            };
            std::string operatorJid = param("operator"), hostPassword = param("host_password"),
                        meetingId = param("meeting_id"), subject = param("meeting_subject"),
                        url = param("meeting_url"), password = param("password");
            listener->onMeetingInvite(id, operatorJid, hostPassword, meetingId, subject, url, password);
        } else if (value->second == "user-select") {
            listener->onUserSelect(id);
        }
    }
    return true;
}

void CommandManager::handleIqID(const gloox::IQ& /*iq*/, int /*context*/) {}
