/*
 * Builds the program chooser and the borders drawn around the windows of a shared program. The
 * chooser fills its list once from the top-level windows, keeps each window id in the row's tag
 * and hands the picked id to the projection service. CProgramBorders maps a target window id to
 * its border; a border enters the map in InitWindow and leaves it in OnFinalMessage. Tick compares
 * that map with the windows of the shared process and carries out the plan, and Reposition lets
 * one border follow its target.
 */
#include "ProjectWnd/ProgramWindows.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <map>
#include <string>

#include "ProjectWnd/ProjectWindows.h"
#include "ScreenScales.h"
#include "ProjectWndLogic/ProgramChoice.h"
#include "ProjectWndLogic/ShareGeometry.h"
#include "ProjectWndLogic/ShareOptions.h"
#include "dui/SelfDeletingWindow.h"
#include "dui/WindowApi.h"
#include "win/TopWindows.h"

using namespace DuiLib;

namespace {

// Disabled and never activated: the border only shows where the shared window is.
constexpr DWORD kProgramBorderStyle = WS_POPUP | WS_DISABLED;
constexpr DWORD kProgramBorderExStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
constexpr int kChooserIconSize = 32;

}  // namespace

CSelectProgramWnd::CSelectProgramWnd(CProjectWindows& windows)
    : WindowImplBase("VeltisSCREENPROJECT", "skin\\SelectProgramWnd.xml"),
      m_windows(windows),
      m_service(&windows.Service()) {}

// The cast gives null when the skin has no such list; Fill and StartSharing both check for that.
void CSelectProgramWnd::InitWindow() {
    m_list = dynamic_cast<CListUI*>(m_PaintManager.FindControl("program_list"));
    Fill();
}

