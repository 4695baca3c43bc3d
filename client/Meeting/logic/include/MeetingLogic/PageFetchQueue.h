// The document panel's wanted page pictures, fetched one at a time: priority pages go to the front,
// each page is queued once. Every request carries the run it was made in: an answer from before a
// Stop or an earlier Start is dropped. Used on the fetcher's worker thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace meeting_wnd {

class CPageFetchQueue {
public:
    struct stRequest {
        int page = 0;
        uint64_t run = 0;
    };
    // A new run: the queue empty, nothing outstanding.
    void Start();
    void Stop();
    bool Running() const { return m_running; }
    uint64_t Run() const { return m_run; }

    void Enqueue(int page, bool priority);
    // The request to make now (the page stays queued until answered); none while stopped, while one
    // is outstanding, when the queue is empty or canRequest is false.
    std::optional<stRequest> Next(bool canRequest = true);
    // An answer: false (dropped) when it is not the outstanding request of this run; otherwise the
    // page leaves the queue and the next may go.
    bool Answered(const stRequest& request);
    bool Busy() const { return m_busy; }
    const std::deque<int>& Pages() const { return m_pages; }

private:
    std::deque<int> m_pages;
    uint64_t m_run = 0;
    bool m_running = false;
    bool m_busy = false;
    int m_outstanding = -1;
};

}  // namespace meeting_wnd
