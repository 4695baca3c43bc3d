// Phone contacts and stored presences, as the contact and presence managers and the store share
// them.
#pragma once

#include <cstdint>
#include <string>

#include "Records/SyncFlag.h"

struct stPhoneContactStruct {
    std::string luid;              // the contact's id in the contact service
    std::string primaryProfileID;  // matched user's profile id; "" until matched, "Null" when none
    std::string name;
    std::string phoneticize;
    std::string PYJC;
    std::string detailInfo;
    int flag = SyncFlag::Plain;
};

// Presence types numbered as gloox::Presence::PresenceType: 0 available ... 8 invalid.
constexpr int kPresenceInvalid = 8;

struct stDBPresence {
    std::string jid;   // full JID
    int presence = 0;  // presence type
    int32_t time = 0;
};

// A stored presence as the store reads it back: the sender's full JID, its presence type (an
// unknown stored number reads as kPresenceInvalid) and the time it was received.
struct stStoredPresence {
    std::string jid;
    int presence = kPresenceInvalid;
    int64_t time = 0;
};
