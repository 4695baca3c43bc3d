// What the account windows show alike: money with its sign, local times, their window styles, a
// named control's text.
#pragma once

#include <string>

#include "dui/UIlib.h"
#include "tallyra/services/AccountFormat.h"
#include "utilix/TimeUtil.h"
#include "win/Text.h"

namespace Tallyra {

// The dialog style (popup, visible, caption, system menu, clipping) and the own taskbar button.
constexpr DWORD kDialogStyle = 0x96C80000;
constexpr DWORD kAppWindow = 0x00040000;

// "12.50" -> "￥12.50".
inline std::string Money(const std::string& amount) {
    std::u16string text = Utf8ToUtf16(amount);
    PrependMoneySign(text);
    return Utf16ToUtf8(text);
}

// "%Y-%m-%d %H:%M:%S" of a "%4d%2d%2d%2d%2d%2d" time; empty when it gives no valid time.
inline std::string LocalTimeOf(const std::string& compact) {
    int64_t stamp = StringToTimeStamp("%4d%2d%2d%2d%2d%2d", compact.c_str());
    if (compact.size() < 14 || !IsTimeValid(&stamp))
        return std::string();
    return Utf16ToUtf8(FormatLocalTime(stamp));
}

// The text of the named control inside parent, when there is one.
inline void SetSubText(DuiLib::CControlUI* parent, const char* name, const std::string& text) {
    if (DuiLib::CControlUI* c = DuiLib::SubControlOf(parent, name))
        c->SetText(text);
}

}  // namespace Tallyra
