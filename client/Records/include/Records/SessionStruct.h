// One row of the recent-session list: a conversation with its newest message, unread count and
// mention marker.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Records/Jid.h"
#include "Records/MessageKinds.h"

class CSessionStruct {
public:
    CJid conversation;
    int32_t unreadCount = -1;  // the server's count; -1 unknown
    int32_t weight = 0;        // pin order, 0 not pinned
    std::string draft;
    std::string stanzaId;
    int64_t lastSequence = -1;
    CJid sender;
    CJid recipient;
    int32_t time = 0;
    MessageState state = MessageState::Unhandled;
    ConversationKind msgType = ConversationKind::Error;
    ContentType contentType = ContentType::Text;
    std::string content;
    std::string title;
    CJid atSender;  // empty: no unread mention
    int64_t atSequence = -1;
    int32_t notify = 1;  // not stored

    // The newest message is an announcement (content type 6) sent not to notify: it neither flashes
    // the main window nor counts as a notifying message.
    bool IsSilentAnnouncement() const { return contentType == ContentType::Announcement && notify == 0; }
};

using SessionList = std::vector<std::shared_ptr<CSessionStruct>>;
