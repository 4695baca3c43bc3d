/*
 * Keeps a list of registered windows plus a main and a meeting window, and posts messages to one
 * of them or to a whole group. A group post first builds a snapshot of handles under the mutex and
 * then posts from it unlocked, so windows may be added or removed meanwhile. Messages on the
 * always-broadcast list reach disabled windows too; others skip them. Tasks travel as message
 * payloads and run where RunTaskMessage is called.
 */
#include "Common/NotifyUI.h"

#include <algorithm>

#include "win/Thread.h"

// The thread that constructs the object is the one IsUIThread later compares with, so construction
// belongs on the UI thread.
CNotifyUI::CNotifyUI()
    : m_alwaysBroadcast{MSG_UPDATEAVATAR, MSG_MEMBER_SUMMARY}, m_uiThread(GetCurrentThreadId()) {}

void CNotifyUI::SetMainWnd(HWND hwnd) {
    std::lock_guard lock(m_mutex);
    m_mainWnd = hwnd;
}

HWND CNotifyUI::GetMainWnd() {
    std::lock_guard lock(m_mutex);
    return m_mainWnd;
}

void CNotifyUI::SetMeetingWnd(HWND hwnd) {
    std::lock_guard lock(m_mutex);
    m_meetingWnd = hwnd;
}

HWND CNotifyUI::GetMeetingWnd() {
    std::lock_guard lock(m_mutex);
    return m_meetingWnd;
}

bool CNotifyUI::IsAlwaysBroadcast(UINT msg) {
    std::lock_guard lock(m_mutex);
    return std::find(m_alwaysBroadcast.begin(), m_alwaysBroadcast.end(), msg) != m_alwaysBroadcast.end();
}

// The main window is left out of the loop and appended at the end, so it is posted to once and
// after the others: a list of A, main, B gives A, B, main. It is included even if it was never
// registered through AddWnd.
std::vector<HWND> CNotifyUI::BroadcastTargets() {
    std::vector<HWND> targets;
    HWND main = nullptr;
    {
        std::lock_guard lock(m_mutex);
        targets.reserve(m_wnds.size() + 1);
        for (HWND h : m_wnds) {
            if (h != m_mainWnd)
                targets.push_back(h);
        }
        main = m_mainWnd;
    }
    targets.erase(std::remove_if(targets.begin(), targets.end(), [](HWND h) { return !IsWindow(h); }),
                  targets.end());
    if (main)
        targets.push_back(main);
    return targets;
}

std::vector<HWND> CNotifyUI::Targets(UINT msg) {
    if (IsAlwaysBroadcast(msg)) {
        auto targets = BroadcastTargets();
        targets.erase(std::remove_if(targets.begin(), targets.end(), [](HWND h) { return !IsWindow(h); }),
                      targets.end());
        return targets;
    }
    std::vector<HWND> targets;
    {
        std::lock_guard lock(m_mutex);
        targets = m_wnds;
    }
    // Disabled windows are dropped here, the main window among them if it is registered; this is
    // what separates the result from a broadcast.
    targets.erase(std::remove_if(targets.begin(), targets.end(),
                                 [](HWND h) { return !IsWindow(h) || !IsWindowEnabled(h); }),
                  targets.end());
    return targets;
}

void CNotifyUI::PostToEnabledWnds(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (IsAlwaysBroadcast(msg)) {
        Broadcast(msg, wParam, lParam);
        return;
    }
    for (HWND hwnd : Targets(msg))
        PostMessage(hwnd, msg, wParam, lParam);
}

bool CNotifyUI::Broadcast(UINT msg, WPARAM wParam, LPARAM lParam) {
    bool all = true;
    // PostMessage stands to the left of && so that it runs for every target even after an earlier
    // post has failed; swapped, the first failure would end the delivery.
    for (HWND hwnd : BroadcastTargets())
        all = PostMessage(hwnd, msg, wParam, lParam) && all;
    return all;
}

bool CNotifyUI::AddWnd(HWND hwnd) {
    std::lock_guard lock(m_mutex);
    if (std::find(m_wnds.begin(), m_wnds.end(), hwnd) != m_wnds.end())
        return false;
    m_wnds.push_back(hwnd);
    return true;
}

bool CNotifyUI::RemoveWnd(HWND hwnd) {
    std::lock_guard lock(m_mutex);
    auto it = std::find(m_wnds.begin(), m_wnds.end(), hwnd);
    if (it == m_wnds.end())
        return false;
    m_wnds.erase(it);
    return true;
}

bool CNotifyUI::PostToMainWnd(UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND main = GetMainWnd();
    if (!main || !IsWindow(main))
        return false;
    return PostMessage(main, msg, wParam, lParam) != FALSE;
}

bool CNotifyUI::PostToMeetingWnd(UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND meeting = GetMeetingWnd();
    if (!meeting || !IsWindow(meeting))
        return false;
    return PostMessage(meeting, msg, wParam, lParam) != FALSE;
}

bool CNotifyUI::PostTo(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A null handle means the whole group, and the result is then true whatever became of the
    // single posts.
    if (!hwnd) {
        PostToEnabledWnds(msg, wParam, lParam);
        return true;
    }
    return PostMessage(hwnd, msg, wParam, lParam) != FALSE;
}

bool CNotifyUI::IsUIThread() { return GetCurrentThreadId() == m_uiThread; }

// The task is copied to the heap because it must outlive this call. RunTaskMessage takes the
// payload back into a unique_ptr, which frees it after the run.
bool CNotifyUI::PostTask(const Task& task, HWND hwnd) {
    return hwnd && PostPayloadMessage<MSG_TASK>(hwnd, std::make_unique<Task>(task));
}

void CNotifyUI::RunTaskMessage(WPARAM wParam) {
    std::unique_ptr<Task> task = TakeMessagePayload<MSG_TASK>(wParam);
    if (task && *task)
        (*task)();
}
