#include "Meeting/MeetingMicroModeWnd.h"

#include "Meeting/MeetingWnd.h"
#include "Services/MeetingService.h"
#include "kernova/IVideoManager.h"

using namespace DuiLib;

CMeetingMicroModeWnd::CMeetingMicroModeWnd(CMeetingWnd& meeting)
    : WindowImplBase(kClassName, "skin\\VeltisMeetingMicroModeWnd.xml"), m_meeting(meeting) {}

void CMeetingMicroModeWnd::Show(CMeetingWnd& meeting) {
    auto* wnd = new CMeetingMicroModeWnd(meeting);
    if (!wnd->Create(meeting.GetHWND(), "控麦模式", 0x96C80000, 0x40000)) {
        delete wnd;
        return;
    }
    wnd->CenterWindow();
    wnd->ShowModal();
}

void CMeetingMicroModeWnd::InitWindow() {
    IVideoManager* video = m_meeting.Services().meetings->VideoManager();
    if (auto* follow = static_cast<COptionUI*>(m_PaintManager.FindControl("mainVideoFollowOpt")))
        follow->Selected(video && video->getMainVideoMode() == 1);
}

void CMeetingMicroModeWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    if (name == "mainVideoFollowOpt") {
        // the click comes before the option flips
        const bool follow = !static_cast<COptionUI*>(msg.pSender)->IsSelected();
        if (IVideoManager* video = m_meeting.Services().meetings->VideoManager())
            video->setMainVideo(follow ? 1 : 0, video->getMainVideoCamera().memberId);
    } else if (name == "allNOOpt") {
        m_meeting.MuteAll();
    } else {
        WindowImplBase::OnClick(msg);
    }
}

void CMeetingMicroModeWnd::OnFinalMessage(HWND hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}
