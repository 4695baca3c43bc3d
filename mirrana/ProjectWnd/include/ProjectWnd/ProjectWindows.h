// The projection windows of one owner (Mirrana's facade, or a test): the box search, the connection
// window, the share options, the region frame, the program chooser and the stop confirmation, one
// of each, shown again instead of made twice, and the shared program's borders. Each window is
// handed this object when it is made, and through it the projection service and the way to tell
// the user something. The windows are closed before the object goes. UI thread.
#pragma once

#include <functional>
#include <string>

#include "ProjectWnd/ProgramWindows.h"
#include "dui/KeptWindow.h"
#include "mirrana/ProjectionService.h"
#include "win/WinDef.h"

class CConnectingBoxWnd;
class CMessageDialog;
class CSearchBoxWnd;
class CShareOptionWnd;
class CSharedRegionWnd;

class CProjectWindows {
public:
    explicit CProjectWindows(IProjectionService& service);
    virtual ~CProjectWindows();
    CProjectWindows(const CProjectWindows&) = delete;
    CProjectWindows& operator=(const CProjectWindows&) = delete;

    IProjectionService& Service() const { return m_service; }

    // Tells the user something: the common message box over parent (the active window when null)
    // with the caption "提示".
    virtual void Tell(const std::string& text, HWND parent);
    // The share options, made when they do not exist; the search window opens them once connected.
    virtual void ShowShareOptions();

    // The box search window.
    void ShowSearchBox();
    HWND SearchBox() const { return m_searchBox.Handle(); }
    void CloseSearchBox();
    // The connection window over parent (the search window).
    void ShowConnecting(HWND parent);
    CConnectingBoxWnd* Connecting() const { return m_connecting.Get(); }
    HWND ConnectingBox() const { return m_connecting.Handle(); }
    HWND ShareOptions() const { return m_shareOptions.Handle(); }
    void CloseShareOptions();
    // The frame of the shared region.
    void ShowSharedRegion();
    HWND SharedRegion() const { return m_sharedRegion.Handle(); }
    void CloseSharedRegion();
    // The program chooser, modal over parent (the share options) until it closes; a choice starts
    // the sharing. An open one is brought up instead.
    void RunProgramChooser(HWND parent);
    HWND ProgramChooser() const { return m_chooser.Handle(); }
    void CloseProgramChooser();
    // A modal dialog of a skin over parent whose clicks onClick turns into close codes (-1: not
    // handled); its close code.
    UINT RunMessageDialog(const std::string& skinFile, HWND parent,
                          std::function<int(const std::string&)> onClick);
    // The dialog being run, null when none is.
    HWND MessageDialog() const { return m_dialog.Handle(); }
    CProgramBorders& Borders() { return m_borders; }
    const CProgramBorders& Borders() const { return m_borders; }

private:
    IProjectionService& m_service;
    DuiLib::CKeptWindow<CSearchBoxWnd> m_searchBox;
    DuiLib::CKeptWindow<CConnectingBoxWnd> m_connecting;
    DuiLib::CKeptWindow<CShareOptionWnd> m_shareOptions;
    DuiLib::CKeptWindow<CSharedRegionWnd> m_sharedRegion;
    DuiLib::CKeptWindow<CSelectProgramWnd> m_chooser;
    DuiLib::CKeptWindow<CMessageDialog> m_dialog;
    CProgramBorders m_borders;
};
