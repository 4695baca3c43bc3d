// One chat message of one conversation, as the parser, the managers, the store and the windows
// pass it around (by shared pointer). Texts are UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Records/Jid.h"
#include "Records/MessageKinds.h"

class CMessageStruct {
public:
    CJid conversation;  // the peer of a one-to-one chat, the room of a group chat
    CJid sender;        // in a room: the member
    CJid recipient;
    std::string stanzaId;
    int64_t sequence = 0;  // 0: not numbered by the server yet
    int32_t datetime = 0;  // seconds since 1970
    MessageState state = MessageState::Unhandled;
    ConversationKind msgType = ConversationKind::Chat;
    ContentType contentType = ContentType::Unknown;
    std::string content;
    bool hasAt = false;
    std::string localPath;  // download target of a file message; not stored
    // The text the local search finds the message by: the plain text of its body, filled by the
    // logic layer (MessageSearchKey) before the message is stored. Stored, not read back.
    std::string searchKey;

    // Takes part in the server's numbering: not a peer-to-peer offer and not in states 2, 6, 10, 11.
    bool PassesChatFilter() const;
};

using MessageList = std::vector<std::shared_ptr<CMessageStruct>>;
