/*
 * Keeps track of the open moments windows, one per key, and of the details windows, one per
 * moment. For each kind, one map leads from the key to the window handle and another from the
 * handle to the object. The windows delete themselves when they close, so a stored handle is
 * checked with IsWindow before use. Work for a window is posted to it as a message after it has
 * been shown or created.
 */
#include "Moments/MomentsWindows.h"

#include "Common/MsgPayloads.h"
#include "Moments/MomentsDetailsWnd.h"
#include "Moments/MomentsWnd.h"
#include "Services/MomentsService.h"
#include "Services/ClientServices.h"
#include "WindowParts/WindowHelpers.h"
#include "dui/UIlib.h"

HWND CMomentsWindows::Find(const std::string& key) const {
    auto it = m_windows.find(key);
    return it != m_windows.end() && IsWindow(it->second) ? it->second : nullptr;
}

// The object is reached through a live handle only, because a closed window has already deleted
// its object.
CMomentsWnd* CMomentsWindows::Window(const std::string& key) const {
    HWND hwnd = Find(key);
    auto it = hwnd ? m_objects.find(hwnd) : m_objects.end();
    return it == m_objects.end() ? nullptr : it->second;
}

HWND CMomentsWindows::Show(const std::string& key) {
    if (HWND open = Find(key)) {
        ::ShowWindow(open, SW_SHOWNORMAL);
        BringWindowToFront(open);
        return open;
    }
    if (!m_services)
        return nullptr;
    // Entries of closed windows are swept out before a new one is added. Their object pointers are
    // dangling, and the system may give an old handle value to a new window.
    for (auto it = m_objects.begin(); it != m_objects.end();)
        it = IsWindow(it->first) ? std::next(it) : m_objects.erase(it);
    auto* wnd = new CMomentsWnd(key, *m_services);
    HWND hwnd = wnd->Create();
    // A failed creation stores a null handle, which Find treats as closed, so the next call tries
    // again.
    m_windows[key] = hwnd;
    if (hwnd)
        m_objects[hwnd] = wnd;
    return hwnd;
}

HWND CMomentsWindows::ShowAt(const std::vector<std::shared_ptr<CFileDetail>>& files,
                             const std::string& receiver) {
    HWND hwnd = Show(std::string());
    if (!hwnd)
        return nullptr;
    auto request = std::make_unique<stMomentsPublishRequest>();
    request->files = files;
    request->receiver = receiver;
    // The request goes with the message, and the window takes it over when it handles it, after
    // this method has returned.
    PostPayloadMessage<MSG_MOMENTS_PUBLISH_FILES>(hwnd, std::move(request));
    // The window brings itself to the front on this tick and stops the timer, so it fires once per
    // request.
    SetTimer(hwnd, CMomentsWnd::kForegroundTimer, 100);
    return hwnd;
}

HWND CMomentsWindows::ShowForShare(const stMomentRichText& share) {
    HWND hwnd = Show(std::string());
    if (!hwnd)
        return nullptr;
    auto request = std::make_unique<stMomentsPublishRequest>();
    // The share is copied because the message is handled after the caller's reference may have
    // gone.
    request->share = std::make_shared<stMomentRichText>(share);
    PostPayloadMessage<MSG_SHARE_TO_MOMENTS>(hwnd, std::move(request));
    SetTimer(hwnd, CMomentsWnd::kForegroundTimer, 100);
    return hwnd;
}

void CMomentsWindows::RefreshAll() {
    for (const auto& [key, hwnd] : m_windows)
        if (IsWindow(hwnd))
            PostMessage(hwnd, MSG_MOMENTS_REFRESH, 0, 0);
}

HWND CMomentsWindows::ShowDetails(const std::string& momentId, int page) {
    auto it = m_details.find(momentId);
    HWND hwnd = it != m_details.end() && IsWindow(it->second) ? it->second : nullptr;
    if (hwnd) {
        BringWindowToFront(hwnd);
    } else {
        if (!m_services)
            return nullptr;
        for (auto o = m_detailObjects.begin(); o != m_detailObjects.end();)
            o = IsWindow(o->first) ? std::next(o) : m_detailObjects.erase(o);
        auto* wnd = new CMomentsDetailsWnd(momentId, *m_services);
        hwnd = wnd->Create();
        if (!hwnd)
            return nullptr;
        // Recorded only after a successful creation, so these maps hold no null handles.
        m_details[momentId] = hwnd;
        m_detailObjects[hwnd] = wnd;
    }
    // Posted to a new window and to one already open alike, so both switch to the requested page.
    PostMessage(hwnd, MSG_MOMENT_DETAIL_SELECT_PAGE, static_cast<WPARAM>(page), 0);
    return hwnd;
}

void CMomentsWindows::RefreshDetails(const std::string& momentId) {
    auto it = m_details.find(momentId);
    // Nothing is asked for a moment whose details window is closed.
    if (it != m_details.end() && IsWindow(it->second) && m_services && m_services->moments)
        m_services->moments->QueryMomentDetail(momentId, it->second, true);
}

CMomentsDetailsWnd* CMomentsWindows::Details(const std::string& momentId) const {
    auto it = m_details.find(momentId);
    if (it == m_details.end() || !IsWindow(it->second))
        return nullptr;
    auto o = m_detailObjects.find(it->second);
    return o == m_detailObjects.end() ? nullptr : o->second;
}
