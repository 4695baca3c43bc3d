// Call and SMS bill lines, the user's own call log and the count of bill lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stTelRecord {
    std::string accountType;
    std::string accountId;
    std::string time;
    std::string duration;  // seconds; "0" for a call not connected
    std::string called;
    std::string calledName;
    std::string tag;  // paging token: the next page follows the tag of the last line shown
};

struct stSMSRecord {
    std::string accountType;
    std::string accountId;
    std::string time;
    std::string receiverName;
    std::string receiverPhone;
    int count = 0;
    int categoryType = 0;  // 1 a reliable notice
    std::string tag;
};

struct stVoiceRecord {
    std::string name;
    std::string phone;
    std::string time;
    int64_t duration = 0;
    std::string avatar;
    std::string sex;
    bool state = false;
    std::string tag;
};

struct stQueryCountResult {
    std::string type;  // "voice" or "sms"
    int count = 0;
};

using TelRecordList = std::vector<stTelRecord>;
using SmsRecordList = std::vector<stSMSRecord>;
using VoiceRecordList = std::vector<std::shared_ptr<stVoiceRecord>>;
