// A download queue for one owner (a chat panel): requests are downloaded one after the other on a
// queue thread of its own and reported through the completion function, on that thread.
//
// Every request added gets exactly one completion call: a request replaced by a later one for the
// same address, or added while that address is being downloaded, is reported with the result of
// the download that covers it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CTaskQueueThread;

struct stAsyncHttpRequest {
    std::string url;
    std::string localPath;
    int value = 0;  // the owner's own
};

class CAsyncHttpUtil : public std::enable_shared_from_this<CAsyncHttpUtil> {
public:
    // result (HttpDownloadFile's code), address, local path, value. Runs on the queue thread.
    using Completion = std::function<void(int, const std::string&, const std::string&, int)>;

    CAsyncHttpUtil();
    // Waits for a download under way at most 1000 ms; pending requests are dropped unreported.
    ~CAsyncHttpUtil();
    CAsyncHttpUtil(const CAsyncHttpUtil&) = delete;
    CAsyncHttpUtil& operator=(const CAsyncHttpUtil&) = delete;

    // Queues a download; completion replaces the earlier completion function.
    void AddRequest(const stAsyncHttpRequest& request, Completion completion);

private:
    struct State;
    static void Process(const std::shared_ptr<State>& state);

    std::shared_ptr<State> m_state;
    std::shared_ptr<CTaskQueueThread> m_queue;
};
