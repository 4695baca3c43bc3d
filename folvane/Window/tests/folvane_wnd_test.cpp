// The document window under Xvfb over a recording service: modes, pages filled by list reports,
// search, checks and their limits, the pickers' results, closing while work runs, and the file
// actions with the engines' reports.
#include <gtest/gtest.h>

#include <QTimer>

#include "dui/TestDriver.h"
#include "folvane/window/FolvaneWnd.h"
#include "testing/TempEnv.h"
#include "win/MessagePayload.h"

using namespace DuiLib;
using namespace FolvaneSvc;

namespace {

class RecordingDocService : public IDocumentService {
public:
    std::vector<HWND> registered;
    std::vector<HWND> unregistered;
    std::vector<std::string> listed;  // page keys asked for
    int filled = 0;
    bool running = false;
    IdNameList orgs;

    void RegisterWindow(HWND wnd) override { registered.push_back(wnd); }
    void UnregisterWindow(HWND wnd) override { unregistered.push_back(wnd); }
    bool ListFiles(FileCategoryID category, const std::string& orgId) override {
        listed.push_back(std::to_string(category) + orgId);
        return true;
    }
    bool ReloadFiles(FileCategoryID category, const std::string& orgId) override {
        listed.push_back("reload " + std::to_string(category) + orgId);
        return true;
    }
    IdNameList GetOrgList() override { return orgs; }
    std::string GetDisplayName(const std::string& userId) override { return userId == "u2" ? "王五" : ""; }
    bool IsRunning() override { return running; }
    bool FillDownloadUrls(const FileList& records) override {
        for (const auto& r : records)
            r->SetRemotePath("http://127.0.0.1/download?id=" + r->GetFileId());
        ++filled;
        return true;
    }
    std::vector<std::string> actions;  // "<action> <file ids>" in call order
    void Record(const std::string& action, const FileList& files) {
        std::string line = action;
        for (const auto& f : files)
            line += " " + f->GetFileId();
        actions.push_back(line);
    }
    bool OpenFile(const std::shared_ptr<CFileDetail>& r) override { return Record("open", {r}), true; }
    bool CancelOpen(const std::shared_ptr<CFileDetail>& r) override {
        return Record("cancelOpen", {r}), true;
    }
    bool DownloadFile(HWND, const std::shared_ptr<CFileDetail>& r) override {
        return Record("download", {r}), true;
    }
    bool SaveFiles(HWND, const FileList& records, const std::string& folder) override {
        return Record("save " + folder, records), true;
    }
    bool CancelDownload(const CFileDetail& r) override {
        return Record("cancelDownload", {std::make_shared<CFileDetail>(r)}), true;
    }
    bool UploadFiles(HWND, const FileList& records, FileCategoryID) override {
        return Record("upload", records), true;
    }
    bool CancelUpload(const CFileDetail& r) override {
        return Record("cancelUpload", {std::make_shared<CFileDetail>(r)}), true;
    }
    bool DeleteFiles(const FileList& records, bool) override { return Record("delete", records), true; }
    bool MoveFiles(const FileList& records, FileCategoryID) override { return Record("move", records), true; }
    bool ShareFiles(HWND, const FileList& records) override { return Record("share", records), true; }
    bool TransmitFiles(HWND, const FileList& records, std::shared_ptr<ForwardTargets>) override {
        return Record("transmit", records), true;
    }
    int SelectForwardTargets(HWND, std::shared_ptr<ForwardTargets> targets) override {
        targets->emplace(1, "u2@z");
        return 6;
    }
    bool PostForwarded(const FileList& files, std::shared_ptr<ForwardTargets>) override {
        return Record("forwarded", files), true;
    }
    bool PostShared(const FileList& files) override { return Record("shared", files), true; }
};

std::shared_ptr<CFileDetail> DocWndCloudFile(const std::string& id, const std::string& name, uint64_t size) {
    auto file = std::make_shared<CFileDetail>(CategoryCloudDoc);
    file->SetFileId(id);
    file->SetName(name);
    file->SetSize(size);
    file->SetDateTime(CDateTime(1714525620 + static_cast<int64_t>(size)));
    return file;
}

void PostDocBatch(HWND wnd, FileList files) {
    PostOwnedMessage(wnd, kDocReportList, MakeMessagePayload(std::make_unique<FileList>(std::move(files))),
                     kDocListBatch);
}

int DocListRows(HWND wnd, const char* page) {
    CTestDriver driver(wnd);
    auto* container = static_cast<CContainerUI*>(driver.Find(page)->GetInterface("Container"));
    auto* list = static_cast<CListUI*>(container->FindSubControl("fileList")->GetInterface("List"));
    return list->GetCount();
}

class FolvaneWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        SetDocRemindBox([this](const std::string& text, HWND) {
            reminders.push_back(text);
            return answer;
        });
    }
    void TearDown() override { SetDocRemindBox(nullptr); }

    HWND Open(CFolvaneWnd* wnd) {
        HWND h = wnd->Create(nullptr, CFolvaneWnd::kCaption, WS_VISIBLE | WS_POPUPWINDOW | WS_CAPTION, 0);
        if (h)  // a window that failed to build has deleted itself
            wnd->CenterWindow();
        return h;
    }

    vt::test::TempEnv env;
    RecordingDocService service;
    std::vector<std::string> reminders;
    int answer = 6;
};

}  // namespace

