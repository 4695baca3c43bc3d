/*
 * Decides paging from plain numbers; only ChatWheelGesture keeps state between calls.
 */
#include "confera_chat_logic/ChatHistoryRules.h"

#include <algorithm>

namespace confera_chat {

int chatHistoryBeforeSn(const QList<int>& shownSns) {
    if (shownSns.isEmpty())
        return 0;
    return *std::min_element(shownSns.begin(), shownSns.end());
}

ChatLoadState chatLoadStateAfter(int batchSize) {
    return batchSize < kChatHistoryPage ? kChatNoMoreData : kChatCanLoadMore;
}

bool ChatWheelGesture::onWheel(qint64 nowMs, int delta) {
    const qint64 elapsed = nowMs - m_markMs;
    if (!m_marked || elapsed <= 0 || elapsed > 1000) {
        m_steps = 0;
        m_marked = true;
        m_markMs = nowMs;
        return false;
    }
    // One notch is (120 / 8) / 15 = 1 step; smaller deltas round to 0 and downward notches
    // subtract.
    m_steps += (delta / 8) / 15;
    return m_steps >= 5;
}

}  // namespace confera_chat
