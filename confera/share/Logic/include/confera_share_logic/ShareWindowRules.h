// Which top-level windows belong to a program share, and which ones the program chooser offers.
// Window ids are X window ids. The desktop's answers come through ShareWindowQueries, so the rules
// run without a display in tests. GUI thread (the display queries use the calling thread's
// connection, so any one thread may).
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include <QString>

#include "win/TopWindows.h"

namespace confera {

struct ShareWndFilter {
    int mode = 2;  // 2 shares translucent windows like any other; 0 and 1 leave them alone
    std::set<uint32_t> processIds;
    std::set<uint32_t> windows;  // a window in the set, or owned by one in it, belongs
};

// What the rules read of a window; a window that is gone answers 0 and false.
class ShareWindowQueries {
public:
    virtual ~ShareWindowQueries() = default;
    virtual uint32_t processId(uint32_t window) const = 0;
    virtual uint32_t owner(uint32_t window) const = 0;
    virtual bool translucent(uint32_t window) const = 0;
};

// The X display, one request at a time.
const ShareWindowQueries& desktopShareWindowQueries();

// The desktop's answers taken from a window list read at once (ListTopWindowInfos), asking the
// display only for windows not in it and for translucency.
class ListedShareWindowQueries final : public ShareWindowQueries {
public:
    explicit ListedShareWindowQueries(const std::vector<TopWindowInfo>& listed);
    uint32_t processId(uint32_t window) const override;
    uint32_t owner(uint32_t window) const override;
    bool translucent(uint32_t window) const override;

private:
    const TopWindowInfo* find(uint32_t window) const;

    std::vector<TopWindowInfo> m_listed;  // by window id
};

// Appends the visible top-level windows, the top of the z-order first; out is not cleared.
void enumVisibleTopWindows(std::vector<uint32_t>& out);
bool isWindowOfProcesses(uint32_t window, const std::set<uint32_t>& processIds,
                         const ShareWindowQueries& queries = desktopShareWindowQueries());
// Walks the owners upwards from the window's owner (not the window itself); true at the first one
// in the set. A chain that comes back on itself ends there.
bool hasAncestorIn(uint32_t window, const std::set<uint32_t>& windows,
                   const ShareWindowQueries& queries = desktopShareWindowQueries());

// 1 share the window, 0 leave it alone, -1 it is not part of the share.
int shareWindowClass(bool belongs, bool translucent, int mode);
int classifyShareWindow(const ShareWndFilter& filter, uint32_t window,
                        const ShareWindowQueries& queries = desktopShareWindowQueries());
// Appends (window, class) for each window, in the list's order.
void classifyShareWindows(const std::vector<uint32_t>& windows, const ShareWndFilter& filter,
                          std::vector<std::pair<uint32_t, int>>& out,
                          const ShareWindowQueries& queries = desktopShareWindowQueries());

// A listed (so visible) window the chooser offers: no tool-like window (utility, toolbar, menu,
// dock, splash, desktop, or kept off the task bar), no owner, a title.
bool isChoosableShareWindow(const TopWindowInfo& window);
// The title as a row shows it: at most 259 UTF-16 units, never half a character.
QString shareChooserTitle(const std::string& title);

}  // namespace confera
