// One reliable notice: an announcement sent to a list of receivers of an organisation, whose
// readers the service tracks. The logic layer reads it from a notice stanza.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stReliableNotice {
    // 1 being sent, 2 sent and confirmed, 3 received and unread, 4 received and read.
    enum State { kSending = 1, kSent = 2, kUnread = 3, kRead = 4 };

    std::string id;
    int64_t sequence = 0;
    std::string from;
    std::string subject;
    std::string details;
    int32_t datetime = 0;
    int32_t recvtime = 0;
    int32_t state = 0;
    int32_t status = 0;  // not stored
    std::string orgid;
};

using ReliableNoticeList = std::vector<std::shared_ptr<stReliableNotice>>;
