#include "Logic/KernovaManagers.h"

#include "kernova/DocDemoGetters.h"
#include "kernova/IAudioManager.h"
#include "kernova/ILiveManager.h"
#include "kernova/IMediaManager.h"
#include "kernova/IMeetingManager.h"
#include "kernova/IScreenShareManager.h"
#include "kernova/ITransparentManager.h"
#include "kernova/IVideoManager.h"
#include "kernova/Kernova.h"
#include "kernova/MediaGetters.h"
#include "kernova/MeetingGetters.h"

void CKernovaManagers::SetListener(IMeetingListener* listener) { getMeetingManager().setListener(listener); }
void CKernovaManagers::SetListener(IVideoCallListener* listener) {
    getVideoCallManager().setVideoCallListener(listener);
}
void CKernovaManagers::SetListener(IMemberListener* listener) {
    getMemberManager().setMemberListener(listener);
}
void CKernovaManagers::SetListener(IVideoListener* listener) { getVideoManager().setVideoListener(listener); }
void CKernovaManagers::SetListener(IAudioListener* listener) { getAudioManager().setAudioListener(listener); }
void CKernovaManagers::SetListener(ILiveListener* listener) { getLiveManager().setListener(listener); }
void CKernovaManagers::SetListener(IMeetingRecordListener* listener) {
    getMeetingRecordManager().setListener(listener);
}
void CKernovaManagers::SetListener(ITransparentListener* listener) {
    getTransparentManager().setTransparentListener(listener);
}
void CKernovaManagers::SetListener(IDocDemoManagerListener* listener) {
    getDocDemoManager().setListener(listener);
}
void CKernovaManagers::SetListener(IScreenShareListener* listener) {
    getScreenShareManager().setScreenShareListener(listener);
}
void CKernovaManagers::SetListener(IMediaListener* listener) { getMediaManager().setListener(listener); }

IMeetingManager* CKernovaManagers::Meeting() { return &getMeetingManager(); }
IMemberManager* CKernovaManagers::Member() { return &getMemberManager(); }
IVideoCallManager* CKernovaManagers::VideoCall() { return &getVideoCallManager(); }
IVideoManager* CKernovaManagers::Video() { return &getVideoManager(); }
IAudioManager* CKernovaManagers::Audio() { return &getAudioManager(); }
IMeetingRecordManager* CKernovaManagers::MeetingRecord() { return &getMeetingRecordManager(); }
IDocDemoManager* CKernovaManagers::DocDemo() { return &getDocDemoManager(); }
IScreenShareManager* CKernovaManagers::ScreenShare() { return &getScreenShareManager(); }
IMediaManager* CKernovaManagers::Media() { return &getMediaManager(); }
