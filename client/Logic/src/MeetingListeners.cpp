#include "Logic/MeetingListeners.h"

#include <utility>

CMeetingListeners::CMeetingListeners(stMeetingListenersContext context)
    : m_context(std::move(context)),
      m_meeting(std::make_shared<CMeetingManager>(m_context)),
      m_videoCall(std::make_shared<CVideoCallManager>(m_context)),
      m_member(std::make_shared<CMemberManager>(m_context)),
      m_video(std::make_shared<CVideoManager>(m_context)),
      m_audio(std::make_shared<CAudioManager>(m_context)),
      m_live(std::make_shared<CLiveManager>(m_context)),
      m_record(std::make_shared<CMeetingRecordManager>(m_context)),
      m_transparent(std::make_shared<CTransparentManager>(m_context)),
      m_docDemo(std::make_shared<CDocDemoManager>(m_context)),
      m_screenShare(std::make_shared<CScreenShareManager>(m_context)),
      m_media(std::make_shared<CMediaManager>(m_context)) {}

CMeetingListeners::~CMeetingListeners() {
    m_media.reset();
    m_screenShare.reset();
    m_docDemo.reset();
    m_transparent.reset();
    m_record.reset();
    m_live.reset();
    m_audio.reset();
    m_video.reset();
    m_member.reset();
    m_videoCall.reset();
    m_meeting.reset();
}