TEST_F(FolvaneWndTest, ModesShowTheirPickButtons) {
    struct Case {
        int mode;
        bool send, select, operationsColumn;
    } cases[] = {
        {0, false, false, true}, {1, true, false, false}, {2, false, true, false}, {3, false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto* wnd =
            c.mode == 0 ? new CFolvaneWnd(service) : new CFolvaneWnd(service, c.mode, nullptr, 5, false);
        HWND h = Open(wnd);
        ASSERT_TRUE(IsWindow(h));
        CTestDriver driver(h);
        EXPECT_EQ(driver.IsVisible("sendFileBtn"), c.send);
        EXPECT_EQ(driver.IsVisible("SelectFileBtn"), c.select);
        auto* page = static_cast<CContainerUI*>(driver.Find("CloudDocFilePage")->GetInterface("Container"));
        auto* list = static_cast<CListUI*>(page->FindSubControl("fileList")->GetInterface("List"));
        EXPECT_EQ(list->GetHeader()->GetCount(), c.operationsColumn ? 4 : 3);
        // The received page is listed at once; the window registered for reports.
        ASSERT_FALSE(service.listed.empty());
        EXPECT_EQ(service.listed.back(), "1");
        EXPECT_EQ(service.registered.back(), h);
        if (c.mode == 0)
            driver.SaveDocGrab("folvane-window-empty");
        DestroyWindow(h);
        EXPECT_TRUE(CTestDriver::WaitFor(
            [&] { return !service.unregistered.empty() && service.unregistered.back() == h; }));
    }
}

TEST_F(FolvaneWndTest, ListReportsFillThePageOnceAndSearchIsCaseSensitive) {
    auto* wnd = new CFolvaneWnd(service);
    HWND h = Open(wnd);
    CTestDriver driver(h);
    ASSERT_TRUE(driver.Click("cloudDocFile"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return service.listed.back() == "3"; }));

    PostOwnedMessage(h, kDocReportList, MakeMessagePayload(std::make_unique<std::string>("3")),
                     kDocListStarted);
    PostDocBatch(h, {DocWndCloudFile("f1", "doc.txt", 1536), DocWndCloudFile("f2", "DOC.txt", 10)});
    // The same records again (every open window hears each batch): updated, not added.
    PostDocBatch(h, {DocWndCloudFile("f1", "doc.txt", 2048)});
    PostOwnedMessage(h, kDocReportList, MakeMessagePayload(std::make_unique<std::string>("3")),
                     kDocListEnded);
    ASSERT_TRUE(CTestDriver::WaitFor([&] {
        return wnd->PageOf("3") && !wnd->PageOf("3")->IsLoading() && wnd->PageOf("3")->Count() == 2;
    }));
    EXPECT_EQ(DocListRows(h, "CloudDocFilePage"), 2);
    EXPECT_EQ(driver.GetText("size"), "2.00K");
    driver.SaveDocGrab("folvane-window");

    ASSERT_TRUE(driver.Type("searchEdit", "doc"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] {
        auto* result = static_cast<CListUI*>(driver.Find("SearchResultPage")->GetInterface("List"));
        return result->GetCount() == 1;
    }));
    ASSERT_TRUE(driver.Type("searchEdit", "zzz"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return driver.Find("noResult") != nullptr; }));

    // Another window registering clears the lists.
    SendMessage(h, kDocReportRegistered, 0, 0);
    EXPECT_EQ(wnd->PageOf("3")->Count(), 0u);
    EXPECT_EQ(DocListRows(h, "CloudDocFilePage"), 0);
    DestroyWindow(h);
}

