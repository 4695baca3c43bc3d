// Texts, pictures and the input helper the moments windows share. UI thread.
#pragma once

#include <string>

#include "Face/RichEditEx.h"

namespace moments {

inline constexpr char kOffline[] = "您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录";
inline constexpr char kUnknownUser[] = "Veltis用户";
inline constexpr char kLoadingImage[] = "imgloading.png";
inline constexpr char kFailedImage[] = "imgLoaddingCrush.png";
inline constexpr char kLoading[] = "加载中...";  // a list's row while its page is asked
inline constexpr DWORD kPlaceholderColor = 0xFF808080;
inline constexpr DWORD kTextColor = 0xFF333333;

// The input's whole text in one colour (a placeholder's grey or the typed text's).
inline void SetInputText(CRichEditEx* edit, const std::string& text, DWORD color) {
    DuiLib::TCharFormat format;
    format.dwMask = DuiLib::CFM_COLOR;
    format.dwColor = color;
    edit->SetDefaultCharFormat(format);
    edit->SetText(text);
}

}  // namespace moments
