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
    if (Wnd* open = kept.Get()) {
        open->ShowWindow(true);
        SetForegroundWindow(kept.Handle());
        return;
    }
    Wnd* wnd = make();
    kept.Keep(wnd, CreateSelfDeleting(wnd, parent, "Veltis", style, exStyle));
    if (!kept.Get())
        return;
    wnd->CenterWindow();
    wnd->ShowWindow(true);
}

template <class Wnd>
void CloseOne(const CKeptWindow<Wnd>& kept) {
    if (Wnd* open = kept.Get())
        open->Close();
}

}  // namespace

CProjectWindows::CProjectWindows(IProjectionService& service) : m_service(service) {}

CProjectWindows::~CProjectWindows() = default;

void CProjectWindows::Tell(const std::string& text, HWND parent) {
    NimbrelMessageBox(text, parent ? parent : GetActiveWindow(), "提示", 0);
}

void CProjectWindows::ShowSearchBox() {
    ShowOne(
        m_searchBox, [this] { return new CSearchBoxWnd(*this); }, nullptr, kProjectDialogStyle, 0);
}

void CProjectWindows::CloseSearchBox() { CloseOne(m_searchBox); }

void CProjectWindows::ShowConnecting(HWND parent) {
    ShowOne(
        m_connecting, [this, parent] { return new CConnectingBoxWnd(*this, parent); }, parent,
        kProjectDialogStyle, kProjectModalExStyle);
}

void CProjectWindows::ShowShareOptions() {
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
