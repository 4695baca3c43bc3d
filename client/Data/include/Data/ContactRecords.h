// Phone contacts and stored presences, as the contact and presence managers and the store share
// them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace gloox {
class Presence;
}

struct stPhoneContactStruct {
    std::string luid;              // the contact's id in the contact service
    std::string primaryProfileID;  // matched user's profile id; "" until matched, "Null" when none
    std::string name;
    std::string phoneticize;
    std::string PYJC;
    std::string detailInfo;
    int flag = 0;  // 2: removed
};

struct stDBPresence {
    std::string jid;   // full JID
    int presence = 0;  // gloox::Presence::PresenceType
    int32_t time = 0;
};

// A stored presence: the stanza (sender set, no addressee) and the time it was received.
using stStoredPresence = std::pair<std::shared_ptr<gloox::Presence>, int64_t>;
