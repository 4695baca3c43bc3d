#include "Common/IClientCore.h"

std::string GetClientUserPart(IOwnAccount* account) {
    return account ? JidUserPart(account->GetClientJid()) : std::string();
}

std::string JidUserPart(const std::string& jid) {
    size_t at = jid.find('@');
    if (at != std::string::npos)
        return jid.substr(0, at);
    // a JID without a user part has none
    return std::string();
}
