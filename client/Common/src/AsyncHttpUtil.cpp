#include "Common/AsyncHttpUtil.h"

#include <filesystem>

#include "Common/HttpUtil.h"
#include "Common/TaskQueueThread.h"

struct CAsyncHttpUtil::State {
    std::mutex mutex;
    // per address: the requests waiting for it, the latest last (its path is the one downloaded)
    std::map<std::string, std::vector<stAsyncHttpRequest>> pending;
    // requests added for an address while it downloads: reported with that download's result
    std::map<std::string, std::vector<stAsyncHttpRequest>> joined;
    std::string downloading;
    Completion completion;
    bool closing = false;
};

CAsyncHttpUtil::CAsyncHttpUtil() : m_state(std::make_shared<State>()) {}

CAsyncHttpUtil::~CAsyncHttpUtil() {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->closing = true;
        m_state->pending.clear();
    }
    m_queue.reset();  // ends the loop; the worker keeps the state alive if still downloading
}

void CAsyncHttpUtil::AddRequest(const stAsyncHttpRequest& request, Completion completion) {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->completion = std::move(completion);
        if (m_state->downloading == request.url)
            m_state->joined[request.url].push_back(request);
        else
            m_state->pending[request.url].push_back(request);
    }
    std::weak_ptr<State> weak = m_state;
    auto task = [weak](void*) {
        if (auto state = weak.lock())
            Process(state);
    };
    if (!m_queue) {
        m_queue = std::make_shared<CTaskQueueThread>(task, nullptr, false);
        m_queue->Start();
    } else {
        m_queue->AddTask(task, nullptr);
    }
}

void CAsyncHttpUtil::Process(const std::shared_ptr<State>& state) {
    for (;;) {
        std::string url;
        std::vector<stAsyncHttpRequest> covered;
        {
            std::lock_guard lock(state->mutex);
            if (state->closing || state->pending.empty())
                return;
            auto first = state->pending.begin();
            url = first->first;
            covered = std::move(first->second);
            state->pending.erase(first);
            state->downloading = url;
        }
        const std::string downloaded = covered.back().localPath;
        int result = HttpDownloadFile(url, downloaded, nullptr);
        Completion completion;
        {
            std::lock_guard lock(state->mutex);
            state->downloading.clear();
            auto joined = state->joined.find(url);
            if (joined != state->joined.end()) {
                covered.insert(covered.end(), joined->second.begin(), joined->second.end());
                state->joined.erase(joined);
            }
            completion = state->completion;
        }
        if (completion) {
            // one call per request; one whose path differs from the downloaded file gets a copy
            for (const auto& r : covered) {
                int code = result;
                if (r.localPath != downloaded && (result == 0 || result == 206)) {
                    std::error_code ec;
                    std::filesystem::copy_file(downloaded, r.localPath,
                                               std::filesystem::copy_options::overwrite_existing, ec);
                    if (ec)
                        code = HTTP_FILE_OPEN_FAILED;
                }
                completion(code, r.url, r.localPath, r.value);
            }
        }
    }
}