TEST_F(FolvaneWndTest, PickerChecksWithinItsLimitAndReturnsTheChosenFiles) {
    FileList picked{DocWndCloudFile("old", "old.txt", 1)};
    auto* wnd = new CFolvaneWnd(service, FolvaneWndLogic::ModeGetFile, &picked, 1, false);
    HWND h = Open(wnd);
    CTestDriver driver(h);
    ASSERT_TRUE(driver.Click("cloudDocFile"));
    PostDocBatch(h, {DocWndCloudFile("a", "a.pdf", 100), DocWndCloudFile("b", "b.png", 200)});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->PageOf("3")->Count() == 2; }));

    auto* page = static_cast<CContainerUI*>(driver.Find("CloudDocFilePage")->GetInterface("Container"));
    auto* list = static_cast<CListUI*>(page->FindSubControl("fileList")->GetInterface("List"));
    auto boxOf = [&](int row) {
        return static_cast<COptionUI*>(
            static_cast<CContainerUI*>(list->GetItemAt(row)->GetInterface("Container"))
                ->FindSubControl("selectOpt"));
    };
    boxOf(0)->Selected(true);
    EXPECT_TRUE(driver.IsVisible("selectTooltip"));
    boxOf(1)->Selected(true);  // beyond the limit of 1
    EXPECT_FALSE(boxOf(1)->IsSelected());
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0], "已选择文件超过1项，不可再选择");
    driver.SaveDocGrab("folvane-picker");

    QTimer::singleShot(0, [h] { CTestDriver(h).Click("SelectFileBtn"); });
    EXPECT_EQ(wnd->ShowModal(), 6u);
    ASSERT_EQ(picked.size(), 1u);                   // replaced, not appended
    EXPECT_EQ(picked.front()->GetName(), "b.png");  // newest first
    EXPECT_EQ(picked.front()->GetRemotePath(), "http://127.0.0.1/download?id=b");
    EXPECT_EQ(service.filled, 1);
}

TEST_F(FolvaneWndTest, PickerCancelGivesTwo) {
    FileList picked;
    auto* wnd = new CFolvaneWnd(service, FolvaneWndLogic::ModeShare, &picked, 5, false);
    HWND h = Open(wnd);
    QTimer::singleShot(0, [h] { CTestDriver(h).Click("cancelBtn"); });
    EXPECT_EQ(wnd->ShowModal(), 2u);
    EXPECT_TRUE(picked.empty());
}

TEST_F(FolvaneWndTest, ClosingWhileWorkRunsAsksAndHides) {
    auto* wnd = new CFolvaneWnd(service);
    HWND h = Open(wnd);
    service.running = true;
    SendMessage(h, WM_CLOSE, 0, 0);
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0], CFolvaneWnd::kQuietModeQuestion);
    EXPECT_TRUE(IsWindow(h));
    EXPECT_FALSE(IsWindowVisible(h));
    PostMessage(h, WM_CLOSE, CFolvaneWnd::kForcedClose, 0);
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
    EXPECT_EQ(reminders.size(), 1u);
}

TEST_F(FolvaneWndTest, OrganisationsAddTheirPages) {
    service.orgs = {{"11", "甲公司"}, {"12", "乙公司"}};
    auto* wnd = new CFolvaneWnd(service, FolvaneWndLogic::ModeGetFile, nullptr, 1, true);
    HWND h = Open(wnd);
    CTestDriver driver(h);
    auto* tab = static_cast<CTabLayoutUI*>(driver.Find("filePageTab")->GetInterface("TabLayout"));
    ASSERT_EQ(tab->GetCount(), 13);
    const char* keys[] = {"711", "811", "911", "712", "812", "912"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tab->GetItemAt(7 + i)->GetUserData(), keys[i]);
    ASSERT_TRUE(driver.Click("orgOfficeFile"));
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return service.listed.back() == "811"; }));
    DestroyWindow(h);
}

