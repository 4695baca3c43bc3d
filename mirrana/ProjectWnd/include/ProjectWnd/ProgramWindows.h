// Sharing a program: the chooser of the window whose program is shared (CProjectWindows runs it),
// and the frames drawn around the shared program's windows (one border a window, kept in a registry
// by the window it frames). Windows of other programs are X windows (win/TopWindows.h). UI thread.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "dui/UIlib.h"
#include "mirrana/ProjectionService.h"

class CProjectWindows;
class CProgramBorderWnd;

// The borders of the shared program's windows by the window each frames (CProjectWindows keeps
// them).
class CProgramBorders {
public:
    CProgramBorders() = default;
    CProgramBorders(const CProgramBorders&) = delete;
    CProgramBorders& operator=(const CProgramBorders&) = delete;

    // One program-share tick for the program's process: every border follows its target, and each
    // visible top-level window of the process without one gets one.
    void Tick(uint32_t process);
    void CloseAll();
    // The border of a target, null when it has none.
    HWND BorderOf(uint32_t target) const;
    // The X window of a target's border, 0 when it has none.
    uint32_t NativeOf(uint32_t target) const;
    // The targets of the borders.
    std::vector<uint32_t> Targets() const;

    // From a border: once it is made and when it ends.
    void Add(CProgramBorderWnd* border);
    void Remove(const CProgramBorderWnd* border);

private:
    std::map<uint32_t, CProgramBorderWnd*> m_borders;
};

class CSelectProgramWnd final : public DuiLib::WindowImplBase {
public:
    explicit CSelectProgramWnd(CProjectWindows& windows);

    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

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
    CProgramBorderWnd(CProgramBorders& borders, uint32_t target);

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

    CProgramBorders& m_borders;
    uint32_t m_target;
};
