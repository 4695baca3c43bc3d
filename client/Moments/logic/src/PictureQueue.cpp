/*
 * Empties the queue into a batch, latest entry first; a repeated entry keeps just its latest
 * place.
 */
#include "MomentsLogic/MomentsPaging.h"

#include <algorithm>

std::vector<std::string> CPictureQueue::TakeBatch() {
    std::vector<std::string> batch;
    for (auto it = m_queue.rbegin(); it != m_queue.rend(); ++it)
        if (std::find(batch.begin(), batch.end(), *it) == batch.end())
            batch.push_back(*it);
    m_queue.clear();
    return batch;
}
