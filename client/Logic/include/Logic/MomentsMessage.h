// One moments notification: a comment or a like on a moment that concerns the user.
#pragma once

#include <gloox/jid.h>

#include <cstdint>
#include <string>

namespace gloox {
class Tag;
}

class CMomentsMessage {
public:
    CMomentsMessage();
    // Reads a "msg" element; another element leaves the record as constructed.
    explicit CMomentsMessage(const gloox::Tag* tag);

    std::string momentId;
    int64_t messageId = 0;
    int64_t nextId = 0;
    gloox::JID from;
    gloox::JID to;
    int32_t type = 0;
    std::string pid;
    std::string id;
    std::string detail;
    int64_t time = 0;
    gloox::JID publicJid;
    std::string content;
    std::string etag;
    int32_t flag = 0;
};
