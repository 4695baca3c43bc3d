// The meeting and member managers as the media managers see them (kernova::media::meetingSide):
// installed when the library loads. Asked on the platform thread.
#pragma once

#include "Plenova/IMeetingSide.h"

class MeetingSideAdapter : public IMeetingSide {
public:
    static MeetingSideAdapter& instance();

    short terminalOf(const std::string& idMember) override;
    std::string memberOf(short idTerminal) override;
    bool isHost() override;
    bool isAtMeeting() override;
    bool isAccepted(short idTerminal) override;
    void setDemonstrating(bool on) override;
    std::string meetingId() override;
    bool memberRecord(short idTerminal, CVT::MeetingMember& member) override;

private:
    MeetingSideAdapter() = default;
};
