// Receives the SDK's document-conversion events on the SDK thread and hands each, on the platform
// thread, to the conversion listener (core values) and to one raw callback (SDK values) that
// another part of the core may plug in.
#pragma once

#include <mutex>

#include "bridgeon/IFileConvert.h"
#include "bridgeon/IFileConvertCallback.h"
#include "kernova/IFileConvertListener.h"

class ConvertFileConvertCallback : public IFileConvertCallback {
public:
    static ConvertFileConvertCallback& instance();

    // Platform thread (or before it runs).
    void setListener(IFileConvertListener* listener) { m_listener = listener; }
    // Any thread, also from inside the raw callback's own event; not owned, null allowed.
    void setCallback(IFileConvertCallback* callback);

    void coverStateChange(const IFileConvert::COVER_INFO& info) override;
    void localFailure(int error) override;
    void coverFailure(int code) override;
    void coverSuccess(const Bridgeon::DocConvertResponse& response) override;

private:
    ConvertFileConvertCallback() = default;
    template <class L, class C>
    void deliver(L toListener, C toCallback);

    IFileConvertListener* m_listener = nullptr;
    std::recursive_mutex m_mutex;  // the raw callback
    IFileConvertCallback* m_callback = nullptr;
};
