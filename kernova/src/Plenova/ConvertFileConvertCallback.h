// Receives the SDK's document-conversion events on the SDK thread and hands each, on the platform
// thread, to the conversion listener (core values) and to one raw callback (SDK values) that
// another part of the core may plug in. Each event carries the number of the conversion run that
// was current when the SDK reported it; a raw callback plugged in for one run hears only that run.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "bridgeon/IFileConvert.h"
#include "bridgeon/IFileConvertCallback.h"
#include "kernova/IFileConvertListener.h"

class ConvertFileConvertCallback : public IFileConvertCallback {
public:
    static ConvertFileConvertCallback& instance();

    // Platform thread (or before it runs).
    void setListener(IFileConvertListener* listener) { m_listener = listener; }
    // Any thread, also from inside the raw callback's own event; not owned, null allowed. run 0:
    // every event; otherwise only the events of that run.
    void setCallback(IFileConvertCallback* callback, uint64_t run = 0);
    // A new run starts: call before the SDK starts a conversion and after it cancelled one.
    // Returns its number.
    uint64_t beginRun() { return ++m_run; }

    void coverStateChange(const IFileConvert::COVER_INFO& info) override;
    void localFailure(int error) override;
    void coverFailure(int code) override;
    void coverSuccess(const Bridgeon::DocConvertResponse& response) override;

private:
    ConvertFileConvertCallback() = default;
    template <class L, class C>
    void deliver(L toListener, C toCallback, uint64_t run = 0);

    IFileConvertListener* m_listener = nullptr;
    std::recursive_mutex m_mutex;  // the raw callback
    IFileConvertCallback* m_callback = nullptr;
    uint64_t m_callbackRun = 0;
    std::atomic<uint64_t> m_run{1};
};
