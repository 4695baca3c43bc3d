// The moments windows of the program, one per key (a publisher's bare JID; "" the whole feed):
// opening a key again shows and raises its window, a closed one is made anew. The whole feed's
// window is also opened to publish files for a receiver or to share a page. The details windows,
// one per moment. Kept by the program's window factory. UI thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Records/MomentRecords.h"
#include "win/WinDef.h"

struct ClientServices;
class CFileDetail;
class CMomentsDetailsWnd;
class CMomentsWnd;

class CMomentsWindows {
public:
    // services: not owned, outlive the windows.
    explicit CMomentsWindows(const ClientServices* services) : m_services(services) {}

    HWND Show(const std::string& key);
    HWND ShowAt(const std::vector<std::shared_ptr<CFileDetail>>& files, const std::string& receiver);
    HWND ShowForShare(const stMomentRichText& share);
    // Every open window refreshes its feed (MSG_MOMENTS_REFRESH).
    void RefreshAll();
    // The open window of the key, or null.
    HWND Find(const std::string& key) const;
    CMomentsWnd* Window(const std::string& key) const;

    // The details window of a moment, one per moment: made, or the open one raised; either goes to
    // the page (0 comments, 1 forward).
    HWND ShowDetails(const std::string& momentId, int page);
    // The open details window of the moment asks the service for it again.
    void RefreshDetails(const std::string& momentId);
    CMomentsDetailsWnd* Details(const std::string& momentId) const;

private:
    const ClientServices* m_services;
    std::map<std::string, HWND> m_windows;  // stale handles stay until the key opens again
    std::map<HWND, CMomentsWnd*> m_objects;
    std::map<std::string, HWND> m_details;
    std::map<HWND, CMomentsDetailsWnd*> m_detailObjects;
};
