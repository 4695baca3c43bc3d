#include "ConvertAudioCallback.h"

#include "IMeetingSide.h"
#include "kernova_data/KernovaLog.h"
#include "PlatformEvent.h"

using namespace kernova::media;

ConvertAudioCallback& ConvertAudioCallback::instance() {
    static ConvertAudioCallback converter;
    return converter;
}

void ConvertAudioCallback::onOpenMicFailure(short idTerminal, int error) {
    if (!handleHereOrPost([this, idTerminal, error] { onOpenMicFailure(idTerminal, error); }))
        return;
    KLOG(2, "idTerminal = (" << idTerminal << ")"
                             << ",errCode = " << error);
    CVT::MeetingMember member;
    if (meetingSide().memberRecord(idTerminal, member) && m_listener)
        m_listener->onOpenMicFailure(member, error);
}

void ConvertAudioCallback::onUpdateInputEnergy(short idTerminal, int oldLevel, int newLevel) {
    if (!handleHereOrPost(
            [this, idTerminal, oldLevel, newLevel] { onUpdateInputEnergy(idTerminal, oldLevel, newLevel); }))
        return;
    CVT::MeetingMember member;
    if (meetingSide().memberRecord(idTerminal, member) && m_listener)
        m_listener->onUpdateInputEnergy(member, oldLevel, newLevel);
}

void ConvertAudioCallback::onUpdateOutputEnergy(int level) {
    if (!handleHereOrPost([this, level] { onUpdateOutputEnergy(level); }))
        return;
    if (m_listener)
        m_listener->onUpdateOutputEnergy(level);
}

void ConvertAudioCallback::onAudioDeviceChange() {
    if (!handleHereOrPost([this] { onAudioDeviceChange(); }))
        return;
    KLOG(0, "audio device change");
    if (m_listener)
        m_listener->onAudioDeviceChange();
}
