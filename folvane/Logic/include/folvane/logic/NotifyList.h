// The document windows that receive engine reports, in the order they registered. One per
// process; windows add and remove themselves on the UI thread, engines deliver from their workers.
// The lock is held while a report is handed to the receivers, so a receiver removed from the list
// never gets a report afterwards.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "folvane/logic/INotify.h"

namespace Logic {

class CNotifyList {
public:
    static CNotifyList& Instance();

    void AddNotify(INotify* notify);
    void RemoveNotify(INotify* notify);
    bool Contains(INotify* notify);
    // Calls deliver for each receiver under the list's lock: only own when it is set (and only
    // while it is still listed), else every listed receiver.
    void ForEach(INotify* own, const std::function<void(INotify*)>& deliver);

private:
    std::mutex m_lock;
    std::vector<INotify*> m_list;
};

}  // namespace Logic
