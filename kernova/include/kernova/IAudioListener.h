// The client's receiver of audio events; every call comes on the core's platform thread.
#pragma once

#include <string>

#include "kernova/MeetingRecords.h"

class IAudioListener {
public:
    virtual void onAudioDeviceChange() = 0;
    virtual void onOpenMicFailure(const CVT::MeetingMember& member, int error) = 0;
    virtual void onCloseMicFailure(const CVT::MeetingMember& member, int error) = 0;
    virtual void onUpdateInputEnergy(const CVT::MeetingMember& member, int oldLevel, int newLevel) = 0;
    virtual void onUpdateOutputEnergy(int level) = 0;
    virtual void onAllAudioClose(const std::string& idOperator) = 0;
    virtual void onAudioStatusChange(const CVT::MeetingMember& member, int oldStatus, int newStatus,
                                     const std::string& idOperator) = 0;

protected:
    ~IAudioListener() = default;
};
