#include <string>

#include "folvane/logic/FileTransmittingData.h"
#include "folvane/logic/HttpRequestResult.h"
#include "folvane/logic/INotify.h"
#include "folvane/logic/UniversalResult.h"

namespace Logic {
namespace {

enum class Kind { None, Result, Progress, Batch, Text, List };

// The payload of every posted report, by message and event code.
Kind KindOf(UINT msg, WPARAM event) {
    switch (msg) {
    case WM_FOLVANE_UPLOAD:
        return event == 0x1403                        ? Kind::Progress
               : (event == 0x1402 || event == 0x1404) ? Kind::Result
                                                      : Kind::None;
    case WM_FOLVANE_DOWNLOAD:
    case WM_FOLVANE_OPEN:
        return event == 0x1404                        ? Kind::Progress
               : (event == 0x1403 || event == 0x1405) ? Kind::Result
                                                      : Kind::None;
    case WM_FOLVANE_DELETE: return event == 0x1404 || event == 0x1406 ? Kind::Batch : Kind::None;
    case WM_FOLVANE_MOVE: return event == 0x1405 || event == 0x1407 ? Kind::Batch : Kind::None;
    case WM_FOLVANE_FORWARD: return event == 0x1408 ? Kind::Batch : Kind::None;
    case WM_FOLVANE_SHARE: return event == 0x140a ? Kind::Batch : Kind::None;
    case WM_FOLVANE_LIST:
        return event == 0x1408 ? Kind::List : (event == 0x1407 || event == 0x1409) ? Kind::Text : Kind::None;
    default: return Kind::None;
    }
}

}  // namespace

void FreeReportPayload(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!lParam)
        return;
    void* p = reinterpret_cast<void*>(lParam);
    switch (KindOf(msg, wParam)) {
    case Kind::Result: delete static_cast<CHttpRequestResult*>(p); break;
    case Kind::Progress: delete static_cast<CFileTransmittingData*>(p); break;
    case Kind::Batch: delete static_cast<CUniversalResult*>(p); break;
    case Kind::Text: delete static_cast<std::string*>(p); break;
    case Kind::List: delete static_cast<FileList*>(p); break;
    case Kind::None: break;
    }
}

}  // namespace Logic
