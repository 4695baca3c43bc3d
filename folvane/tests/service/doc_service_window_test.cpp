// The module's side of the document window's service over the engines and the document-service
// emulator: a window given to an action hears that action's reports alone, as the service's own
// payload types, and a queued record reaches it as a copy of its own.
#include <gtest/gtest.h>

#include <QObject>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../src/DocumentService.h"
#include "EngineFixture.h"
#include "testing/EventLoop.h"
#include "win/WinUser.h"

namespace {

// A document window's handle that keeps each report it takes.
class DocSvcRecordingWindow : public IWindowProc {
public:
    struct Taken {
        UINT msg;
        LPARAM event;
        int code;  // of a DocFileResult; -1 for a progress sample, -2 for none
        std::string fileId;
    };
    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM l) override {
        if (msg < FolvaneSvc::kDocReportUpload || msg > FolvaneSvc::kDocReportOpen)
            return 0;
        OwnedMessagePayload payload = TakePostedPayload(msg, w);
        Taken t{msg, l, -2, ""};
        if (payload && payload->Type() == typeid(FolvaneSvc::DocProgress)) {
            auto sample = TakePayloadAs<FolvaneSvc::DocProgress>(std::move(payload), msg);
            t.code = -1;
            t.fileId = sample->file.GetFileId();
        } else if (payload) {
            auto result = TakePayloadAs<FolvaneSvc::DocFileResult>(std::move(payload), msg);
            if (!result)
                return 0;  // a payload of another type: reported and freed there
            t.code = result->code;
            t.fileId = result->file.GetFileId();
        }
        taken.push_back(t);
        return 1;
    }
    const Taken* Find(UINT msg, LPARAM event) const {
        for (const Taken& t : taken)
            if (t.msg == msg && t.event == event)
                return &t;
        return nullptr;
    }
    std::vector<Taken> taken;
};

}  // namespace

class DocServiceWindowTest : public EngineTest {};

TEST_F(DocServiceWindowTest, ADownloadReportsToItsWindowAloneInTheServicesTypes) {
    QObject context;
    DocSvcRecordingWindow proc;
    HWND wnd = RegisterWindowHandle(&context, &proc);
    ASSERT_TRUE(wnd);
    CFolvaneDocService& service = CFolvaneDocService::Instance();
    service.RegisterWindow(wnd);

    auto record = CloudFile("F1", "f.txt", "document body");
    const std::string target = env.path("saved.txt").string();
    record->SetLocalPath(target);
    ASSERT_TRUE(service.DownloadFile(wnd, record));
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return proc.Find(FolvaneSvc::kDocReportDownload, FolvaneSvc::kDocDownloadEnded) != nullptr; }));

    const auto* queued = proc.Find(FolvaneSvc::kDocReportDownload, FolvaneSvc::kDocTaskQueued);
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->fileId, "F1");
    const auto* started = proc.Find(FolvaneSvc::kDocReportDownload, FolvaneSvc::kDocDownloadStarted);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->code, 199);
    const auto* ended = proc.Find(FolvaneSvc::kDocReportDownload, FolvaneSvc::kDocDownloadEnded);
    EXPECT_EQ(ended->code, 200);
    EXPECT_EQ(ended->fileId, "F1");
    std::ifstream in(target, std::ios::binary);
    std::stringstream body;
    body << in.rdbuf();
    EXPECT_EQ(body.str(), "document body");
    // the other window listed heard nothing of it
    EXPECT_EQ(window.Count(Logic::WM_FOLVANE_DOWNLOAD, FolvaneSvc::kDocDownloadEnded), 0u);

    // a file the service does not have: 404 reaches the window as the service's result
    auto missing = CloudFile("F2", "gone.txt", "x");
    svc.RemoveFile("F2");
    missing->SetLocalPath(env.path("none.txt").string());
    proc.taken.clear();
    ASSERT_TRUE(service.DownloadFile(wnd, missing));
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return proc.Find(FolvaneSvc::kDocReportDownload, FolvaneSvc::kDocDownloadEnded) != nullptr; }));
    EXPECT_EQ(proc.Find(FolvaneSvc::kDocReportDownload, FolvaneSvc::kDocDownloadEnded)->code, 404);

    service.UnregisterWindow(wnd);
    registry().TerminateTask();
    DestroyWindowHandle(wnd);
}

