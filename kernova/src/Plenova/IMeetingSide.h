// What the media managers and their converters need of the meeting and member managers: the
// member id of a terminal and back, whether the own user is the host or in a meeting, and whether
// a terminal is a member the member converter accepted, and the meeting's demonstrating flag. Asked
// on the platform thread (setDemonstrating also on the caller's and the task thread).
#pragma once

#include <string>

#include "kernova_records/MeetingRecords.h"

class IMeetingSide {
public:
    virtual ~IMeetingSide() = default;
    virtual short terminalOf(const std::string& idMember) = 0;
    // Empty when the terminal is not known.
    virtual std::string memberOf(short idTerminal) = 0;
    virtual bool isHost() = 0;
    virtual bool isAtMeeting() = 0;
    virtual bool isAccepted(short idTerminal) = 0;
    // A presenter activity starts or runs (true) or failed or ended (false); false lets a host
    // that is not presenter take the right back.
    virtual void setDemonstrating(bool on) = 0;
    // The id of the meeting the user is in (empty when none).
    virtual std::string meetingId() = 0;
    // The member cache's record of the member on that terminal; false (logged) when the SDK, the
    // member converter or the cache does not know it.
    virtual bool memberRecord(short idTerminal, CVT::MeetingMember& member) = 0;
};

namespace kernova::media {

// The installed side; until one is installed, every terminal is unknown (0, empty member id) and
// the user is neither host nor in a meeting.
IMeetingSide& meetingSide();
// Not owned; null brings the empty side back.
void setMeetingSide(IMeetingSide* side);

}  // namespace kernova::media
