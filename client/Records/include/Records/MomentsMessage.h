// One moments notification: a comment or a like on a moment that concerns the user.
#pragma once

#include <cstdint>
#include <string>

#include "Records/Jid.h"

// What a moments notification tells of.
namespace MomentsMessageType {
constexpr int32_t Comment = 1;
constexpr int32_t Like = 2;
}  // namespace MomentsMessageType

class CMomentsMessage {
public:
    // Timed now.
    CMomentsMessage();

    std::string momentId;
    int64_t messageId = 0;
    int64_t nextId = 0;
    CJid from;
    CJid to;
    int32_t type = 0;
    std::string pid;
    std::string id;
    std::string detail;
    int64_t time = 0;
    CJid publicJid;
    std::string content;
    std::string etag;
    int32_t flag = 0;
};
