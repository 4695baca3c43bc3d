#include "ConvertFileConvertCallback.h"

#include "MediaValues.h"
#include "PlatformEvent.h"

using namespace kernova::media;

ConvertFileConvertCallback& ConvertFileConvertCallback::instance() {
    static ConvertFileConvertCallback converter;
    return converter;
}

void ConvertFileConvertCallback::setCallback(IFileConvertCallback* callback) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_callback = callback;
}

template <class L, class C>
void ConvertFileConvertCallback::deliver(L toListener, C toCallback) {
    if (!handleHereOrPost([this, toListener, toCallback] { deliver(toListener, toCallback); }))
        return;
    if (m_listener)
        toListener(m_listener);
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_callback)
        toCallback(m_callback);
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
