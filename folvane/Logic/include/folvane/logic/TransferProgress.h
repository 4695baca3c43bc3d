// The progress object of one upload or download: stops the transfer when cancelled() says so and
// posts thinned progress reports of the record through post. Used on the transferring worker.
#pragma once

#include <functional>

#include "folvane/logic/FileTransmittingData.h"
#include "folvane/logic/HttpClient.h"
#include "folvane/logic/ProgressThrottle.h"

namespace Logic {

class CTransferProgress : public CHttpClient::IProcess {
public:
    using Cancelled = std::function<bool()>;
    using Post = std::function<void(const CFileTransmittingData&)>;

    // upload: the sent counts are the progress, else the received ones.
    CTransferProgress(const CFileDetail& record, bool upload, Cancelled cancelled, Post post);
    bool Progress(int64_t downloadTotal, int64_t downloaded, int64_t uploadTotal, int64_t uploaded) override;

private:
    const bool m_upload;
    Cancelled m_cancelled;
    Post m_post;
    CFileTransmittingData m_data;
    CProgressThrottle m_throttle;
};

}  // namespace Logic
