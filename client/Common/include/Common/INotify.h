// The window notifier's interface: how worker threads reach windows. Every operation may be called
// from any thread and never waits for a window.
#pragma once

#include <functional>

#include "win/WinUser.h"

class INotify {
public:
    using Task = std::function<void()>;

    virtual ~INotify() = default;
    virtual void SetMainWnd(HWND hwnd) = 0;
    virtual HWND GetMainWnd() = 0;
    virtual void SetMeetingWnd(HWND hwnd) = 0;
    virtual HWND GetMeetingWnd() = 0;
    virtual void PostToEnabledWnds(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    virtual bool AddWnd(HWND hwnd) = 0;
    virtual bool RemoveWnd(HWND hwnd) = 0;
    virtual bool PostToMainWnd(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    virtual bool PostToMeetingWnd(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    virtual bool PostTo(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    virtual bool IsUIThread() = 0;
    // Posts MSG_TASK with a heap copy of task; the copy is freed here when the post fails.
    virtual bool PostTask(const Task& task, HWND hwnd) = 0;
};
