#include "Logic/KernovaManagers.h"

#include "kernova/IAudioManager.h"
#include "kernova/IDocDemoManager.h"
#include "kernova/ILiveManager.h"
#include "kernova/IMediaManager.h"
#include "kernova/IMeetingManager.h"
#include "kernova/IScreenShareManager.h"
#include "kernova/ITransparentManager.h"
#include "kernova/IVideoManager.h"
#include "kernova/KernovaModule.h"

void CKernovaManagers::SetListener(IMeetingListener* listener) { m_module.meeting().setListener(listener); }
void CKernovaManagers::SetListener(IVideoCallListener* listener) {
    m_module.videoCall().setVideoCallListener(listener);
}
void CKernovaManagers::SetListener(IMemberListener* listener) {
    m_module.member().setMemberListener(listener);
}
void CKernovaManagers::SetListener(IVideoListener* listener) { m_module.video().setVideoListener(listener); }
void CKernovaManagers::SetListener(IAudioListener* listener) { m_module.audio().setAudioListener(listener); }
void CKernovaManagers::SetListener(ILiveListener* listener) { m_module.live().setListener(listener); }
void CKernovaManagers::SetListener(IMeetingRecordListener* listener) {
    m_module.meetingRecord().setListener(listener);
}
void CKernovaManagers::SetListener(ITransparentListener* listener) {
    m_module.transparent().setTransparentListener(listener);
}
void CKernovaManagers::SetListener(IDocDemoManagerListener* listener) {
    m_module.docDemo().setListener(listener);
}
void CKernovaManagers::SetListener(IScreenShareListener* listener) {
    m_module.screenShare().setScreenShareListener(listener);
}
void CKernovaManagers::SetListener(IMediaListener* listener) { m_module.media().setListener(listener); }

IMeetingManager* CKernovaManagers::Meeting() { return &m_module.meeting(); }
IMemberManager* CKernovaManagers::Member() { return &m_module.member(); }
IVideoCallManager* CKernovaManagers::VideoCall() { return &m_module.videoCall(); }
IVideoManager* CKernovaManagers::Video() { return &m_module.video(); }
IAudioManager* CKernovaManagers::Audio() { return &m_module.audio(); }
IMeetingRecordManager* CKernovaManagers::MeetingRecord() { return &m_module.meetingRecord(); }
IDocDemoManager* CKernovaManagers::DocDemo() { return &m_module.docDemo(); }
IScreenShareManager* CKernovaManagers::ScreenShare() { return &m_module.screenShare(); }
IMediaManager* CKernovaManagers::Media() { return &m_module.media(); }
