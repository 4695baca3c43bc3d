/*
 * Implements the windows of a running projection: the frame that marks a shared screen region, a
 * message dialog with a pluggable click handler, and the options window that starts and stops
 * sharing. Clicks go straight to the projection service, while its results come back as
 * MSG_REFLECT messages, which the options window turns into a ShareReaction and carries out step
 * by step. Sharing a program adds a timer that keeps borders on that program's windows and notices
 * its exit. The three windows delete themselves in OnFinalMessage, so a pointer to one is dead
 * once its destruction completes.
 */
#include "ProjectWnd/ShareWindows.h"

#include "ScreenScales.h"
#include "ProjectWnd/ProgramWindows.h"
#include "ProjectWnd/ProjectWindows.h"
#include "ProjectWndLogic/SearchPages.h"
#include "ProjectWndLogic/ShareGeometry.h"
#include "dui/SelfDeletingWindow.h"
#include "dui/WindowApi.h"
#include "mirrana/ReflectMessageIds.h"
#include "win/TopWindows.h"

using namespace DuiLib;

namespace {

// Tells this timer apart in WM_TIMER; ticks with another id go to the base class.
constexpr UINT_PTR kProgramShareTimer = 1509;
// Borders follow at the next tick, so one can trail a moved window by about half a second.
constexpr UINT kProgramShareTickMs = 500;
// SetButtons enables and disables these as a group. An option left out of the list would stay
// changeable while sharing runs.
constexpr const char* kShareOptionControls[] = {"share_whole", "share_part", "share_program",
                                                "priority_picture", "priority_speed"};

}  // namespace

CSharedRegionWnd::CSharedRegionWnd(CProjectWindows& windows)
    : WindowImplBase("VeltisSCREENPROJECT", "skin\\SharedRegionWnd.xml"), m_service(&windows.Service()) {}

void CSharedRegionWnd::InitWindow() {
    m_toolbar = m_PaintManager.FindControl("toolbar");
    m_region = m_PaintManager.FindControl("share_region");
    // SendRegion does nothing before this point: a move or size arriving earlier would be measured
    // without the toolbar height and border width.
    m_ready = true;
}

void CSharedRegionWnd::OnFinalMessage(HWND hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

void CSharedRegionWnd::SendRegion() {
    RECT frame;
    if (!m_ready || !GetWindowRect(GetHWND(), &frame))
        return;
    // A skin without the toolbar or region control counts as zero here, so nothing is taken off
    // the frame for it.
    const int toolbar = m_toolbar ? m_toolbar->GetFixedHeight() : 0;
    const int border = m_region ? m_region->GetBorderSize() : 0;
    // The capture reads the X server's pixels.
    m_service->ShareRegion(DeviceRectOf(SharedRegionOf(frame, toolbar, border), ScreenScales()));
}

LRESULT CSharedRegionWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    if (uMsg == WM_MOVE) {
        SendRegion();  // the window is already at its new place; the default handling follows
        bHandled = FALSE;
        return 0;
    }
    return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}

LRESULT CSharedRegionWnd::OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    const LRESULT r = WindowImplBase::OnSize(uMsg, wParam, lParam, bHandled);
    SendRegion();
    return r;
}

LRESULT CSharedRegionWnd::OnNcHitTest(UINT, WPARAM, LPARAM lParam, BOOL& bHandled) {
    bHandled = TRUE;
    // The message carries screen coordinates. The signed macros keep negative values intact, as on
    // a monitor left of the primary one.
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ScreenToClient(GetHWND(), &pt);
    RegionHitInput in;
    CControlUI* under = m_PaintManager.FindControl(pt);
    // Looks at the control under the pointer and its direct parent, so a button placed in the
    // toolbar counts as toolbar too.
    in.overToolbar = under && (under->GetName() == "toolbar" ||
                               (under->GetParent() && under->GetParent()->GetName() == "toolbar"));
    in.maximised = IsZoomed(GetHWND());
    in.point = pt;
    in.client = m_PaintManager.GetClientSize();
    in.sizeBox = m_PaintManager.GetSizeBox();
    return RegionHitTest(in);
}

