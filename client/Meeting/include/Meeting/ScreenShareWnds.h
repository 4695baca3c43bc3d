// Screen sharing in the meeting: the local user's control bar at the top of the primary screen
// (elapsed time, stop) with a frame around the screen that input passes through, and the meeting
// window's display of another member's shared screen (page 4, the sharer named once per sharing).
// UI thread only.
#pragma once

#include <functional>
#include <string>

#include "MeetingLogic/PresentingLogic.h"
#include "Services/MeetingService.h"
#include "dui/UIlib.h"

class IScreenShareManager;

namespace DuiLib {
class CVideoUI;
}

class CScreenShareCtrlWnd : public DuiLib::WindowImplBase {
public:
    static constexpr char kClassName[] = "VeltisMeetingScreenShareCtrlWnd";
    using Ask = std::function<int(HWND owner, const std::string& text)>;
    // Makes and shows a bar (CScreenShareBar keeps the one open); stopping asks through ask. Null
    // when none was made.
    static CScreenShareCtrlWnd* Make(IScreenShareManager* shares, Ask ask);

    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

private:
    CScreenShareCtrlWnd(IScreenShareManager* shares, Ask ask, HWND background);
    IScreenShareManager* m_shares;
    Ask m_ask;
    HWND m_background;
    DuiLib::CLabelUI* m_time = nullptr;
    uint64_t m_startTick = 0;
    bool m_asking = false;  // the stop question is open
};

// Another member's shared screen in the meeting window.
class CScreenShareDisplayHandler : public IScreenShareDisplay {
public:
    using NameOf = std::function<std::string(const std::string& memberId)>;
    CScreenShareDisplayHandler(DuiLib::CPaintManagerUI& manager, IMeetingService* meetings, NameOf nameOf);
    void InitPage();
    void ShowSharePage() override;
    void OnShareStopped() override;
    void OnShareFrame(const std::string& sharerId, const stShareArea& changed) override;

private:
    DuiLib::CTabLayoutUI* Tabs() const;
    DuiLib::CPaintManagerUI& m_manager;
    IMeetingService* m_meetings;
    NameOf m_nameOf;
    DuiLib::CVideoUI* m_display = nullptr;
    meeting_wnd::CSharerName m_name;
};
