// A signed-in core's window notifier: knows the main window, the meeting window and the registered
// windows, and posts private messages (MsgDefine.h) to them.
//
// Raw posts carry plain values. Objects travel with the typed posts of the message table
// (MsgPayloads.h): the receiving window takes the object, the queue frees one that is never taken
// or never delivered, and every window of a broadcast gets its own copy.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "Common/INotify.h"
#include "Common/MsgPayloads.h"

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
    template <UINT Msg>
    bool PostToMainWnd(std::unique_ptr<MessagePayloadType<Msg>> payload, LPARAM lParam = 0);
    template <UINT Msg>
    bool PostToMeetingWnd(std::unique_ptr<MessagePayloadType<Msg>> payload, LPARAM lParam = 0);
    template <UINT Msg>
    bool PostTo(HWND hwnd, std::unique_ptr<MessagePayloadType<Msg>> payload, LPARAM lParam = 0);
    // Each receiving window (those PostToEnabledWnds / Broadcast would reach) gets its own heap
    // copy of payload. Returns the count of windows reached.
    template <UINT Msg>
    int PostCopiesToEnabledWnds(const MessagePayloadType<Msg>& payload, LPARAM lParam = 0);

    // For the receiver of MSG_TASK: runs the task it carries on the calling (UI) thread.
    static void RunTaskMessage(WPARAM wParam);

private:
    // The windows a message to "all" reaches, in posting order.
    std::vector<HWND> Targets(UINT msg);
    std::vector<HWND> BroadcastTargets();
    template <UINT Msg>
    static bool PostOwned(HWND hwnd, std::unique_ptr<MessagePayloadType<Msg>> payload, LPARAM lParam);

    std::mutex m_mutex;
    HWND m_mainWnd = nullptr;
    HWND m_meetingWnd = nullptr;
    std::vector<HWND> m_wnds;
    std::vector<UINT> m_alwaysBroadcast;
    DWORD m_uiThread = 0;
};

template <UINT Msg>
bool CNotifyUI::PostOwned(HWND hwnd, std::unique_ptr<MessagePayloadType<Msg>> payload, LPARAM lParam) {
    if (!hwnd || !IsWindow(hwnd))
        return false;  // payload freed on leaving
    return PostPayloadMessage<Msg>(hwnd, std::move(payload), lParam) != FALSE;
}

template <UINT Msg>
bool CNotifyUI::PostToMainWnd(std::unique_ptr<MessagePayloadType<Msg>> payload, LPARAM lParam) {
    return PostOwned<Msg>(GetMainWnd(), std::move(payload), lParam);
}

template <UINT Msg>
bool CNotifyUI::PostToMeetingWnd(std::unique_ptr<MessagePayloadType<Msg>> payload, LPARAM lParam) {
    return PostOwned<Msg>(GetMeetingWnd(), std::move(payload), lParam);
}

template <UINT Msg>
bool CNotifyUI::PostTo(HWND hwnd, std::unique_ptr<MessagePayloadType<Msg>> payload, LPARAM lParam) {
    return PostOwned<Msg>(hwnd, std::move(payload), lParam);
}

template <UINT Msg>
int CNotifyUI::PostCopiesToEnabledWnds(const MessagePayloadType<Msg>& payload, LPARAM lParam) {
    int reached = 0;
    for (HWND hwnd : Targets(Msg)) {
        if (PostOwned<Msg>(hwnd, std::make_unique<MessagePayloadType<Msg>>(payload), lParam))
            ++reached;
    }
    return reached;
}