// Adds one row for each window that passes the filter. It does not clear the list first, so a
// second call would add the rows again.
void CSelectProgramWnd::Fill() {
    if (!m_list)
        return;
    for (const TopWindowInfo& window : ListTopWindowInfos()) {
        const ChooserWindowInfo info = ChooserInfoOf(window);
        if (!IsChoosableWindow(info))
            continue;
        CDialogBuilder builder;
        CControlUI* item = builder.Create("skin\\program_item.xml", nullptr, nullptr, &m_PaintManager);
        // Covers a failed build as well as a root of the wrong kind, since the cast gives null for
        // both and deleting null does nothing. The rest of the rows would come from the same skin
        // file, so the filling ends here.
        if (!dynamic_cast<CContainerUI*>(item)) {
            delete item;
            return;
        }
        m_list->Add(item);
        // StartSharing reads the window id back from this tag.
        item->SetTag(window.window);
        const std::string title = ChooserTitle(info.title);
        if (CControlUI* name = m_PaintManager.FindSubControlByName(item, "name")) {
            name->SetText(title);
            name->SetToolTip(title);
        }
        const TopWindowIcon icon = GetTopWindowIcon(window.window, kChooserIconSize);
        CControlUI* iconControl = m_PaintManager.FindSubControlByName(item, "icon");
        // Without icon pixels the row keeps whatever picture its skin gives it.
        if (!icon.argb.empty() && iconControl) {
            QImage image(icon.width, icon.height, QImage::Format_ARGB32);
            for (int y = 0; y < icon.height; ++y) {
                auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
                // The pixels lie row by row without gaps: in a 32 wide icon, x 5 in row 2 is index
                // 2 * 32 + 5 = 69. The cast makes the product a size_t.
                for (int x = 0; x < icon.width; ++x)
                    row[x] = icon.argb[size_t(y) * icon.width + x];
            }
            // The id in the name gives each row a picture of its own; with one shared name the
            // rows could not be told apart in the paint manager.
            const std::string imageName = "program-icon-" + std::to_string(window.window);
            m_PaintManager.AddImage(imageName, image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
            iconControl->SetBkImage(imageName);
        }
    }
}

// The object owns itself, so it must come from new, and nothing may touch it after this call.
void CSelectProgramWnd::OnFinalMessage(HWND hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

void CSelectProgramWnd::OnClick(TNotifyUI& msg) {
    if (msg.pSender && msg.pSender->GetName() == "start_share_btn") {
        StartSharing();
        return;
    }
    WindowImplBase::OnClick(msg);
}

// Shares the window of the selected row. With no row selected, or a window that has gone, the user
// is told and the dialog stays open for another choice.
void CSelectProgramWnd::StartSharing() {
    const int selected = m_list ? m_list->GetCurSel() : -1;
    CControlUI* item = selected >= 0 ? m_list->GetItemAt(selected) : nullptr;
    if (!item) {
        m_windows.Tell(kChooseProgramText, GetHWND());
        return;
    }
    const auto window = static_cast<uint32_t>(item->GetTag());
    // The list dates from the moment the dialog opened, so the window may have closed since. Its
    // row is removed, because it can no longer be shared.
    if (!TopWindowExists(window)) {
        m_windows.Tell(kProgramWindowClosedText, GetHWND());
        m_list->RemoveAt(selected);
        return;
    }
    // The target has to be set before the share starts. Close comes last, since the object deletes
    // itself once its window ends.
    m_service->ShareProgram(window);
    m_service->StartShare();
    Close(IDOK);
}

CProgramBorderWnd::CProgramBorderWnd(CProgramBorders& borders, uint32_t target)
    : WindowImplBase("VeltisSCREENPROJECT", "skin\\ProgramBorderWnd.xml"),
      m_borders(borders),
      m_target(target) {}

// Makes the window let mouse input through to what lies beneath and take no focus. Qt hides a
// widget whose window flags change, so this belongs here, before Reposition shows the border.
void CProgramBorderWnd::InitWindow() {
    QWidget* host = GetWidget();
    host->setWindowFlag(Qt::WindowTransparentForInput, true);
    host->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    host->setFocusPolicy(Qt::NoFocus);
    m_borders.Add(this);
}

void CProgramBorderWnd::OnFinalMessage(HWND hWnd) {
    // Remove looks the border up by its target, so it has to run while the object still exists.
    m_borders.Remove(this);
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

// The id in the window system, of the same kind as the target ids, unlike the toolkit handle from
// GetHWND. It is 0 without a widget.
uint32_t CProgramBorderWnd::NativeWindow() const {
    QWidget* host = GetWidget();
    return host ? static_cast<uint32_t>(host->winId()) : 0;
}

// The skin's root sets the width, which both the ring and the placement use. The cast is there
// because this method is const and GetRoot is called on a non-const manager.
int CProgramBorderWnd::BorderWidth() const {
    CControlUI* root = const_cast<CPaintManagerUI&>(m_PaintManager).GetRoot();
    return root ? root->GetBorderSize() : 0;
}

void CProgramBorderWnd::ShapeRing() {
    QWidget* host = GetWidget();
    const int width = BorderWidth();
    if (!host || width <= 0)
        return;
    const QRect outer(0, 0, host->width(), host->height());
    // Cuts the middle out, leaving a frame. At 200 by 100 with width 4 the hole starts at (4, 4)
    // and measures 192 by 92. A window too small for a hole stays solid.
    host->setMask(QRegion(outer).subtracted(QRegion(outer.adjusted(width, width, -width, -width))));
}

LRESULT CProgramBorderWnd::OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    const LRESULT r = WindowImplBase::OnSize(uMsg, wParam, lParam, bHandled);
    // The mask is in fixed pixels, so each new size needs a new one, or the ring would keep its
    // old outline.
    ShapeRing();
    return r;
}

// Follows the target: closes the border when the target is gone, hides it when the target is
// hidden, and otherwise moves, shows and restacks it.
void CProgramBorderWnd::Reposition() {
    RECT target;
    if (!GetTopWindowRect(m_target, &target)) {
        Close();
        return;
    }
    if (!IsTopWindowVisible(m_target)) {
        ShowWindow(false, false);
        return;
    }
    // The target's rectangle is in the X server's pixels, the border's in the toolkit's.
    const RECT r = ProgramBorderRectOf(target, BorderWidth(), ScreenScales());
    // MoveWindow takes a size, not a corner. At scale 1 a target of (100, 50, 500, 350) with width
    // 4 gives the corner (96, 46) and the size 408 by 308.
    MoveWindow(GetHWND(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    // Shown only after the move, so it does not appear at its former place, and without taking the
    // focus.
    if (!IsWindowVisible(GetHWND()))
        ShowWindow(true, false);
    // Repeated at each placement, because the stacking order changes as the user raises windows.
    RestackTopWindowBelow(NativeWindow(), m_target);
}

void CProgramBorders::Add(CProgramBorderWnd* border) { m_borders[border->Target()] = border; }

void CProgramBorders::Remove(const CProgramBorderWnd* border) {
    auto it = m_borders.find(border->Target());
    // The entry may already belong to a newer border for the same target, since Add overwrites. An
    // old border that ends later must not take that one out.
    if (it != m_borders.end() && it->second == border)
        m_borders.erase(it);
}

void CProgramBorders::Tick(uint32_t process) {
    // The plan is made from a copy of the registry: closing a border takes it out of the registry.
    std::vector<BorderTarget> bordered;
    std::vector<uint32_t> borderWindows;
    for (const auto& [target, border] : m_borders) {
        bordered.push_back({target, TopWindowExists(target), IsTopWindowVisible(target)});
        borderWindows.push_back(border->NativeWindow());
    }
    std::vector<uint32_t> programWindows;
    for (const TopWindowInfo& window : ListTopWindowInfos()) {
        // Process 0 stands for no process: no window matches, so no border is created, while
        // existing ones are still planned.
        if (process != 0 && window.pid == process)
            programWindows.push_back(window.window);
    }
    std::vector<CProgramBorderWnd*> closing;
    for (const BorderStep& step : PlanBorderTick(bordered, borderWindows, programWindows)) {
        // Looked up again for each step, because an earlier step can change the map.
        auto it = m_borders.find(step.target);
        CProgramBorderWnd* border = it == m_borders.end() ? nullptr : it->second;
        switch (step.action) {
        case BorderAction::Close:
            if (border)
                closing.push_back(border);
            break;
        case BorderAction::Hide:
            if (border)
                border->ShowWindow(false, false);
            break;
        case BorderAction::Place:
            if (border)
                border->Reposition();
            break;
        case BorderAction::Create: {
            if (border)  // a closed target's window id came back: its old border goes first
                closing.push_back(border);
            auto* fresh = new CProgramBorderWnd(*this, step.target);
            if (CreateSelfDeleting(fresh, nullptr, "Veltis", kProgramBorderStyle, kProgramBorderExStyle))
                fresh->Reposition();
            break;
        }
        }
    }
    for (CProgramBorderWnd* border : closing)
        border->Close();
}

// Works on a copy, because a border that closes erases its map entry and would invalidate the
// iterator.
void CProgramBorders::CloseAll() {
    std::vector<CProgramBorderWnd*> borders;
    for (const auto& entry : m_borders)
        borders.push_back(entry.second);
    for (CProgramBorderWnd* border : borders)
        border->Close();
}

// Gives the toolkit's handle, null for a target without a border; NativeOf gives the window
// system's id for the same border, or 0.
HWND CProgramBorders::BorderOf(uint32_t target) const {
    auto it = m_borders.find(target);
    return it == m_borders.end() ? nullptr : it->second->GetHWND();
}

uint32_t CProgramBorders::NativeOf(uint32_t target) const {
    auto it = m_borders.find(target);
    return it == m_borders.end() ? 0 : it->second->NativeWindow();
}

std::vector<uint32_t> CProgramBorders::Targets() const {
    std::vector<uint32_t> targets;
    for (const auto& entry : m_borders)
        targets.push_back(entry.second->Target());
    return targets;
}