// A cloud row through a download: queued, running with its speed, then done; an open asked for
// while it ran opens the file that came down. The tool bar asks for checked files first.
TEST_F(FolvaneWndTest, DownloadReportsDriveTheRowAndAPendingOpenOpensOnSuccess) {
    std::vector<std::string> opened;
    const std::string folder = env.path("saved").string();
    SetDocWndHooks({[&](std::string& path, HWND) {
                        path = folder;
                        return 1;
                    },
                    [&](const std::string& path) {
                        opened.push_back(path);
                        return true;
                    }});
    auto* wnd = new CFolvaneWnd(service);
    HWND h = Open(wnd);
    CTestDriver driver(h);
    ASSERT_TRUE(driver.Click("cloudDocFile"));
    PostDocBatch(h, {DocWndCloudFile("f1", "report.txt", 4096)});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->PageOf("3") && wnd->PageOf("3")->Count() == 1; }));

    ASSERT_TRUE(driver.Click("openBtn"));
    ASSERT_EQ(service.actions.size(), 1u);
    EXPECT_EQ(service.actions[0], "open f1");

    auto file = DocWndCloudFile("f1", "report.txt", 4096);
    const std::string local = env.path("report.txt").string();
    auto post = [&](LPARAM event, OwnedMessagePayload payload) {
        PostOwnedMessage(h, kDocReportOpen, std::move(payload), event);
    };
    post(kDocDownloadStarted, MakeMessagePayload(std::make_unique<DocFileResult>(DocFileResult{199, *file})));
    post(kDocDownloadProgress,
         MakeMessagePayload(std::make_unique<DocProgress>(DocProgress{4096, 1536, 1000, *file})));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return driver.GetText("tip") == "1.50KB/S"; }));
    // half a second later: the bar moves, the speed stays
    post(kDocDownloadProgress,
         MakeMessagePayload(std::make_unique<DocProgress>(DocProgress{4096, 3072, 1500, *file})));
    ASSERT_TRUE(CTestDriver::WaitFor([&] {
        auto* bar = static_cast<CProgressUI*>(driver.Find("progress")->GetInterface("Progress"));
        return bar->GetValue() == 75;
    }));
    EXPECT_EQ(driver.GetText("tip"), "1.50KB/S");
    EXPECT_EQ(driver.Find("cancel")->GetTag(), 2u);
    driver.SaveDocGrab("folvane-window-transfer");

    {
        std::FILE* f = std::fopen(local.c_str(), "w");
        ASSERT_TRUE(f);
        std::fclose(f);
    }
    file->SetLocalPath(local);
    post(kDocDownloadEnded, MakeMessagePayload(std::make_unique<DocFileResult>(DocFileResult{200, *file})));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, std::vector<std::string>{local});
    EXPECT_EQ(driver.GetText("tip"), "下载成功");
    EXPECT_EQ(driver.Find("cancel")->GetTag(), 3u);
    EXPECT_EQ(driver.Find("openBtn")->GetTag(), 0u);
    // the row's file is local now: opening it again needs no download
    ASSERT_TRUE(driver.Click("openBtn"));
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(service.actions.size(), 1u);

    // checked, the row goes to the chosen folder; a missing file on a later download tells so
    auto* page = static_cast<CContainerUI*>(driver.Find("CloudDocFilePage")->GetInterface("Container"));
    auto* list = static_cast<CListUI*>(page->FindSubControl("fileList")->GetInterface("List"));
    static_cast<COptionUI*>(static_cast<CContainerUI*>(list->GetItemAt(0)->GetInterface("Container"))
                                ->FindSubControl("selectOpt"))
        ->Selected(true);
    // each tool page has its own "downloadBtn": the cloud page's is the one shown
    auto* tools = static_cast<CTabLayoutUI*>(driver.Find("toolPanleTab")->GetInterface("TabLayout"));
    CControlUI* download =
        static_cast<CContainerUI*>(tools->GetItemAt(tools->GetCurSel())->GetInterface("Container"))
            ->FindSubControl("downloadBtn");
    ASSERT_TRUE(download && download->IsEnabled());
    const RECT at = download->GetPos();
    ASSERT_TRUE(driver.ClickAt({(at.left + at.right) / 2, (at.top + at.bottom) / 2}));
    ASSERT_EQ(service.actions.size(), 2u);
    EXPECT_EQ(service.actions[1], "save " + folder + " f1");
    for (const auto& [event, code] :
         {std::pair<LPARAM, int>{kDocDownloadStarted, 199}, {kDocDownloadEnded, 404}})
        PostOwnedMessage(h, kDocReportDownload,
                         MakeMessagePayload(std::make_unique<DocFileResult>(DocFileResult{code, *file})),
                         event);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return driver.GetText("tip") == "下载失败，文件不存在"; }));
    EXPECT_EQ(driver.Find("cancel")->GetTag(), 5u);
    // "cancel" on a file the service no longer has takes its row away
    ASSERT_TRUE(driver.Click("cancel"));
    EXPECT_EQ(wnd->PageOf("3")->Count(), 0u);
    SetDocWndHooks({});
    DestroyWindow(h);
}

