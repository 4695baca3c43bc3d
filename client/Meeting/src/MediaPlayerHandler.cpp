#include "Meeting/MediaPlayerPanel.h"

#include "Meeting/VideoUI.h"
#include "MeetingLogic/PresentingLogic.h"
#include "kernova/IMediaManager.h"

using namespace DuiLib;
using namespace meeting_wnd;

CMediaPlayerHandler::CMediaPlayerHandler(CPaintManagerUI& manager, IMeetingService* meetings,
                                         std::function<std::string()> ownJid)
    : m_manager(manager), m_meetings(meetings), m_ownJid(std::move(ownJid)) {}

void CMediaPlayerHandler::InitPage() {
    m_video = Find("MediaPlayerUI");
    m_curTime = Find("Media_CurTime");
    m_progress = static_cast<CProgressUI*>(Find("Media_Progress"));
}

void CMediaPlayerHandler::SelectMainPage(int page) {
    if (auto* tabs = static_cast<CTabLayoutUI*>(Find("MainTabLayout")))
        tabs->SelectItem(page);
}

void CMediaPlayerHandler::OnMediaOpened(long lengthMs, int, int) {
    m_length = static_cast<int>(lengthMs);
    if (CControlUI* total = Find("Media_totalTime"))
        total->SetText(MediaTimeText(lengthMs));
    if (m_progress) {
        m_progress->SetMaxValue(m_length);
        m_progress->SetValue(0);
        m_progress->SetTag(0);
    }
    if (m_curTime)
        m_curTime->SetText("00:00:00");
    if (CControlUI* bar = Find("MediaPlayerCtrl"))
        bar->SetVisible(true);
    if (CControlUI* layout = Find("MediaPlayerCtrlLayout"))
        layout->SetVisible(true);
    if (IMediaManager* media = m_meetings ? m_meetings->MediaManager() : nullptr)
        media->setDefinition(1);
}

void CMediaPlayerHandler::OnMediaStarted(const std::string&) {
    SelectMainPage(kMediaPage);
    if (CControlUI* regain = Find("RegainPlayBtn"))
        regain->SetVisible(false);
    if (auto* pause = static_cast<COptionUI*>(Find("PauseMediaPlayOpt")))
        pause->Selected(false);
}

void CMediaPlayerHandler::OnMediaStopped(const std::string&, int) {
    SelectMainPage(kMeetingPage);
    if (auto* video = static_cast<CVideoUI*>(m_video))
        video->ClearFrame();
    m_length = 0;
    for (const char* name : {"MediaPlayerCtrl", "MediaPlayerCtrlLayout"})
        if (CControlUI* control = Find(name))
            control->SetVisible(false);
}

void CMediaPlayerHandler::OnMediaPaused(const std::string& memberId, bool paused) {
    CControlUI* regain = Find("RegainPlayBtn");
    if (!regain)
        return;
    if (paused) {
        if (m_video) {
            const RECT rc = m_video->GetPos();
            const int side = regain->GetFixedWidth();
            const int left = (rc.left + rc.right - side) / 2;
            const int top = (rc.top + rc.bottom - side) / 2;
            regain->SetFloat(true);
            regain->SetPos(RECT{left, top, left + side, top + side});
        }
        regain->SetVisible(true);
    } else {
        regain->SetVisible(false);
        if (auto* pause = static_cast<COptionUI*>(Find("PauseMediaPlayOpt")))
            pause->Selected(false);
    }
    // only the member who plays resumes from the picture
    regain->SetMouseEnabled(m_ownJid && memberId == m_ownJid());
}

void CMediaPlayerHandler::OnMediaFrame(const std::string& memberId) {
    IMediaManager* media = m_meetings ? m_meetings->MediaManager() : nullptr;
    if (!media)
        return;
    CVT::MediaFrame frame;
    media->getMediaFrame(memberId, frame);
    const stFrameDecision d = DecideMediaFrame(frame.time, m_progress ? m_progress->GetTag() : 0);
    if (!d.draw)
        return;
    if (d.setTime && m_progress) {
        m_progress->SetTag(static_cast<UINT_PTR>(frame.time));
        m_progress->SetValue(static_cast<int>(frame.time));
        if (m_curTime)
            m_curTime->SetText(MediaTimeText(frame.time));
    }
    if (auto* video = static_cast<CVideoUI*>(m_video))
        video->SetVideoFrame(reinterpret_cast<const uint8_t*>(frame.data.data()),
                             static_cast<int>(frame.data.size()), frame.width, frame.height);
}

bool CMediaPlayerHandler::Notify(TNotifyUI& msg) {
    if (msg.sType == DUI_MSGTYPE_VALUECHANGED && msg.pSender && msg.pSender == m_progress) {
        if (IMediaManager* media = m_meetings ? m_meetings->MediaManager() : nullptr)
            media->setPlayPosition(m_progress->GetValue());
        return true;
    }
    return false;
}

bool CMediaPlayerHandler::OnClick(TNotifyUI& msg) {
    IMediaManager* media = m_meetings ? m_meetings->MediaManager() : nullptr;
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (name == "StopMediaPlayerBtn") {
        if (media)
            media->stopPlay();
        return true;
    }
    if (name == "PauseMediaPlayOpt") {
        // read before the option flips
        if (media)
            media->pausePlay(!static_cast<COptionUI*>(msg.pSender)->IsSelected());
        return true;
    }
    if (name == "RegainPlayBtn") {
        if (media)
            media->pausePlay(false);
        return true;
    }
    if (name == "Media_PrexBtn" || name == "Media_NextBtn") {
        const int value = m_progress ? m_progress->GetValue() : 0;
        const std::optional<int> to =
            name == "Media_PrexBtn" ? MediaPrevStep(value) : MediaNextStep(value, m_length);
        if (to && media)
            media->setPlayPosition(*to);
        return true;
    }
    return false;
}
