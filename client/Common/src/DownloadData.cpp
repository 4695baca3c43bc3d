#include "Common/DownloadData.h"

#include <memory>

#include "Common/MsgPayloads.h"

bool stDownloadData::OnProgress(const stFileTransProgress& report) const {
    if (!progress || !hwnd)
        return false;
    auto copy = std::make_unique<stFileTransProgress>(report);
    copy->hwnd = hwnd;
    return PostPayloadMessage<MSG_TRANS_PROGRESS>(hwnd, std::move(copy)) != FALSE;
}