// Batch results: forward and share tell each failed file, hand the others on; a forward picker
// closes with 6 only after a forward went through.
TEST_F(FolvaneWndTest, ForwardAndShareResultsHandOnWhatWentThrough) {
    auto* wnd = new CFolvaneWnd(service, FolvaneWndLogic::ModeForward, nullptr, 5, false);
    HWND h = Open(wnd);
    auto gone = std::make_shared<CFileDetail>(CategoryReceived);
    gone->SetName("gone.txt");
    gone->SetLocalPath(env.path("gone.txt").string());
    auto batch = [&](std::vector<DocFileResult> results) {
        auto b = std::make_unique<DocBatchResult>();
        b->targets = std::make_shared<ForwardTargets>();
        b->results = std::move(results);
        return MakeMessagePayload(std::move(b));
    };
    PostOwnedMessage(h, kDocReportForward, batch({{200, *gone}, {500, *DocWndCloudFile("x", "x.txt", 1)}}),
                     kDocForwardEnded);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return reminders.size() == 2; }));
    EXPECT_EQ(reminders, (std::vector<std::string>{"文件不存在", "操作失败"}));
    EXPECT_TRUE(service.actions.empty());
    EXPECT_TRUE(IsWindow(h));

    PostOwnedMessage(h, kDocReportShare, batch({{200, *DocWndCloudFile("s", "s.txt", 1)}}), kDocShareEnded);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !service.actions.empty(); }));
    EXPECT_EQ(service.actions.back(), "shared s");
    EXPECT_TRUE(IsWindow(h));

    PostOwnedMessage(h, kDocReportForward, batch({{200, *DocWndCloudFile("y", "y.txt", 1)}}),
                     kDocForwardEnded);
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
    EXPECT_EQ(service.actions.back(), "forwarded y");
}

// The share picker shares the chosen files and ends with 6 once the service answered; the caller's
// list then holds what was shared.
TEST_F(FolvaneWndTest, SharePickerEndsWhenTheShareResultCame) {
    FileList picked{DocWndCloudFile("old", "old.txt", 1)};
    auto* wnd = new CFolvaneWnd(service, FolvaneWndLogic::ModeShare, &picked, 5, false);
    HWND h = Open(wnd);
    CTestDriver driver(h);
    ASSERT_TRUE(driver.Click("cloudDocFile"));
    PostDocBatch(h, {DocWndCloudFile("a", "a.pdf", 100)});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->PageOf("3")->Count() == 1; }));
    auto* page = static_cast<CContainerUI*>(driver.Find("CloudDocFilePage")->GetInterface("Container"));
    auto* list = static_cast<CListUI*>(page->FindSubControl("fileList")->GetInterface("List"));
    static_cast<COptionUI*>(static_cast<CContainerUI*>(list->GetItemAt(0)->GetInterface("Container"))
                                ->FindSubControl("selectOpt"))
        ->Selected(true);
    QTimer::singleShot(0, [&, h] {
        CTestDriver(h).Click("SelectFileBtn");
        // still open: nothing is shared yet
        EXPECT_TRUE(IsWindow(h));
        EXPECT_EQ(service.actions, std::vector<std::string>{"share a"});
        auto result = std::make_unique<DocBatchResult>();
        auto shared = *DocWndCloudFile("a", "a.pdf", 100);
        shared.SetRemotePath("http://127.0.0.1/share/a");
        result->results = {{200, shared}};
        PostOwnedMessage(h, kDocReportShare, MakeMessagePayload(std::move(result)), kDocShareEnded);
    });
    EXPECT_EQ(wnd->ShowModal(), 6u);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked.front()->GetRemotePath(), "http://127.0.0.1/share/a");
}
