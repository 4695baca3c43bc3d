// The one media start: presenter right first, then IMedia::startPlay, confirmed by the SDK's
// opened event (the media converter calls onSuccess).
#pragma once

#include <string>

#include "Tasks/TaskPresenterStart.h"
#include "kernova/IMediaManager.h"

class TaskStartPlayMedia : public TaskPresenterStart {
public:
    static TaskStartPlayMedia& instance();

    // Caller's thread; result is not owned and may be null.
    void start(const std::string& file, const ZImage& picture, IMediaManager::OnStartPlayResult* result);
    // The SDK's opened event (platform thread).
    void onSuccess(long duration, const ZSize& size);

protected:
    void startInSdk() override;
    void reportFailure(int code, const std::string& text) override;

private:
    TaskStartPlayMedia() = default;

    std::string m_file;
    ZImage m_picture;
    IMediaManager::OnStartPlayResult* m_result = nullptr;
};
