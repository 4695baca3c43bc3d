/*
 * Sorts windows into the classes 1, 0 and -1 for a program share, and picks and titles the windows
 * offered in a chooser. A window belongs to the share through its process, its presence in the
 * window set or its chain of owners; translucency and the filter's mode then settle the class. The
 * facts about windows come through the ShareWindowQueries interface, so the same rules run on
 * direct queries, on a list taken earlier or on a made-up desktop.
 */
#include "confera_share_logic/ShareWindowRules.h"

#include <algorithm>

namespace confera {

namespace {

class DesktopShareWindowQueries final : public ShareWindowQueries {
public:
    uint32_t processId(uint32_t window) const override { return TopWindowProcessId(window); }
    uint32_t owner(uint32_t window) const override { return TopWindowOwner(window); }
    bool translucent(uint32_t window) const override { return IsTopWindowTranslucent(window); }
};

constexpr int kShareChooserTitleMax = 259;

}  // namespace

// The object is built on the first call and lives until the program ends, so the reference may be
// kept.
const ShareWindowQueries& desktopShareWindowQueries() {
    static const DesktopShareWindowQueries queries;
    return queries;
}

// Sorts its own copy by window number, which the binary search in find depends on.
ListedShareWindowQueries::ListedShareWindowQueries(const std::vector<TopWindowInfo>& listed)
    : m_listed(listed) {
    std::sort(m_listed.begin(), m_listed.end(),
              [](const TopWindowInfo& a, const TopWindowInfo& b) { return a.window < b.window; });
}

// The result points into m_listed, so it must not outlive this object. Null means the window is
// not in the list.
const TopWindowInfo* ListedShareWindowQueries::find(uint32_t window) const {
    auto it = std::lower_bound(m_listed.begin(), m_listed.end(), window,
                               [](const TopWindowInfo& info, uint32_t w) { return info.window < w; });
    return it != m_listed.end() && it->window == window ? &*it : nullptr;
}

uint32_t ListedShareWindowQueries::processId(uint32_t window) const {
    const TopWindowInfo* info = find(window);
    // A listed window is answered as it was when the list was taken; others, such as an owner
    // absent from the list, are asked for directly.
    return info ? info->pid : TopWindowProcessId(window);
}

uint32_t ListedShareWindowQueries::owner(uint32_t window) const {
    const TopWindowInfo* info = find(window);
    return info ? info->owner : TopWindowOwner(window);
}

bool ListedShareWindowQueries::translucent(uint32_t window) const { return IsTopWindowTranslucent(window); }

void enumVisibleTopWindows(std::vector<uint32_t>& out) {
    const std::vector<uint32_t> windows = ListTopWindows();
    out.insert(out.end(), windows.begin(), windows.end());
}

bool isWindowOfProcesses(uint32_t window, const std::set<uint32_t>& processIds,
                         const ShareWindowQueries& queries) {
    const uint32_t pid = queries.processId(window);
    // Process 0 means unknown and does not match, even if the set holds 0.
    return pid != 0 && processIds.count(pid) != 0;
}

bool hasAncestorIn(uint32_t window, const std::set<uint32_t>& windows, const ShareWindowQueries& queries) {
    // The window itself counts as seen, so owners in a circle end the walk: 7 owned by 8 owned by
    // 7 stops when 7 returns.
    std::set<uint32_t> seen{window};
    for (uint32_t up = queries.owner(window); up != 0 && seen.insert(up).second; up = queries.owner(up)) {
        if (windows.count(up))
            return true;
    }
    return false;
}

// Mode 2 gives a belonging window 1 even if translucent; mode 0 gives 0 to every translucent
// window, belonging or not.
int shareWindowClass(bool belongs, bool translucent, int mode) {
    if (belongs)
        return translucent && mode != 2 ? 0 : 1;
    return translucent && mode == 0 ? 0 : -1;
}

int classifyShareWindow(const ShareWndFilter& filter, uint32_t window, const ShareWindowQueries& queries) {
    bool belongs = false;
    if (!filter.processIds.empty())
        belongs = isWindowOfProcesses(window, filter.processIds, queries);
    // The owner walk may cost a query for each step, so it runs only when the process and the set
    // itself have not decided.
    if (!belongs && !filter.windows.empty())
        belongs = filter.windows.count(window) != 0 || hasAncestorIn(window, filter.windows, queries);
    // Translucency changes the answer only in these cases; elsewhere it is not asked.
    const bool asked = belongs ? filter.mode != 2 : filter.mode == 0;
    // The && skips the query. The false passed instead is harmless: in mode 1 a foreign window
    // gets -1 either way.
    return shareWindowClass(belongs, asked && queries.translucent(window), filter.mode);
}

void classifyShareWindows(const std::vector<uint32_t>& windows, const ShareWndFilter& filter,
                          std::vector<std::pair<uint32_t, int>>& out, const ShareWindowQueries& queries) {
    out.reserve(out.size() + windows.size());
    for (uint32_t window : windows)
        out.emplace_back(window, classifyShareWindow(filter, window, queries));
}

bool isChoosableShareWindow(const TopWindowInfo& window) {
    switch (window.type) {
    case TopWindowType::Utility:
    case TopWindowType::Toolbar:
    case TopWindowType::Menu:
    case TopWindowType::Dock:
    case TopWindowType::Splash:
    case TopWindowType::Desktop: return false;
    default: break;
    }
    return !window.skipTaskbar && window.owner == 0 && !window.title.empty();
}

QString shareChooserTitle(const std::string& title) {
    QString text = QString::fromStdString(title);
    if (text.size() > kShareChooserTitleMax) {
        int keep = kShareChooserTitleMax;
        // Sizes count UTF-16 units. If the last unit kept is the first half of a pair, it goes
        // too, leaving 258 units and no broken character.
        if (text.at(keep - 1).isHighSurrogate())
            --keep;
        text.truncate(keep);
    }
    return text;
}

}  // namespace confera
