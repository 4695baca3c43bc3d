// The download, open and upload engines against the emulator: exact requests, every result code,
// the part file, the user's files left alone on failure, cancellation and thinned progress.
#include <filesystem>

#include "EngineFixture.h"
#include "folvane/logic/DownloadFileEngine.h"
#include "folvane/logic/OpenFileEngine.h"
#include "folvane/logic/UploadFileEngine.h"

namespace {

using Logic::CDownloadFileEngine;
using Logic::COpenFileEngine;
using Logic::CUploadFileEngine;
namespace fs = std::filesystem;

class TransferTest : public EngineTest {
protected:
    int DownloadEnd(const std::shared_ptr<CFileDetail>& record, size_t n = 1) {
        EXPECT_TRUE(window.WaitFor(Logic::WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kTaskEnded, n));
        return RecordingNotify::As<CHttpRequestResult>(
                   window.Of(Logic::WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kTaskEnded)[n - 1])
            .code;
        (void)record;
    }
    std::string Local(const std::string& name) { return env.path(name).string(); }
};

TEST_F(TransferTest, ADownloadAsksForTheFileWritesAPartFileAndRecordsThePath) {
    auto record = CloudFile("F1", "report & plan.txt", "file bytes");
    record->SetLocalPath(Local("report.txt"));
    ASSERT_TRUE(registry().DownloadFile(record, &window));
    EXPECT_EQ(DownloadEnd(record), 200);
    EXPECT_EQ(vt::test::ReadFile(Local("report.txt")), "file bytes");
    EXPECT_FALSE(fs::exists(Local("report.txt.part")));
    auto requests = svc.RequestsTo("download");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/download?token=" + Token() +
                                      "&category=pri&type=doc&fileName=report%20%26%20plan.txt&fileId=F1");
    CFileDetail row;
    ASSERT_TRUE(store().GetFile(*record, row));
    EXPECT_EQ(row.GetLocalPath(), Local("report.txt"));
    auto ended = window.Of(Logic::WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kTaskEnded);
    EXPECT_EQ(RecordingNotify::As<CHttpRequestResult>(ended[0]).detail.GetLocalPath(), Local("report.txt"));
    EXPECT_EQ(window.Count(Logic::WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kTaskStarted), 1u);
    EXPECT_TRUE(window.WaitFor(Logic::WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kWorkerEnded));
    EXPECT_EQ(window.Count(Logic::WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kTaskQueued), 1u);
}

TEST_F(TransferTest, A404KeepsTheUsersFileAndForgetsTheRow) {
    auto record = CloudFile("F2", "gone.txt", "x");
    svc.RemoveFile("F2");
    vt::test::WriteFile(Local("gone.txt"), "mine");
    record->SetLocalPath(Local("gone.txt"));
    ASSERT_TRUE(registry().DownloadFile(record, &window));
    EXPECT_EQ(DownloadEnd(record), 404);
    EXPECT_EQ(vt::test::ReadFile(Local("gone.txt")), "mine");
    EXPECT_FALSE(fs::exists(Local("gone.txt.part")));
    CFileDetail row;
    EXPECT_FALSE(store().GetFile(*record, row));
}

TEST_F(TransferTest, DownloadsThatCannotBeAskedForEndWithTheirCodesAndNoRequest) {
    auto publicFile = std::make_shared<CFileDetail>(CategoryPublic);
    auto unknown = std::make_shared<CFileDetail>(CategoryCloudDoc);
    unknown->SetFileId("nowhere");
    auto orgFile = CloudFile("O1", "o.txt", "o", CategoryOrgDoc, "42");  // the user is in no organisation
    for (auto r : {publicFile, unknown, orgFile})
        r->SetLocalPath(Local("x"));
    ASSERT_TRUE(registry().DownloadFile(publicFile, &window));
    EXPECT_EQ(DownloadEnd(publicFile, 1), 199);
    ASSERT_TRUE(registry().DownloadFile(unknown, &window));
    EXPECT_EQ(DownloadEnd(unknown, 2), 199);
    ASSERT_TRUE(registry().DownloadFile(orgFile, &window));
    EXPECT_EQ(DownloadEnd(orgFile, 3), 198);
    EXPECT_TRUE(svc.RequestsTo("download").empty());

    host.SetOrgs({{"42", "Org"}});
    ASSERT_TRUE(registry().DownloadFile(orgFile, &window));
    EXPECT_EQ(DownloadEnd(orgFile, 4), 200);
    EXPECT_EQ(svc.RequestsTo("download")[0].params["token"], vt::test::DocService::Md5Hex("42"));
}

TEST_F(TransferTest, CancellingARunningDownloadEndsItWith42AndLeavesNothing) {
    auto record = CloudFile("F3", "big.bin", std::string(1 << 20, 'b'));
    record->SetLocalPath(Local("big.bin"));
    svc.HoldDownloads(true);
    ASSERT_TRUE(registry().DownloadFile(record, &window));
    ASSERT_TRUE(window.WaitFor(Logic::WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kTaskProgress));
    registry().CancelDownload(CategoryCloudDoc, "", CFileDetail(*record).GetUid());
    EXPECT_EQ(DownloadEnd(record), 42);
    svc.Release();
    EXPECT_FALSE(fs::exists(Local("big.bin")));
    EXPECT_FALSE(fs::exists(Local("big.bin.part")));
}

