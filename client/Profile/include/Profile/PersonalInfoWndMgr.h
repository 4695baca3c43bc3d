// The keeper of the personal information windows: one window per opening id, so that asking twice
// for the same person's card brings the open window to the front; a closed one is made anew. The
// profile windows (ProfileWindows.h) own it. UI thread.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "dui/UIlib.h"

class CPersonalInfoWndMgr {
public:
    // Makes the window object of a card with new (id: a profile id, or a mobile number when
    // byProfileId is false); it deletes itself when its window ends. Null: no window opens.
    using Factory = std::function<DuiLib::CWindowWnd*(const std::string& id, bool byProfileId)>;

    explicit CPersonalInfoWndMgr(Factory factory) : m_factory(std::move(factory)) {}
    // Opens the card of id (caption "个人资料", 500 × 570, centred) unless it is open, then brings
    // it to the top with the keyboard focus.
    void ShowInfoWnd(const std::string& id, bool byProfileId);
    // The open card of id, or null.
    HWND Find(const std::string& id) const;

private:
    Factory m_factory;
    std::map<std::string, HWND> m_windows;
};
