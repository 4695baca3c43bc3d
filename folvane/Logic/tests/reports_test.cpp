// The report table: a receiver gets a report's payload only as the type its row declares.
#include <gtest/gtest.h>

#include "folvane/logic/Reports.h"

using Logic::CDownloadFileEngine;
using Logic::CListFileEngine;
using Logic::TakeReport;
using Logic::WM_FOLVANE_DOWNLOAD;
using Logic::WM_FOLVANE_LIST;

TEST(Reports, APayloadIsTakenAsItsRowsTypeElseReportedAndFreed) {
    EXPECT_TRUE((TakeReport<WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kTaskProgress>(
        MakeMessagePayload(std::make_unique<CFileTransmittingData>()))));
    EXPECT_TRUE((TakeReport<WM_FOLVANE_LIST, CListFileEngine::kListBatch>(
        MakeMessagePayload(std::make_unique<FileList>()))));
    EXPECT_FALSE((TakeReport<WM_FOLVANE_LIST, CListFileEngine::kListBatch>(nullptr)));

    // a result where the row says progress: never cast, freed here (the sanitizer sees a leak or a
    // second free)
    testing::internal::CaptureStderr();
    EXPECT_FALSE((TakeReport<WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kTaskProgress>(
        MakeMessagePayload(std::make_unique<CHttpRequestResult>()))));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("CHttpRequestResult"), std::string::npos) << report;
    EXPECT_NE(report.find("CFileTransmittingData"), std::string::npos) << report;
}
