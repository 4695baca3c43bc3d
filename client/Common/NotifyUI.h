// The process's window notifier: knows the main window, the meeting window and the registered
// windows, and posts private messages (MsgDefine.h) to them.
//
// Raw posts follow the ownership rule of the messages: a heap object belongs to the window that
// handles it, and the poster frees it when an operation returning bool reports false. The typed
// helpers below do that freeing themselves, and give every window of a broadcast its own copy, so
// a payload is never freed twice nor leaked.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "INotify.h"
#include "MsgDefine.h"

class CNotifyUI : public INotify {
public:
    CNotifyUI();  // the constructing thread is the UI thread

    void SetMainWnd(HWND hwnd) override;
    HWND GetMainWnd() override;
    void SetMeetingWnd(HWND hwnd) override;
    HWND GetMeetingWnd() override;
    // Always-broadcast messages go to Broadcast; others to every live, enabled registered window.
    void PostToEnabledWnds(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool AddWnd(HWND hwnd) override;
    bool RemoveWnd(HWND hwnd) override;
    bool PostToMainWnd(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool PostToMeetingWnd(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool PostTo(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool IsUIThread() override;
    bool PostTask(const Task& task, HWND hwnd) override;
    // Every live registered window other than the main window, then the main window; true when
    // every post succeeded.
    virtual bool Broadcast(UINT msg, WPARAM wParam, LPARAM lParam);

    bool IsAlwaysBroadcast(UINT msg);

    // Typed posts: the payload goes to the window on success, and is freed here on failure.
    template <class T>
    bool PostToMainWnd(UINT msg, std::unique_ptr<T> payload, LPARAM lParam = 0);
    template <class T>
    bool PostToMeetingWnd(UINT msg, std::unique_ptr<T> payload, LPARAM lParam = 0);
    template <class T>
    bool PostTo(HWND hwnd, UINT msg, std::unique_ptr<T> payload, LPARAM lParam = 0);
    // Each receiving window (those PostToEnabledWnds / Broadcast would reach) gets its own heap
    // copy of payload and frees it; copies that cannot be posted are freed here. Returns the count
    // of windows reached.
    template <class T>
    int PostCopiesToEnabledWnds(UINT msg, const T& payload, LPARAM lParam = 0);

    // For the receiver of MSG_TASK: runs the task in wParam on the calling (UI) thread and frees it.
    static void RunTaskMessage(WPARAM wParam);
    // For IWindowProc::DiscardMessage of MSG_TASK: frees the task without running it.
    static void FreeTaskMessage(WPARAM wParam);

    // The process-wide notifier that start-up creates.
    static void SetInstance(std::shared_ptr<CNotifyUI> notify);
    static std::shared_ptr<CNotifyUI> GetInstance();

private:
    // The windows a message to "all" reaches, in posting order.
    std::vector<HWND> Targets(UINT msg);
    std::vector<HWND> BroadcastTargets();
    template <class T>
    static bool PostOwned(HWND hwnd, UINT msg, std::unique_ptr<T> payload, LPARAM lParam);

    std::mutex m_mutex;
    HWND m_mainWnd = nullptr;
    HWND m_meetingWnd = nullptr;
    std::vector<HWND> m_wnds;
    std::vector<UINT> m_alwaysBroadcast;
    DWORD m_uiThread = 0;
};

template <class T>
bool CNotifyUI::PostOwned(HWND hwnd, UINT msg, std::unique_ptr<T> payload, LPARAM lParam) {
    if (!hwnd || !IsWindow(hwnd))
        return false;
    if (!PostMessage(hwnd, msg, reinterpret_cast<WPARAM>(payload.get()), lParam))
        return false;  // payload freed on leaving
    payload.release();
    return true;
}

template <class T>
bool CNotifyUI::PostToMainWnd(UINT msg, std::unique_ptr<T> payload, LPARAM lParam) {
    return PostOwned(GetMainWnd(), msg, std::move(payload), lParam);
}

template <class T>
bool CNotifyUI::PostToMeetingWnd(UINT msg, std::unique_ptr<T> payload, LPARAM lParam) {
    return PostOwned(GetMeetingWnd(), msg, std::move(payload), lParam);
}

template <class T>
bool CNotifyUI::PostTo(HWND hwnd, UINT msg, std::unique_ptr<T> payload, LPARAM lParam) {
    return PostOwned(hwnd, msg, std::move(payload), lParam);
}

template <class T>
int CNotifyUI::PostCopiesToEnabledWnds(UINT msg, const T& payload, LPARAM lParam) {
    int reached = 0;
    for (HWND hwnd : Targets(msg)) {
        if (PostOwned(hwnd, msg, std::make_unique<T>(payload), lParam))
            ++reached;
    }
    return reached;
}