TEST_F(TransferTest, QueuedDownloadsRunInOrderOnOneWorker) {
    std::vector<std::shared_ptr<CFileDetail>> records;
    for (int i = 0; i < 3; ++i) {
        records.push_back(
            CloudFile("Q" + std::to_string(i), "q" + std::to_string(i), std::string(10, 'a' + i)));
        records.back()->SetLocalPath(Local("q" + std::to_string(i)));
    }
    svc.HoldDownloads(true);
    for (auto& r : records)
        ASSERT_TRUE(registry().DownloadFile(r, &window));
    svc.Release();
    DownloadEnd(records[2], 3);
    auto requests = svc.RequestsTo("download");
    ASSERT_EQ(requests.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(requests[i].params["fileId"], "Q" + std::to_string(i));
    ASSERT_TRUE(window.WaitFor(Logic::WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kWorkerEnded));
    auto started = window.Of(Logic::WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kWorkerStarted);
    auto ended = window.Of(Logic::WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kWorkerEnded);
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started[0].value, ended[0].value);
}

TEST_F(TransferTest, SaveFilesUsesFreeNamesAndReducesServerNamesToOneComponent) {
    auto record = CloudFile("S1", "../../escape.txt", "saved");
    vt::test::WriteFile(Local("save/escape.txt"), "existing");
    FileList list{record};
    ASSERT_TRUE(registry().SaveFiles(&list, &window, Local("save")));
    EXPECT_EQ(DownloadEnd(record), 200);
    EXPECT_EQ(record->GetLocalPath(), Local("save/escape(1).txt"));
    EXPECT_EQ(vt::test::ReadFile(Local("save/escape(1).txt")), "saved");
    EXPECT_EQ(vt::test::ReadFile(Local("save/escape.txt")), "existing");
    EXPECT_FALSE(fs::exists(Local("escape.txt")));
}

TEST_F(TransferTest, OpenFetchesIntoTheReceiveFolderUnderAFreeName) {
    auto record = CloudFile("P1", "sub/dir/pic.png", "png bytes");
    vt::test::WriteFile(host.recvDir() + "/pic.png", "older");
    ASSERT_TRUE(registry().OpenFile(record));
    ASSERT_TRUE(window.WaitFor(Logic::WM_FOLVANE_OPEN, COpenFileEngine::kOpenEnded));
    auto ended = window.Of(Logic::WM_FOLVANE_OPEN, COpenFileEngine::kOpenEnded);
    const auto& result = RecordingNotify::As<CHttpRequestResult>(ended[0]);
    EXPECT_EQ(result.code, 200);
    EXPECT_EQ(result.detail.GetLocalPath(), host.recvDir() + "/pic(1).png");
    EXPECT_EQ(vt::test::ReadFile(host.recvDir() + "/pic(1).png"), "png bytes");
    EXPECT_EQ(vt::test::ReadFile(host.recvDir() + "/pic.png"), "older");
    EXPECT_FALSE(registry().OpenFile(record) && registry().OpenFile(record));  // one open at a time
    ASSERT_TRUE(WaitIdle());
}

TEST_F(TransferTest, CancelOpenEndsTheOpenWithTheTransferFailure) {
    auto record = CloudFile("P2", "doc.pdf", std::string(1 << 20, 'p'));
    svc.HoldDownloads(true);
    ASSERT_TRUE(registry().OpenFile(record));
    ASSERT_TRUE(window.WaitFor(Logic::WM_FOLVANE_OPEN, COpenFileEngine::kOpenProgress));
    registry().CancelOpen(record);
    ASSERT_TRUE(window.WaitFor(Logic::WM_FOLVANE_OPEN, COpenFileEngine::kOpenEnded));
    svc.Release();
    auto ended = window.Of(Logic::WM_FOLVANE_OPEN, COpenFileEngine::kOpenEnded);
    EXPECT_EQ(RecordingNotify::As<CHttpRequestResult>(ended[0]).code, 42);
    EXPECT_FALSE(fs::exists(host.recvDir() + "/doc.pdf"));
}

TEST_F(TransferTest, AnUploadCarriesTheMd5AndTheTargetFolder) {
    const std::string path = Local("up/plan b.txt");
    vt::test::WriteFile(path, "upload me");
    auto record = std::make_shared<CFileDetail>(CategoryReceived);
    record->SetName("plan b.txt");
    record->SetLocalPath(path);
    record->SetSize(9);
    ASSERT_TRUE(registry().UploadFile(record, CategoryCloudImportant, &window));
    ASSERT_TRUE(window.WaitFor(Logic::WM_FOLVANE_UPLOAD, CUploadFileEngine::kTaskEnded));
    auto ended = window.Of(Logic::WM_FOLVANE_UPLOAD, CUploadFileEngine::kTaskEnded);
    EXPECT_EQ(RecordingNotify::As<CHttpRequestResult>(ended[0]).code, 200);
    auto requests = svc.RequestsTo("upload");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target,
              "/upload?token=" + Token() +
                  "&profileId=u1001&category=pri&type=imp&fileName=plan%20b.txt&hashCode=" +
                  vt::test::DocService::Md5Hex("upload me"));
    EXPECT_EQ(requests[0].partFileName, "plan b.txt");
    EXPECT_EQ(requests[0].partContent, "upload me");
    EXPECT_EQ(requests[0].transferEncodingHeader, "binary");
    EXPECT_EQ(svc.FileCount(), 1u);
}

