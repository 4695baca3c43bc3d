// The client's two system-wide hot keys, both delivered to the main window: the screenshot key
// (stored per user in section "ScnShotHK", Alt+A when absent) and the fixed unread-message key
// Ctrl+Alt+Q. Keeps the display text of each registered combination. UI thread only.
#pragma once

#include <map>
#include <string>

#include "AuxWindowsLogic/HotKeyText.h"
#include "win/WinDef.h"

class HotKeyUI {
public:
    // Registers both keys for window; a registration that fails is silent (its text reads "冲突").
    HotKeyUI(HWND window, std::string userKey);
    virtual ~HotKeyUI();

    bool Register(unsigned vk, unsigned mask, WORD id);
    bool Unregister(WORD id);
    // The registered combination's text, or "冲突" when the id has none.
    std::string TextOf(WORD id) const;
    static std::string Format(unsigned vk, unsigned mask) { return FormatHotKeyText({vk, mask}); }
    HWND Window() const { return m_window; }
    const std::string& UserKey() const { return m_userKey; }

private:
    HWND m_window;
    std::string m_userKey;
    std::map<WORD, std::string> m_texts;
};

inline constexpr char kScnShotHKSection[] = "ScnShotHK";
inline constexpr char kHideMainWndSection[] = "hideMainWnd";
