// History paging: which serial number a page is asked before, what the load-more bar shows after an
// answer, and the wheel gesture at the top of the view.
#pragma once

#include <QList>

namespace confera_chat {

constexpr int kChatHistoryPage = 50;

// Load-more bar states.
enum ChatLoadState { kChatNoMoreData = 0, kChatLoading = 1, kChatCanLoadMore = 2 };

// The smallest shown serial number (system lines and waiting rows have none), or 0 when none.
int chatHistoryBeforeSn(const QList<int>& shownSns);
ChatLoadState chatLoadStateAfter(int batchSize);

// Upward wheel notches at the top of the view: the first after a pause starts a one-second mark;
// within it the notches add up and the fifth asks for a page.
class ChatWheelGesture {
public:
    // nowMs: a monotonic clock; delta: the wheel's angle delta (120 per notch, upward positive).
    bool onWheel(qint64 nowMs, int delta);

private:
    bool m_marked = false;
    qint64 m_markMs = 0;
    int m_steps = 0;
};

}  // namespace confera_chat