CMessageDialog::CMessageDialog(const std::string& skinFile, std::function<int(const std::string&)> onClick)
    : WindowImplBase("VeltisSCREENPROJECT", skinFile), m_onClick(std::move(onClick)) {}

void CMessageDialog::OnFinalMessage(HWND hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

// The handler maps the clicked control's name to a close code, and DialogCloseCode has the final
// say. A result of -1 keeps the dialog open and passes the click to the base class; without a
// handler, -1 goes in as the handler's answer.
void CMessageDialog::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    const int code = DialogCloseCode(m_onClick ? m_onClick(name) : -1, name);
    if (code != -1) {
        Close(static_cast<UINT>(code));
        return;
    }
    WindowImplBase::OnClick(msg);
}

CShareOptionWnd::CShareOptionWnd(CProjectWindows& windows)
    : WindowImplBase("VeltisSCREENPROJECT", "skin\\ShareOptionWnd.xml"),
      m_windows(windows),
      m_service(&windows.Service()) {}

void CShareOptionWnd::InitWindow() {
    SetIcon(107);
    const ProjectionBox box = m_service->GetCurrentBox();
    if (CControlUI* title = m_PaintManager.FindControl("title"))
        title->SetText(BoxNameOf(box.dispName, box.boxId));
    if (CControlUI* label = m_PaintManager.FindControl("connect_box_lbl"))
        label->SetText(ConnectedBoxLabel(box.dispName, box.boxId));
    // Makes this window the receiver of the service's MSG_REFLECT messages, which
    // HandleCustomMessage passes to React.
    m_service->SetTargetWindow(GetHWND());
    SetButtons(true);
}

LRESULT CShareOptionWnd::OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    // Closing the options ends the sharing and the connection.
    m_windows.CloseSharedRegion();
    ::KillTimer(GetHWND(), kProgramShareTimer);
    // The timer is killed before this, so no later tick can bring the borders back.
    m_windows.Borders().CloseAll();
    m_service->StopShare();
    m_service->Disconnect();
    return WindowImplBase::OnDestroy(uMsg, wParam, lParam, bHandled);
}

void CShareOptionWnd::OnFinalMessage(HWND hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

// A control that is missing or is not an option counts as not selected, so callers need no check
// of their own.
bool CShareOptionWnd::IsOptionSelected(const char* name) const {
    auto* option = dynamic_cast<COptionUI*>(m_PaintManager.FindControl(name));
    return option && option->IsSelected();
}

void CShareOptionWnd::SetButtons(bool idle) {
    const ShareButtons buttons = ShareButtonsFor(idle);
    if (CControlUI* start = m_PaintManager.FindControl("start_share_btn"))
        start->SetVisible(buttons.startVisible);
    if (CControlUI* stop = m_PaintManager.FindControl("stop_share_btn"))
        stop->SetVisible(buttons.stopVisible);
    for (const char* name : kShareOptionControls) {
        if (CControlUI* option = m_PaintManager.FindControl(name))
            option->SetEnabled(buttons.optionsEnabled);
    }
}

void CShareOptionWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (name == "start_share_btn") {
        StartSharing();
        return;
    }
    if (name == "stop_share_btn") {
        ConfirmStop();
        return;
    }
    WindowImplBase::OnClick(msg);
}

void CShareOptionWnd::StartSharing() {
    // Has to come before the region frame and the chooser, since both hand the service a new
    // target.
    m_service->ClearShareTargets();
    // Region is tested before program, and the whole screen is the fallback when neither is
    // selected.
    const ShareKind kind = IsOptionSelected("share_part")      ? ShareKind::Region
                           : IsOptionSelected("share_program") ? ShareKind::Program
                                                               : ShareKind::WholeScreen;
    const ShareStart start = PlanShareStart(kind, IsOptionSelected("priority_picture"));
    m_service->ApplyPriority(start.speed);
    if (start.showRegionFrame)
        m_windows.ShowSharedRegion();
    if (start.showProgramChooser) {
        m_windows.RunProgramChooser(GetHWND());  // the chooser starts the sharing
        // A connection lost while the chooser ran can have closed this window, so no member is
        // touched after the call. After a successful choice, the buttons switch once the started
        // message reaches React.
        return;
    }
    if (start.startNow) {
        m_service->StartShare();
        SetButtons(false);
    }
}

