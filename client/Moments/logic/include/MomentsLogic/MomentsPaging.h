// The paging of the moments window's two lists (the feed and the moment messages): one refresh
// in flight at a time (until its answer or the guard timer), one request per older page, the end
// of the list, and what an answer does to the shown items, planned over their ids.
#pragma once

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Records/MomentRecords.h"
#include "Records/MomentsMessage.h"

constexpr unsigned kListGuardMs = 180000;

class CListPaging {
public:
    // True when a refresh may be asked now; it is then in flight.
    bool BeginRefresh();
    // The refresh's answer came or its guard timer fired.
    void EndRefresh() { m_querying = false; }
    bool Querying() const { return m_querying; }
    // True when the page older than lastId may be asked now (once per anchor, never after the end).
    bool BeginOlder(const std::string& lastId);
    // True once, for the first answer that carries items (the loading row then goes).
    bool TakeFirstResult(bool empty);
    void SetEnd() { m_end = true; }
    bool End() const { return m_end; }
    // The list was emptied: the end row went with it.
    void Cleared() { m_end = false; }

private:
    bool m_querying = false;
    bool m_end = false;
    bool m_firstResult = false;
    std::string m_olderAnchor;
};

enum class ListStep {
    Append,        // a new item at the end for the record
    InsertTop,     // a new item at the top for the record
    Counters,      // the shown item's counters change
    Remove,        // the shown item goes
    Withdrawn,     // the shown comment reads "评论已被删除"
    AppendNoMore,  // a no-more row at the end
};

struct stListStep {
    ListStep step;
    size_t record = 0;  // index into the answer's list
    std::string id;
};

struct stListPlan {
    bool clear = false;  // every item goes first
    std::vector<stListStep> steps;
    bool loadingToNoMore = false;  // a loading row reads the no-more text
};

// kind: a MomentPageKind. shown: the ids of the shown
// items, top first. The paging's first-result and end flags are updated.
stListPlan PlanMoments(CListPaging& paging, int kind, const std::vector<stMoment>& list,
                       const std::vector<std::string>& shown);
// refresh: newer messages (else a page). Ids are the decimal message ids.
stListPlan PlanMessages(CListPaging& paging, bool refresh,
                        const std::vector<std::shared_ptr<CMomentsMessage>>& list,
                        const std::vector<std::string>& shown);

// The picture addresses queued while items are built; each is handed over once per batch
// however many controls wait for it.
class CPictureQueue {
public:
    void Queue(const std::string& url) { m_queue.push_back(url); }
    // The queued addresses, last queued first, each once; the queue is emptied.
    std::vector<std::string> TakeBatch();

private:
    std::vector<std::string> m_queue;
};

// The controls of one list that wait for a picture, by address.
template <class Control>
class CWaitingPictures {
public:
    void Wait(const std::string& url, Control* control) { m_waiting[url].push_back(control); }
    const std::vector<Control*>& Waiting(const std::string& url) {
        static const std::vector<Control*> none;
        auto it = m_waiting.find(url);
        return it == m_waiting.end() ? none : it->second;
    }
    // The picture arrived: nobody waits for it any more.
    void Done(const std::string& url) { m_waiting.erase(url); }
    // The control goes: it waits for nothing.
    void Forget(Control* control) {
        for (auto it = m_waiting.begin(); it != m_waiting.end();) {
            auto& list = it->second;
            list.erase(std::remove(list.begin(), list.end(), control), list.end());
            it = list.empty() ? m_waiting.erase(it) : std::next(it);
        }
    }
    void Clear() { m_waiting.clear(); }
    size_t Count() const {
        size_t n = 0;
        for (const auto& [url, list] : m_waiting)
            n += list.size();
        return n;
    }

private:
    std::map<std::string, std::vector<Control*>> m_waiting;
};
