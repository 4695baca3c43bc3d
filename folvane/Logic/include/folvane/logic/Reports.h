// The engines' report table: for each message and event code that carries a payload, its type.
// A receiver takes a posted payload with TakeReport<Msg, Event>; one of another type is reported
// and freed there, and a payload nobody takes is freed with its OwnedMessagePayload.
#pragma once

#include <memory>
#include <string>

#include "folvane/FileDetail.h"
#include "folvane/logic/DeleteFileEngine.h"
#include "folvane/logic/DownloadFileEngine.h"
#include "folvane/logic/FileTransmittingData.h"
#include "folvane/logic/HttpRequestResult.h"
#include "folvane/logic/INotify.h"
#include "folvane/logic/ListFileEngine.h"
#include "folvane/logic/MoveFileEngine.h"
#include "folvane/logic/OpenFileEngine.h"
#include "folvane/logic/ShareFileEngine.h"
#include "folvane/logic/TransmitFileEngine.h"
#include "folvane/logic/UniversalResult.h"
#include "folvane/logic/UploadFileEngine.h"

namespace Logic {

template <UINT Msg, WPARAM Event>
struct Report;  // specialised by the rows below only

#define VT_FOLVANE_REPORT(msg, event, Type) \
    template <>                             \
    struct Report<msg, event> {             \
        using type = Type;                  \
    }

VT_FOLVANE_REPORT(WM_FOLVANE_UPLOAD, CUploadFileEngine::kTaskStarted, CHttpRequestResult);
VT_FOLVANE_REPORT(WM_FOLVANE_UPLOAD, CUploadFileEngine::kTaskProgress, CFileTransmittingData);
VT_FOLVANE_REPORT(WM_FOLVANE_UPLOAD, CUploadFileEngine::kTaskEnded, CHttpRequestResult);
VT_FOLVANE_REPORT(WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kTaskStarted, CHttpRequestResult);
VT_FOLVANE_REPORT(WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kTaskProgress, CFileTransmittingData);
VT_FOLVANE_REPORT(WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kTaskEnded, CHttpRequestResult);
VT_FOLVANE_REPORT(WM_FOLVANE_OPEN, COpenFileEngine::kOpenStarted, CHttpRequestResult);
VT_FOLVANE_REPORT(WM_FOLVANE_OPEN, COpenFileEngine::kOpenProgress, CFileTransmittingData);
VT_FOLVANE_REPORT(WM_FOLVANE_OPEN, COpenFileEngine::kOpenEnded, CHttpRequestResult);
VT_FOLVANE_REPORT(WM_FOLVANE_DELETE, CDeleteFileEngine::kTaskStarted, CUniversalResult);
VT_FOLVANE_REPORT(WM_FOLVANE_DELETE, CDeleteFileEngine::kTaskEnded, CUniversalResult);
VT_FOLVANE_REPORT(WM_FOLVANE_MOVE, CMoveFileEngine::kTaskStarted, CUniversalResult);
VT_FOLVANE_REPORT(WM_FOLVANE_MOVE, CMoveFileEngine::kTaskEnded, CUniversalResult);
VT_FOLVANE_REPORT(WM_FOLVANE_FORWARD, CTransmitFileEngine::kBatchEnded, CUniversalResult);
VT_FOLVANE_REPORT(WM_FOLVANE_SHARE, CShareFileEngine::kBatchEnded, CUniversalResult);
VT_FOLVANE_REPORT(WM_FOLVANE_LIST, CListFileEngine::kListStarted, std::string);  // the page
VT_FOLVANE_REPORT(WM_FOLVANE_LIST, CListFileEngine::kListBatch, FileList);
VT_FOLVANE_REPORT(WM_FOLVANE_LIST, CListFileEngine::kListEnded, std::string);  // the page

template <UINT Msg, WPARAM Event>
using ReportType = typename Report<Msg, Event>::type;

// The report's object, now the caller's; nullptr for none or for one of another type.
template <UINT Msg, WPARAM Event>
std::unique_ptr<ReportType<Msg, Event>> TakeReport(OwnedMessagePayload payload) {
    return TakePayloadAs<ReportType<Msg, Event>>(std::move(payload), Msg);
}

}  // namespace Logic