void CShareOptionWnd::ConfirmStop() {
    // Any close code other than 1 leaves the sharing as it is.
    if (m_windows.RunMessageDialog("skin\\ConfirmStopShareWnd.xml", GetHWND(), ConfirmStopClick) != 1)
        return;
    m_service->StopShare();
    m_windows.CloseSharedRegion();
    ShowWindow(true);
    ::KillTimer(GetHWND(), kProgramShareTimer);
    m_windows.Borders().CloseAll();
    SetButtons(true);
}

// Runs on the timer and also straight from React when a reaction asks for an immediate tick. A
// dead process becomes a ProgramExited event instead of a border update.
void CShareOptionWnd::ProgramShareTick() {
    const uint32_t process = m_service->GetSharedProcess();
    if (!IsAnnouncedProcessAlive(process)) {
        React(ShareEvent::ProgramExited, 0);
        return;
    }
    m_windows.Borders().Tick(process);
}

// ShareReactionFor decides and this method only executes, in a fixed order. The share is stopped
// and the buttons and borders are settled before Tell, so the state is already right when the user
// reads the message. Closing comes last because it can end this object.
void CShareOptionWnd::React(ShareEvent event, int code) {
    const ShareReaction r = ShareReactionFor(event, IsOptionSelected("share_program"), code);
    if (r.stopShare)
        m_service->StopShare();
    if (r.closeChooser)
        m_windows.CloseProgramChooser();
    if (r.closeRegionFrame)
        m_windows.CloseSharedRegion();
    if (r.minimise)
        ::SendMessage(GetHWND(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    if (r.showWindow)
        ShowWindow(true);
    if (r.idle)
        SetButtons(*r.idle);
    if (r.timer == ProgramTimer::Restart)
        ::SetTimer(GetHWND(), kProgramShareTimer, kProgramShareTickMs);
    else if (r.timer == ProgramTimer::Stop)
        ::KillTimer(GetHWND(), kProgramShareTimer);
    if (r.closeBorders)
        m_windows.Borders().CloseAll();
    // Draws the borders without waiting for the first 500 ms tick. If the program is already gone,
    // this enters React again with ProgramExited.
    if (r.tickNow)
        ProgramShareTick();
    if (r.message)
        m_windows.Tell(*r.message, GetHWND());
    if (r.closeWindow) {
        // Close can lead to this object being deleted, so the reference is copied to the stack
        // first and the search box is opened through the copy.
        CProjectWindows& windows = m_windows;
        Close();
        if (r.showSearch)
            windows.ShowSearchBox();
    }
}

LRESULT CShareOptionWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    switch (uMsg) {
    case MSG_REFLECT_SHARE_STARTED: React(ShareEvent::Started, 0); return 0;
    case MSG_REFLECT_SHARE_STOPPED: React(ShareEvent::Stopped, 0); return 0;
    case MSG_REFLECT_BOX_STOPPED: React(ShareEvent::BoxStopped, 0); return 0;
    case MSG_REFLECT_SHARE_FAILED:
    // Both failure messages carry their code in wParam; the other events pass 0.
    case MSG_REFLECT_ERROR: React(ShareEvent::Failed, static_cast<int>(wParam)); return 0;
    case MSG_REFLECT_DISCONNECTED: React(ShareEvent::Disconnected, 0); return 0;
    case WM_TIMER:
        if (wParam != kProgramShareTimer)
            return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
        ProgramShareTick();
        return 0;
    default: return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
    }
}
