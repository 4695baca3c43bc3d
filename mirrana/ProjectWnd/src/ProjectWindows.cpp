/*
 * Opens, raises and closes the windows of the projection module, keeping one slot for each kind.
 * ShowOne serves the windows that stay open beside the rest, while the program chooser and the
 * message dialog run modally and return when they end. The windows get a reference to this object
 * and reach each other and the service through it.
 */
#include "ProjectWnd/ProjectWindows.h"

#include "ProjectWnd/SearchWindows.h"
#include "ProjectWnd/ShareWindows.h"
#include "dui/SelfDeletingWindow.h"
#include "dui/WindowApi.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

namespace {

constexpr DWORD kProjectDialogStyle = 0x96C80000;
constexpr DWORD kProjectModalExStyle = 0x81;
constexpr DWORD kShareFrameStyle = 0x10CF0000;
constexpr DWORD kShareFrameExStyle = 0x100;
constexpr DWORD kRegionFrameStyle = 0x96CC0000;
constexpr DWORD kRegionFrameExStyle = 0x88;

// Brings the kept window up, or makes the one make() returns, centred.
template <class Wnd, class Make>
void ShowOne(CKeptWindow<Wnd>& kept, Make make, HWND parent, DWORD style, DWORD exStyle) {
    // An open window is only raised: make() does not run, and the parent and styles of this call
    // are ignored.
    if (Wnd* open = kept.Get()) {
        open->ShowWindow(true);
        SetForegroundWindow(kept.Handle());
        return;
    }
    Wnd* wnd = make();
    // The window is created before Keep runs, so the slot does not show it yet during its
    // InitWindow. When creation fails the slot stays empty and wnd must not be used again.
    kept.Keep(wnd, CreateSelfDeleting(wnd, parent, "Veltis", style, exStyle));
    if (!kept.Get())
        return;
    wnd->CenterWindow();
    wnd->ShowWindow(true);
}

template <class Wnd>
void CloseOne(const CKeptWindow<Wnd>& kept) {
    // Closing a window that is not open does nothing, so callers need not ask first.
    if (Wnd* open = kept.Get())
        open->Close();
}

}  // namespace

CProjectWindows::CProjectWindows(IProjectionService& service) : m_service(service) {}

CProjectWindows::~CProjectWindows() = default;

void CProjectWindows::Tell(const std::string& text, HWND parent) {
    // Without a parent the message belongs to the active window.
    NimbrelMessageBox(text, parent ? parent : GetActiveWindow(), "提示", 0);
}

void CProjectWindows::ShowSearchBox() {
    ShowOne(
        m_searchBox, [this] { return new CSearchBoxWnd(*this); }, nullptr, kProjectDialogStyle, 0);
}

void CProjectWindows::CloseSearchBox() { CloseOne(m_searchBox); }

void CProjectWindows::ShowConnecting(HWND parent) {
    // The parent serves twice, as the owner of the window and as the constructor's argument.
    ShowOne(
        m_connecting, [this, parent] { return new CConnectingBoxWnd(*this, parent); }, parent,
        kProjectDialogStyle, kProjectModalExStyle);
}

void CProjectWindows::ShowShareOptions() {
    // Has no parent, because the search window that asks for it closes itself right afterwards.
    ShowOne(
        m_shareOptions, [this] { return new CShareOptionWnd(*this); }, nullptr, kShareFrameStyle,
        kShareFrameExStyle);
}

void CProjectWindows::CloseShareOptions() { CloseOne(m_shareOptions); }

void CProjectWindows::ShowSharedRegion() {
    ShowOne(
        m_sharedRegion, [this] { return new CSharedRegionWnd(*this); }, nullptr, kRegionFrameStyle,
        kRegionFrameExStyle);
}

void CProjectWindows::CloseSharedRegion() { CloseOne(m_sharedRegion); }

// Blocks until the chooser ends, unless one is already open: that one is raised and the call
// returns at once.
void CProjectWindows::RunProgramChooser(HWND parent) {
    if (HWND open = m_chooser.Handle()) {
        ShowWindow(open, SW_SHOW);
        SetForegroundWindow(open);
        return;
    }
    auto* chooser = new CSelectProgramWnd(*this);
    m_chooser.Keep(chooser,
                   CreateSelfDeleting(chooser, parent, "Veltis", kProjectDialogStyle, kProjectModalExStyle));
    if (!m_chooser.Get())
        return;
    chooser->CenterWindow();
    // The chooser deletes itself when its window ends, so it is not touched after this.
    chooser->ShowModal();
}

void CProjectWindows::CloseProgramChooser() {
    // StartSharing closes with IDOK instead, which keeps a cancelled choice apart from a made one.
    if (CSelectProgramWnd* open = m_chooser.Get())
        open->Close(IDCANCEL);
}

// Returns the code the dialog closed with, or 0 when it could not be created. Unlike the other
// windows, dialogs nest: if a click in dialog A opens B, the slot holds B until B ends and then A
// again.
UINT CProjectWindows::RunMessageDialog(const std::string& skinFile, HWND parent,
                                       std::function<int(const std::string&)> onClick) {
    auto* dialog = new CMessageDialog(skinFile, std::move(onClick));
    const DuiLib::CKeptWindow<CMessageDialog> outer = m_dialog;
    m_dialog.Keep(dialog,
                  CreateSelfDeleting(dialog, parent, "Veltis", kProjectDialogStyle, kProjectModalExStyle));
    if (!m_dialog.Get()) {
        // Keep has already replaced the slot, so the outer dialog must be put back on this path
        // too.
        m_dialog = outer;
        return 0;
    }
    dialog->CenterWindow();
    const UINT code = dialog->ShowModal();
    m_dialog = outer;
    return code;
}
