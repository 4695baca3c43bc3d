#include "utilix_ui/MessageBox.h"

#include <QApplication>
#include <QThread>

#include "UiThread.h"

#include "CallWarnBox.h"
#include "DialogBox.h"
#include "MessageBox.h"

using namespace DuiLib;

namespace {

constexpr DWORD kBoxStyle =
    WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | WS_DLGFRAME | WS_SYSMENU;
static_assert(kBoxStyle == 0x96C80000);

// Runs a heap box modally over parent; the box deletes itself when its window ends, also when its
// window could not be made (a skin that does not build).
template <class Box>
int RunBox(Box* box, HWND parent, const char* title, bool tipSize = false) {
    HWND hwnd = box->Create(parent, title, kBoxStyle, 0);
    if (!hwnd)
        return 0;
    box->CenterWindow();
    if (tipSize) {
        RECT rc;
        if (::GetWindowRect(hwnd, &rc))
            ::MoveWindow(hwnd, rc.left, rc.top, 375, 160, TRUE);
    }
    return static_cast<int>(box->ShowModal());
}

int ShowReminder(const std::string& text, HWND parent, const std::string& caption, uint32_t flags,
                 const char* skin, bool tipSize = false) {
    if (!OnUiThread())
        return 0;
    return RunBox(new CMessageBox(text, caption, flags, skin), parent, "Veltis", tipSize);
}

}  // namespace

int NimbrelMessageBox(const std::string& text, HWND parent, const std::string& caption, uint32_t flags) {
    return ShowReminder(text, parent, caption, flags, "skin\\commonRemWnd.xml");
}

int ShowPasswordUpdateTipBox(const std::string& text, HWND parent, const std::string& caption,
                             uint32_t flags) {
    return ShowReminder(text, parent, caption, flags, "skin\\commonRemWnd.xml", true);
}

int VeltisMessageBox(const std::string& text, HWND parent, const std::string& caption, uint32_t flags) {
    return ShowReminder(text, parent, caption, flags, "skin\\VeltisCommonRemWnd.xml");
}

int NimbrelDialogBox(const std::string& text, HWND parent, const std::string& caption, uint32_t flags) {
    if (!OnUiThread())
        return 0;
    return RunBox(new CDialogBox(text, caption, flags, parent), parent, "Veltis");
}

int NimbrelCallWarnBox(const std::string&, HWND parent, const std::string&, uint32_t) {
    if (!OnUiThread())
        return 0;
    return RunBox(new CCallWarnBox(parent), parent, "提醒");
}
