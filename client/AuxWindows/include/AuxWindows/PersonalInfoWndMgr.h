// The keeper of the personal information windows: one window per user id, so that asking twice for
// the same person's card brings the open window to the front. The card window removes its own
// entry when it is finally destroyed (Remove); the next request then opens a new one. UI thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "dui/UIlib.h"

class CPersonalInfoWndMgr {
public:
    // Makes the window object of a card (self 1: the user's own card); the card's window folder
    // sets it. Without one no window opens.
    using Factory = std::function<std::shared_ptr<DuiLib::CWindowWnd>(const std::string& userId, int self)>;

    static CPersonalInfoWndMgr& GetInstance();
    void SetFactory(Factory factory) { m_factory = std::move(factory); }
    bool HasFactory() const { return static_cast<bool>(m_factory); }
    // Opens the card of userId (caption "个人资料", 500 × 570, centred) unless it is open, then
    // brings it to the top with the keyboard focus.
    void ShowInfoWnd(const std::string& userId, int self);
    void Remove(const std::string& userId) { m_windows.erase(userId); }
    HWND Find(const std::string& userId) const;

private:
    Factory m_factory;
    std::map<std::string, std::shared_ptr<DuiLib::CWindowWnd>> m_windows;
};
