/*
 * Opens web windows, one for each address. Opening an address whose window still exists raises
 * that window and leaves its look alone, whatever the new options say.
 */
#include "MainWnd/WebWnd.h"

#include "dui/SelfDeletingWindow.h"

using namespace DuiLib;

namespace {

// a size or place the options leave to the system
constexpr int kDefault = static_cast<int>(0x80000000);

}  // namespace

HWND CWebWndKeeper::Open(const std::string& url, const stWebWndOptions& options, ClientWindows* windows) {
    // An address not seen before gets an empty entry here; an entry without a live handle is
    // filled anew below.
    CKeptWindow<CWebWnd>& kept = m_open[url];
    if (HWND open = kept.Handle()) {
        ShowAndBringToFront(open);
        return open;
    }
    auto* wnd = new CWebWnd(url, windows);
    std::string caption = options.title.empty() ? "Veltis" : options.title;
    DWORD style = 0x10C00000;
    if (options.resizable)
        style |= 0x00070000;
    HWND h = CreateSelfDeleting(wnd, nullptr, caption, style, 0x00000100, options.left, options.top,
                                options.width == kDefault ? CW_USEDEFAULT : options.width,
                                options.height == kDefault ? CW_USEDEFAULT : options.height);
    kept.Keep(wnd, h);
    if (!h)
        return nullptr;
    if (options.resizable)
        wnd->GetPaintManager()->SetSizeBox(RECT{4, 4, 4, 4});
    wnd->ApplyOptions(caption, options);
    // Centred just when neither coordinate is given: with left 100 and top at kDefault the window
    // stays where it was created.
    if (options.left == kDefault && options.top == kDefault)
        wnd->CenterWindow();
    wnd->ShowWindow(true, true);
    return h;
}
