// The meeting window's media page (main tab page 3): the frames of the file a member plays, the
// elapsed and total time, stop, pause and resume (the big resume button only for the player) and
// two step buttons. UI thread only.
#pragma once

#include <functional>
#include <string>

#include "Services/MeetingService.h"
#include "dui/UIlib.h"

class CMediaPlayerHandler : public IMediaPlayerPanel {
public:
    CMediaPlayerHandler(DuiLib::CPaintManagerUI& manager, IMeetingService* meetings,
                        std::function<std::string()> ownJid);
    void InitPage();
    bool Notify(DuiLib::TNotifyUI& msg);
    bool OnClick(DuiLib::TNotifyUI& msg);
    int Length() const { return m_length; }

    void OnMediaStarted(const std::string& memberId) override;
    void OnMediaStopped(const std::string& memberId, int reason) override;
    void OnMediaPaused(const std::string& memberId, bool paused) override;
    void OnPlayPositionSet(int) override {}
    void OnMediaData(const std::string& memberId) override { OnMediaFrame(memberId); }
    void OnSpeedStatistics(const CVT::StreamStatistics&) override {}
    void OnMediaOpened(long lengthMs, int width, int height) override;
    void OnMediaFrame(const std::string& memberId);

private:
    DuiLib::CControlUI* Find(const std::string& name) const { return m_manager.FindControl(name); }
    void SelectMainPage(int page);

    DuiLib::CPaintManagerUI& m_manager;
    IMeetingService* m_meetings;
    std::function<std::string()> m_ownJid;
    DuiLib::CControlUI* m_video = nullptr;  // a CVideoUI
    DuiLib::CControlUI* m_curTime = nullptr;
    DuiLib::CProgressUI* m_progress = nullptr;
    int m_length = 0;
};
