// Sharing a program: the chooser of the window whose program is shared, and the frames drawn
// around the shared program's windows (one border a window, kept in a registry by the window it
// frames). Windows of other programs are X windows (win/TopWindows.h). UI thread.
#pragma once

#include <cstdint>
#include <vector>

#include "dui/UIlib.h"
#include "mirrana/ProjectionService.h"

class CProjectWindows;

// Runs the chooser over parent (the share-option window) until it closes; a choice starts sharing.
void RunProgramChooser(CProjectWindows& windows, HWND parent);
HWND ProgramChooserWindow();
void CloseProgramChooser();

class CSelectProgramWnd final : public DuiLib::WindowImplBase {
public:
    explicit CSelectProgramWnd(CProjectWindows& windows);

    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;

private:
    void Fill();
    void StartSharing();

    CProjectWindows& m_windows;
    IProjectionService* m_service;
    DuiLib::CListUI* m_list = nullptr;
};

// A frameless tool window whose shape is the ring around its target; input passes through it.
class CProgramBorderWnd final : public DuiLib::WindowImplBase {
public:
    explicit CProgramBorderWnd(uint32_t target);

    void InitWindow() override;
    void OnFinalMessage(HWND hWnd) override;

    uint32_t Target() const { return m_target; }
    // The border's own X window.
    uint32_t NativeWindow() const;
    // Around its target and directly below it when the target shows, hidden when it does not,
    // closed when it is gone.
    void Reposition();

protected:
    LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    void ShapeRing();
    int BorderWidth() const;

    uint32_t m_target;
};

// One program-share tick for the program's process: every border follows its target, and each
// visible top-level window of the process without one gets one.
void TickProgramBorders(uint32_t process);
void CloseProgramBorders();
// The border of a target, null when it has none.
HWND ProgramBorderOf(uint32_t target);
// The X window of a target's border, 0 when it has none.
uint32_t ProgramBorderNativeOf(uint32_t target);
// The targets of the borders in the registry.
std::vector<uint32_t> ProgramBorderTargets();
