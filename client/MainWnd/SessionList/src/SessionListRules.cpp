#include "SessionList/SessionListRules.h"

#include <set>

#include "Common/ClientText.h"

unsigned ShownUnreadCount(int count) {
    const unsigned tag = count < 0 ? 0u : static_cast<unsigned>(count);
    return tag >= 99u ? 99u : tag;
}

std::string WithoutLineFeeds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\n')
            out += c;
    return out;
}

std::string DraftPreviewMarkup(const std::string& draft, int contentType) {
    std::string text = kDraftMarker;
    if (contentType == 4)
        text += kSmsMarker;
    return text + EscapeMarkup(WithoutLineFeeds(draft));
}

stSessionOrder SplitSessionOrder(const SessionList& records) {
    stSessionOrder order;
    std::set<std::string> pinnedSeen, unpinnedSeen;
    for (const auto& r : records) {
        if (!r)
            continue;
        const std::string& id = r->conversation.bare();
        if (r->weight >= 1) {
            if (pinnedSeen.insert(id).second)
                order.pinned.push_back(id);
        } else if (unpinnedSeen.insert(id).second) {
            order.unpinned.push_back(id);
        }
    }
    return order;
}

int UnpinTargetIndex(const std::vector<int64_t>& times, int firstUnpinned, int64_t ownTime) {
    const int count = static_cast<int>(times.size());
    for (int i = firstUnpinned; i < count; ++i)
        if (times[i] > 0 && times[i] < ownTime)
            return i - 1;
    return count - 1;
}
