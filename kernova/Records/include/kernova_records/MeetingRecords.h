// The meeting core's value records: a meeting of the history, its full information, a member, a
// camera of a member and the address of a call. Plain values; copying copies every field.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace CVT {

// A meeting record's status.
namespace MeetingStatus {
constexpr int32_t Ended = 0;
constexpr int32_t Running = 1;
}  // namespace MeetingStatus

// The flag of a synced record or member that the sync removes.
inline constexpr char kRemovedFlag[] = "2";

// A member's camera or microphone as the engine reports it.
namespace DeviceStatus {
constexpr int NoDevice = 0;
constexpr int Unavailable = 1;  // present, not to be switched
constexpr int Closed = 2;
constexpr int Opened = 3;
}  // namespace DeviceStatus

struct MeetingRecord {
    std::string idMeeting;
    std::string subject;
    std::string creator;
    int64_t startTime = 0;  // seconds since 1970
    int64_t endTime = 0;
    int32_t status = 2;
    std::string tag;
    int32_t memberCount = 0;
    int32_t relevance = 2;
    std::string resource;
    int8_t role = 0;         // 1 host
    std::string flag = "0";  // kRemovedFlag: the sync removes the record
};

struct MeetingInfo : MeetingRecord {
    std::string meetingURL;
    std::string password;
    std::string hostPassword;
    std::map<std::string, std::string> additionInfo;
};

struct MeetingMember {
    std::string jid;
    std::string resource;
    uint8_t role = 0;       // 1 host
    int32_t relevance = 2;  // 0 in the meeting, 1 not, 2 not known yet
    int64_t enter_time = 0;
    int64_t exit_time = 0;
    std::string phone;
    uint8_t is_phone_entered = 0;
    std::string flag = "0";
};
using MeetingMemberVector = std::vector<MeetingMember>;

struct UserCameraID {
    std::string memberId;
    int16_t camera = 0;
    bool operator<(const UserCameraID& o) const {
        return memberId != o.memberId ? memberId < o.memberId : camera < o.camera;
    }
    bool operator==(const UserCameraID& o) const { return memberId == o.memberId && camera == o.camera; }
};
using UserCameraIDList = std::vector<UserCameraID>;

// A key of a call's member map: ordered by the address text alone.
struct Account {
    std::string account;
    int kind = 0;  // 0 user JID, 3 telephone number
    bool operator<(const Account& o) const { return account < o.account; }
};

}  // namespace CVT