// A file from the computer, as the window makes its record, goes up into the chosen folder and its
// window hears the end with the service's result.
TEST_F(DocServiceWindowTest, AnUploadFromTheComputerReachesTheChosenFolder) {
    QObject context;
    DocSvcRecordingWindow proc;
    HWND wnd = RegisterWindowHandle(&context, &proc);
    ASSERT_TRUE(wnd);
    CFolvaneDocService& service = CFolvaneDocService::Instance();
    service.RegisterWindow(wnd);

    const std::string path = env.path("from-disk.txt").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << "local body";
    }
    auto record = std::make_shared<CFileDetail>(CategoryCloudImage);
    record->SetName("from-disk.txt");
    record->SetLocalPath(path);
    record->SetFileId(path);
    record->SetSize(10);
    const size_t before = svc.FileCount();
    ASSERT_TRUE(service.UploadFiles(wnd, FileList{record}, CategoryCloudImage));
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return proc.Find(FolvaneSvc::kDocReportUpload, FolvaneSvc::kDocUploadEnded) != nullptr; }));
    EXPECT_EQ(proc.Find(FolvaneSvc::kDocReportUpload, FolvaneSvc::kDocUploadEnded)->code, 200);
    auto requests = svc.RequestsTo("upload");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].params["category"], "pri");
    EXPECT_EQ(requests[0].params["fileName"], "from-disk.txt");
    EXPECT_EQ(requests[0].partContent, "local body");
    EXPECT_EQ(svc.FileCount(), before + 1);

    service.UnregisterWindow(wnd);
    registry().TerminateTask();
    DestroyWindowHandle(wnd);
}

namespace {

// A document window's handle that keeps the batch results it takes.
class DocSvcBatchWindow : public IWindowProc {
public:
    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM l) override {
        if (msg != FolvaneSvc::kDocReportForward || l != FolvaneSvc::kDocForwardEnded)
            return 0;
        if (auto batch = TakePayloadAs<FolvaneSvc::DocBatchResult>(TakePostedPayload(msg, w), msg))
            batches.push_back(std::move(*batch));
        return 1;
    }
    std::vector<FolvaneSvc::DocBatchResult> batches;
};

}  // namespace

// A forward to given targets: the window hears each file with its link on the service and the same
// targets; what it hands on reaches the host with them.
TEST_F(DocServiceWindowTest, AForwardReachesItsWindowWithLinksAndTargets) {
    QObject context;
    DocSvcBatchWindow proc;
    HWND wnd = RegisterWindowHandle(&context, &proc);
    ASSERT_TRUE(wnd);
    CFolvaneDocService& service = CFolvaneDocService::Instance();
    service.RegisterWindow(wnd);

    auto targets = std::make_shared<ForwardTargets>(ForwardTargets{{1, "u2@z"}, {4, "room@conference.z"}});
    auto record = CloudFile("F7", "plan.pdf", "pdf body");
    ASSERT_TRUE(service.TransmitFiles(wnd, FileList{record}, targets));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !proc.batches.empty(); }));
    const FolvaneSvc::DocBatchResult& batch = proc.batches[0];
    EXPECT_EQ(batch.targets, targets);
    ASSERT_EQ(batch.results.size(), 1u);
    EXPECT_EQ(batch.results[0].code, 200);
    const std::string link = batch.results[0].file.GetRemotePath();
    EXPECT_NE(link.find("/download?fileId=F7"), std::string::npos) << link;
    ASSERT_EQ(svc.RequestsTo("transmit").size(), 1u);

    FileList passed{std::make_shared<CFileDetail>(batch.results[0].file)};
    ASSERT_TRUE(service.PostForwarded(passed, batch.targets));
    const auto forwards = host.Forwards();
    ASSERT_EQ(forwards.size(), 1u);
    EXPECT_EQ(forwards[0].targets, *targets);
    ASSERT_EQ(forwards[0].files.size(), 1u);
    EXPECT_EQ(forwards[0].files.front()->GetRemotePath(), link);

    service.UnregisterWindow(wnd);
    registry().TerminateTask();
    DestroyWindowHandle(wnd);
}
