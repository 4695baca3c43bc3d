#include "TaskStartPlayMedia.h"

#include <utility>

#include "Plenova/MediaValues.h"
#include "bridgeon/Bridgeon.h"
#include "bridgeon/IMedia.h"

TaskStartPlayMedia& TaskStartPlayMedia::instance() {
    static TaskStartPlayMedia task;
    return task;
}

void TaskStartPlayMedia::start(const std::string& file, const ZImage& picture,
                               IMediaManager::OnStartPlayResult* result) {
    if (!reserve()) {
        if (result)
            reportBusy([result](int code, const std::string& text) { result->onFailure(code, text); });
        return;
    }
    m_file = file;
    m_picture = picture;
    m_result = result;
    queue();
}

void TaskStartPlayMedia::startInSdk() {
    getMediaInterface().startPlay(kernova::media::toZString(m_file), m_picture);
}

void TaskStartPlayMedia::onSuccess(long duration, const ZSize& size) {
    if (!confirm())
        return;
    if (IMediaManager::OnStartPlayResult* result = std::exchange(m_result, nullptr))
        result->onSuccess(duration, size);
    finish();
}

void TaskStartPlayMedia::reportFailure(int code, const std::string& text) {
    if (IMediaManager::OnStartPlayResult* result = std::exchange(m_result, nullptr))
        result->onFailure(code, text);
}