TEST_F(TransferTest, UploadRefusalsCarryTheirCodes) {
    const std::string path = Local("u.txt");
    vt::test::WriteFile(path, "u");
    auto tooLarge = std::make_shared<CFileDetail>(CategorySent);
    tooLarge->SetLocalPath(path);
    tooLarge->SetSize(CUploadFileEngine::kLargestFile + 1);
    auto noFolder = std::make_shared<CFileDetail>(CategorySent);
    noFolder->SetLocalPath(path);
    auto refused = std::make_shared<CFileDetail>(CategorySent);
    refused->SetLocalPath(path);
    refused->SetName("r");
    ASSERT_TRUE(registry().UploadFile(tooLarge, CategoryCloudDoc, &window));
    ASSERT_TRUE(registry().UploadFile(noFolder, CategoryPublic, &window));
    ASSERT_TRUE(window.WaitFor(Logic::WM_FOLVANE_UPLOAD, CUploadFileEngine::kTaskEnded, 2));
    svc.SetReply("upload", "{\"result\":\"403\",\"description\":\"full\"}");
    ASSERT_TRUE(registry().UploadFile(refused, CategoryCloudDoc, &window));
    ASSERT_TRUE(window.WaitFor(Logic::WM_FOLVANE_UPLOAD, CUploadFileEngine::kTaskEnded, 3));
    auto ended = window.Of(Logic::WM_FOLVANE_UPLOAD, CUploadFileEngine::kTaskEnded);
    EXPECT_EQ(RecordingNotify::As<CHttpRequestResult>(ended[0]).code, 413);
    EXPECT_EQ(RecordingNotify::As<CHttpRequestResult>(ended[1]).code, 199);
    EXPECT_EQ(RecordingNotify::As<CHttpRequestResult>(ended[2]).code, 403);
    EXPECT_EQ(RecordingNotify::As<CHttpRequestResult>(ended[2]).description, "full");
    EXPECT_EQ(svc.RequestsTo("upload").size(), 1u);
}

TEST_F(TransferTest, ProgressReportsAreThinnedButTheLastOneArrives) {
    auto record = CloudFile("BIG", "big.bin", std::string(8 << 20, 'z'));
    record->SetLocalPath(Local("big8.bin"));
    ASSERT_TRUE(registry().DownloadFile(record, &window));
    EXPECT_EQ(DownloadEnd(record), 200);
    auto progress = window.Of(Logic::WM_FOLVANE_DOWNLOAD, CDownloadFileEngine::kTaskProgress);
    ASSERT_FALSE(progress.empty());
    const auto& last = RecordingNotify::As<CFileTransmittingData>(progress.back());
    EXPECT_EQ(last.done, 8 << 20);
    EXPECT_EQ(last.total, 8 << 20);
    EXPECT_EQ(last.detail.GetFileId(), "BIG");
    EXPECT_LT(progress.size(), 60u);  // 8 MiB over loopback arrives in far more blocks than this
}

}  // namespace

namespace {

TEST_F(TransferTest, AnUploadCancelledBeforeItStartsStopsAtItsFirstProgressReport) {
    const std::string path = Local("c.bin");
    vt::test::WriteFile(path, std::string(1 << 20, 'c'));
    auto record = std::make_shared<CFileDetail>(CategorySent);
    record->SetName("c.bin");
    record->SetTo("peer@z");
    record->SetLocalPath(path);
    registry().CancelUpload(CategorySent, "", CFileDetail(*record).GetUid());
    ASSERT_TRUE(registry().UploadFile(record, CategoryCloudDoc, &window));
    ASSERT_TRUE(window.WaitFor(Logic::WM_FOLVANE_UPLOAD, CUploadFileEngine::kTaskEnded));
    auto ended = window.Of(Logic::WM_FOLVANE_UPLOAD, CUploadFileEngine::kTaskEnded);
    EXPECT_EQ(RecordingNotify::As<CHttpRequestResult>(ended[0]).code, 199);
    EXPECT_EQ(svc.FileCount(), 0u);
    // the entry was consumed: the next upload of the same file goes through
    ASSERT_TRUE(registry().UploadFile(record, CategoryCloudDoc, &window));
    ASSERT_TRUE(window.WaitFor(Logic::WM_FOLVANE_UPLOAD, CUploadFileEngine::kTaskEnded, 2));
    EXPECT_EQ(RecordingNotify::As<CHttpRequestResult>(
                  window.Of(Logic::WM_FOLVANE_UPLOAD, CUploadFileEngine::kTaskEnded)[1])
                  .code,
              200);
}

}  // namespace
