#include "ConvertFileConvertCallback.h"

#include "MediaValues.h"
#include "PlatformEvent.h"
#include "kernova_data/KernovaLog.h"

using namespace kernova::media;

ConvertFileConvertCallback& ConvertFileConvertCallback::instance() {
    static ConvertFileConvertCallback converter;
    return converter;
}

void ConvertFileConvertCallback::setCallback(IFileConvertCallback* callback, uint64_t run) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_callback = callback;
    m_callbackRun = run;
}

template <class L, class C>
void ConvertFileConvertCallback::deliver(L toListener, C toCallback, uint64_t run) {
    // Stamped where the SDK reports it, before the hop.
    if (run == 0)
        run = m_run.load();
    if (!handleHereOrPost([this, toListener, toCallback, run] { deliver(toListener, toCallback, run); }))
        return;
    if (m_listener)
        toListener(m_listener);
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_callback)
        return;
    if (m_callbackRun == 0 || m_callbackRun == run)
        toCallback(m_callback);
    else
        KLOG(0, "event of conversion run " << run << " dropped");
}

void ConvertFileConvertCallback::coverStateChange(const IFileConvert::COVER_INFO& info) {
    deliver(
        [=](IFileConvertListener* l) {
            l->coverStateChange({info.first, info.second});
        },
        [=](IFileConvertCallback* c) { c->coverStateChange(info); });
}

void ConvertFileConvertCallback::localFailure(int error) {
    deliver([=](IFileConvertListener* l) { l->localFailure(error); },
            [=](IFileConvertCallback* c) { c->localFailure(error); });
}

void ConvertFileConvertCallback::coverFailure(int code) {
    deliver([=](IFileConvertListener* l) { l->coverFailure(code); },
            [=](IFileConvertCallback* c) { c->coverFailure(code); });
}

void ConvertFileConvertCallback::coverSuccess(const Bridgeon::DocConvertResponse& response) {
    deliver(
        [=](IFileConvertListener* l) {
            l->coverSuccess(
                {response.result1, response.result2, response.result3, fromSdkTexts(response.texts)});
        },
        [=](IFileConvertCallback* c) { c->coverSuccess(response); });
}
