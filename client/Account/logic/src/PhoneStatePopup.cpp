#include "AccountLogic/PhoneStatePopup.h"

std::optional<std::string> PhoneStateText(const std::string& resource, int kind, bool loginTip,
                                          bool logoutTip) {
    const char* device = resource == "android" ? "Veltis for Android"
                         : resource == "iOS"   ? "Veltis for iPhone"
                                               : nullptr;
    if (!device)
        return std::nullopt;
    if (kind == kPresenceUnavailable && logoutTip)
        return std::string(device) + "下线";
    if (kind == kPresenceAvailable && loginTip)
        return std::string(device) + "登录";
    return std::nullopt;
}

namespace {

// The task bar's rectangle: the screen less its available part.
RECT TaskbarOf(const RECT& screen, const RECT& available) {
    if (available.left > screen.left)
        return {screen.left, screen.top, available.left, screen.bottom};
    if (available.top > screen.top)
        return {screen.left, screen.top, screen.right, available.top};
    if (available.right < screen.right)
        return {available.right, screen.top, screen.right, screen.bottom};
    if (available.bottom < screen.bottom)
        return {screen.left, available.bottom, screen.right, screen.bottom};
    return {screen.left, screen.bottom, screen.right, screen.bottom};
}

}  // namespace

POINT PlaceAboveTaskbar(const RECT& screen, const RECT& available) {
    // the screen's own edges: a second screen need not start at 0,0
    const RECT bar = TaskbarOf(screen, available);
    if (bar.right != screen.right)  // on the left
        return {bar.right + 10, screen.bottom - kPhonePopupHeight};
    if (bar.bottom != screen.bottom)  // at the top
        return {bar.right - kPhonePopupWidth - 20, bar.bottom + 10};
    if (bar.left > screen.left)  // on the right
        return {bar.left - kPhonePopupWidth - 10, screen.bottom - kPhonePopupHeight};
    if (bar.top > screen.top)  // at the bottom
        return {bar.right - kPhonePopupWidth - 20, bar.top - kPhonePopupHeight};
    return {screen.left, screen.top};
}
