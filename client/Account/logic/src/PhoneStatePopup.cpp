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
    const RECT bar = TaskbarOf(screen, available);
    const LONG width = screen.right, height = screen.bottom;
    if (bar.right != width)  // on the left
        return {bar.right + 10, height - kPhonePopupHeight};
    if (bar.bottom != height)  // at the top
        return {bar.right - kPhonePopupWidth - 20, bar.bottom + 10};
    if (bar.left > 0)  // on the right
        return {bar.left - kPhonePopupWidth - 10, height - kPhonePopupHeight};
    if (bar.top > 0)  // at the bottom
        return {bar.right - kPhonePopupWidth - 20, bar.top - kPhonePopupHeight};
    return {0, 0};
}
