// The document window under Xvfb over a recording service: modes, pages filled by list reports,
// search, checks and their limits, the pickers' results, closing while work runs, and the file
// actions with the engines' reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <QIcon>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>

#include "dui/TestDriver.h"
#include "dui/WindowApi.h"
#include "folvane/window/DeleteRemindDialog.h"
#include "folvane/window/FolvaneWnd.h"
#include "folvane/window/SaveAsDialog.h"
#include "folvane/windowlogic/DocWndRules.h"
#include "testing/TempEnv.h"
#include "testing/WindowWaits.h"
#include "win/MessagePayload.h"

using namespace DuiLib;
using namespace FolvaneSvc;

namespace {

// Stands in for the document service. Its methods note the call and answer at once from the public
// fields or with fixed values; none of them posts to the window. A test that needs a list, a
// progress or a result must therefore post that report itself, which also lets it choose the
// moment the report arrives.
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
        // Category number and organisation id are joined without a separator, in the form PageOf
        // takes: category 8 of organisation "11" gives "811", category 3 without an organisation
        // gives "3".
        listed.push_back(std::to_string(category) + orgId);
        return true;
    }
    bool ReloadFiles(FileCategoryID category, const std::string& orgId) override {
        // The prefix keeps a forced listing apart from a plain one, so a test can demand the one
        // or rule out the other.
        listed.push_back("reload " + std::to_string(category) + orgId);
        return true;
    }
    IdNameList GetOrgList() override { return orgs; }
    IdNameList rights;
    std::vector<std::pair<WPARAM, LPARAM>> rightsAsked;
    // Answers with the preset rights whatever the parameters are, and notes the parameters so a
    // test can see that the window passed on those of the message it got.
    IdNameList GetOrgRights(WPARAM wParam, LPARAM lParam) override {
        rightsAsked.emplace_back(wParam, lParam);
        return rights;
    }
    std::string GetDisplayName(const std::string& userId) override { return userId == "u2" ? "王五" : ""; }
    std::string receiveFolder;
    std::string ReceiveFolder() override { return receiveFolder; }
    bool IsRunning() override { return running; }
    bool FillDownloadUrls(const FileList& records) override {
        // Writes through the shared records, so the address shows up in the list the picker gives
        // back to its caller. The call is counted in "filled" and leaves no entry in "actions".
        for (const auto& r : records)
            r->SetRemotePath("http://127.0.0.1/download?id=" + r->GetFileId());
        ++filled;
        return true;
    }
    std::vector<std::string> actions;  // "<action> <file ids>" in call order
    // Builds one line per call, with a space before each file id: "save" to folder /x of files f1
    // and f2 becomes "save /x f1 f2". Tests compare whole lines, so the order of the files counts
    // too.
    void Record(const std::string& action, const FileList& files) {
        std::string line = action;
        for (const auto& f : files)
            line += " " + f->GetFileId();
        actions.push_back(line);
    }
    // The comma operator records the call first and then yields true, so the window sees a request
    // that was accepted. The other one-line actions below work the same way.
    bool OpenFile(const std::shared_ptr<CFileDetail>& r) override { return Record("open", {r}), true; }
    bool CancelOpen(const std::shared_ptr<CFileDetail>& r) override {
        return Record("cancelOpen", {r}), true;
    }
    bool DownloadFile(HWND, const std::shared_ptr<CFileDetail>& r) override {
        // The target of a download is not a parameter; it is read from the record's local path, so
        // the window must have set that path before it calls.
        return Record("download " + r->GetLocalPath(), {r}), true;
    }
    bool SaveFiles(HWND, const FileList& records, const std::string& folder) override {
        return Record("save " + folder, records), true;
    }
    bool CancelDownload(const CFileDetail& r) override {
        // Record takes shared pointers while this call gets a plain reference, hence the copy.
        return Record("cancelDownload", {std::make_shared<CFileDetail>(r)}), true;
    }
    bool UploadFiles(HWND, const FileList& records, FileCategoryID target) override {
        return Record("upload " + std::to_string(target), records), true;
    }
    bool CancelUpload(const CFileDetail& r) override {
        return Record("cancelUpload", {std::make_shared<CFileDetail>(r)}), true;
    }
    bool DeleteFiles(const FileList& records, bool local) override {
        return Record(local ? "delete+local" : "delete", records), true;
    }
    bool MoveFiles(const FileList& records, FileCategoryID target) override {
        return Record("move " + std::to_string(target), records), true;
    }
    bool ShareFiles(HWND, const FileList& records) override { return Record("share", records), true; }
    // Keeps the pointer itself, so a test can tell the caller's own map from a copy with equal
    // contents.
    std::shared_ptr<ForwardTargets> transmitTargets;  // of the last TransmitFiles
    bool TransmitFiles(HWND, const FileList& records, std::shared_ptr<ForwardTargets> targets) override {
        transmitTargets = targets;
        return Record("transmit", records), true;
    }
    // Acts like a user who picks one target and confirms: it adds an entry to the caller's map and
    // returns 6.
    int SelectForwardTargets(HWND, std::shared_ptr<ForwardTargets> targets) override {
        targets->emplace(1, "u2@z");
        return 6;
    }
    bool PostForwarded(const FileList& files, std::shared_ptr<ForwardTargets>) override {
        return Record("forwarded", files), true;
    }
    bool PostShared(const FileList& files) override { return Record("shared", files), true; }
};

// Makes a cloud record in the document folder; for another folder the test calls SetCategory
// before posting it. The size does double duty as seconds added to a fixed time, so a larger file
// is also a newer one. As pages list the newest first, sizes 100 and 200 put the second file in
// row 0.
std::shared_ptr<CFileDetail> DocWndCloudFile(const std::string& id, const std::string& name, uint64_t size) {
    auto file = std::make_shared<CFileDetail>(CategoryCloudDoc);
    file->SetFileId(id);
    file->SetName(name);
    file->SetSize(size);
    file->SetDateTime(CDateTime(1714525620 + static_cast<int64_t>(size)));
    return file;
}

// Posts the files as the service's list report would, with the message owning the list. The
// records are shared with the caller, not copied here. The window handles the message later, so
// callers wait for the page's Count before they touch a row.
void PostDocBatch(HWND wnd, FileList files) {
    PostOwnedMessage(wnd, kDocReportList, MakeMessagePayload(std::make_unique<FileList>(std::move(files))),
                     kDocListBatch);
}

// Clicks the named button of the tool page shown (every tool page has its own buttons).
bool DocClickTool(HWND wnd, const char* name) {
    CTestDriver driver(wnd);
    // Button names repeat across the tool pages, so the search starts from the page now selected
    // and not from the window.
    auto* tools = static_cast<CTabLayoutUI*>(driver.Find("toolPanleTab")->GetInterface("TabLayout"));
    CControlUI* button =
        static_cast<CContainerUI*>(tools->GetItemAt(tools->GetCurSel())->GetInterface("Container"))
            ->FindSubControl(name);
    // False means missing, hidden or disabled. Tests use that answer as well, to show that a
    // button is off while no file is checked.
    if (!button || !button->IsVisible() || !button->IsEnabled())
        return false;
    const RECT at = button->GetPos();
    // Clicks the middle of the button through the driver, so the press takes the way of a real
    // mouse click: edges 10 and 50 give 30.
    return driver.ClickAt({(at.left + at.right) / 2, (at.top + at.bottom) / 2});
}

// Checks a row by setting its box rather than by a mouse click. The file pages share the control
// names "fileList" and "selectOpt", so the lookup goes page, list, row, box. The row must be
// listed already.
void DocCheckRow(HWND wnd, const char* page, int row) {
    CTestDriver driver(wnd);
    auto* container = static_cast<CContainerUI*>(driver.Find(page)->GetInterface("Container"));
    auto* list = static_cast<CListUI*>(container->FindSubControl("fileList")->GetInterface("List"));
    static_cast<COptionUI*>(static_cast<CContainerUI*>(list->GetItemAt(row)->GetInterface("Container"))
                                ->FindSubControl("selectOpt"))
        ->Selected(true);
}

// Counts the rows the list control shows, while PageOf(key)->Count() counts the records the page
// keeps. Tests check both where the two could drift apart.
int DocListRows(HWND wnd, const char* page) {
    CTestDriver driver(wnd);
    auto* container = static_cast<CContainerUI*>(driver.Find(page)->GetInterface("Container"));
    auto* list = static_cast<CListUI*>(container->FindSubControl("fileList")->GetInterface("List"));
    return list->GetCount();
}

// Gives each test a fresh service, a temporary folder and a reminder box that answers without a
// window. Hooks set with SetDocWndHooks are not reset here; a test that sets them clears them
// itself at its end.
class FolvaneWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skins are loaded from the folder above the test sources, so the path must be set
        // before the first window is created.
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        // Takes the place of the message box, which would otherwise wait for a user: the text is
        // kept in order of appearance and "answer" is returned at once.
        SetDocRemindBox([this](const std::string& text, HWND) {
            reminders.push_back(text);
            return answer;
        });
    }
    // The box holds a pointer to this fixture, which goes away after the test, so it has to be
    // taken out again.
    void TearDown() override { SetDocRemindBox(nullptr); }

    // Gives the window handle, or null if creation failed, in which case wnd must not be used any
    // more. Tests do not delete wnd; they destroy the window instead.
    HWND Open(CFolvaneWnd* wnd) {
        HWND h = wnd->Create(nullptr, CFolvaneWnd::kCaption, WS_VISIBLE | WS_POPUPWINDOW | WS_CAPTION, 0);
        if (h)  // a window that failed to build has deleted itself
            wnd->CenterWindow();
        return h;
    }

    vt::test::TempEnv env;
    RecordingDocService service;
    std::vector<std::string> reminders;
    // Reply to whatever the reminder box asks. With 6, ClosingWhileWorkRunsAsksAndHides gets its
    // window hidden instead of kept in view.
    int answer = 6;
};

}  // namespace

TEST_F(FolvaneWndTest, ModesShowTheirPickButtons) {
    struct Case {
        int mode;
        bool send, select, operationsColumn;
    } cases[] = {
        {0, false, false, true}, {1, true, false, false}, {2, false, true, false}, {3, false, true, false}};
    // The four windows share one service and its records keep growing, so the checks look at the
    // last entry for the window just opened.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Mode 0 is the plain window with its own constructor; the pickers take a mode, the
        // caller's list (null here), a limit and the switch for organisations.
        auto* wnd =
            c.mode == 0 ? new CFolvaneWnd(service) : new CFolvaneWnd(service, c.mode, nullptr, 5, false);
        HWND h = Open(wnd);
        ASSERT_TRUE(IsWindow(h));
        CTestDriver driver(h);
        EXPECT_EQ(driver.IsVisible("sendFileBtn"), c.send);
        EXPECT_EQ(driver.IsVisible("SelectFileBtn"), c.select);
        auto* page = static_cast<CContainerUI*>(driver.Find("CloudDocFilePage")->GetInterface("Container"));
        auto* list = static_cast<CListUI*>(page->FindSubControl("fileList")->GetInterface("List"));
        // The plain window has a fourth column for the row's operations; a picker has three, as it
        // is there for choosing.
        EXPECT_EQ(list->GetHeader()->GetCount(), c.operationsColumn ? 4 : 3);
        // The received page is listed at once, once; the window registered for reports.
        ASSERT_FALSE(service.listed.empty());
        EXPECT_EQ(service.listed.back(), "1");
        // rfind with position 0 tests for a prefix, so this counts forced listings: opening a
        // window must not ask for one.
        EXPECT_EQ(std::count_if(service.listed.begin(), service.listed.end(),
                                [](const std::string& key) { return key.rfind("reload", 0) == 0; }),
                  0);
        // the type filter shows what it keeps
        if (c.mode == 0)
            EXPECT_EQ(static_cast<CComboUI*>(driver.Find("fileTypeCombo")->GetInterface("Combo"))->GetText(),
                      "全部文件");
        EXPECT_EQ(service.registered.back(), h);
        if (c.mode == 0)
            driver.SaveDocGrab("folvane-window-empty");
        DestroyWindow(h);
        // Waits for this window to leave the service before the next case opens another, so that
        // the entries of two windows do not mix.
        EXPECT_TRUE(CTestDriver::WaitFor(
            [&] { return !service.unregistered.empty() && service.unregistered.back() == h; }));
    }
}

TEST_F(FolvaneWndTest, CarriesTheProgramIcon107) {
    // Puts the icon in place before the window is built, so that a null icon further down is the
    // window's doing and not a gap in the test setup.
    ASSERT_TRUE(vt::test::EnsureProgramIcon(107));
    HWND h = Open(new CFolvaneWnd(service));
    ASSERT_TRUE(IsWindow(h));
    QWidget* widget = WidgetOfWindow(h);
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->windowIcon().isNull());
    DestroyWindow(h);
    // The window still calls the service while it goes down. Waiting here lets it unregister while
    // the fixture's service is alive.
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !service.unregistered.empty(); }));
}

TEST_F(FolvaneWndTest, ARightsReplyWithoutAnOpenRecordTellsOfTheMissingRight) {
    HWND h = Open(new CFolvaneWnd(service));
    ASSERT_TRUE(IsWindow(h));
    // An empty list and a list with just a named group both count as no right. It takes an entry
    // with an empty id, here "all", to keep the reminder away.
    const struct {
        IdNameList rights;
        bool told;
    } cases[] = {{{}, true}, {{{"31", "Teachers"}}, true}, {{{"31", "Teachers"}, {"", "all"}}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights.size());
        // Both records are emptied for each case, so the wait below cannot be met by the reply of
        // the case before.
        reminders.clear();
        service.rightsAsked.clear();
        service.rights = c.rights;
        PostMessage(h, FolvaneWndLogic::kDocRightsReplyMsg, 17, 0);
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return !service.rightsAsked.empty(); }));
        // The 17 and 0 of the posted message must reach GetOrgRights unchanged.
        EXPECT_EQ(service.rightsAsked[0], (std::pair<WPARAM, LPARAM>(17, 0)));
        if (c.told) {
            ASSERT_EQ(reminders.size(), 1u);
            EXPECT_EQ(reminders[0], "抱歉，你没有权限进行该操作，请联系管理员。");
        } else {
            EXPECT_TRUE(reminders.empty());
        }
    }
    DestroyWindow(h);
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !service.unregistered.empty(); }));
}

TEST_F(FolvaneWndTest, ListReportsFillThePageOnceAndSearchIsCaseSensitive) {
    auto* wnd = new CFolvaneWnd(service);
    HWND h = Open(wnd);
    CTestDriver driver(h);
    ASSERT_TRUE(driver.Click("cloudDocFile"));
    // Selecting a page asks the service for its list. Waiting for that request makes sure the page
    // is the one shown before the reports arrive.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return service.listed.back() == "3"; }));

    // The start and end reports name their page by key, while a batch names none: its records are
    // placed by their own category.
    PostOwnedMessage(h, kDocReportList, MakeMessagePayload(std::make_unique<std::string>("3")),
                     kDocListStarted);
    PostDocBatch(h, {DocWndCloudFile("f1", "doc.txt", 1536), DocWndCloudFile("f2", "DOC.txt", 10)});
    // The same records again (every open window hears each batch): updated, not added.
    PostDocBatch(h, {DocWndCloudFile("f1", "doc.txt", 2048)});
    PostOwnedMessage(h, kDocReportList, MakeMessagePayload(std::make_unique<std::string>("3")),
                     kDocListEnded);
    // PageOf may still give null, so it is tested first. Two records after three posted ones show
    // that the second f1 replaced the first.
    ASSERT_TRUE(CTestDriver::WaitFor([&] {
        return wnd->PageOf("3") && !wnd->PageOf("3")->IsLoading() && wnd->PageOf("3")->Count() == 2;
    }));
    EXPECT_EQ(DocListRows(h, "CloudDocFilePage"), 2);
    // The first "size" found is the one in the top row. The updated f1 is there, being newer than
    // f2 by its larger size, and 2048 / 1024 gives 2.00K, where the first batch would have shown
    // 1.50K.
    EXPECT_EQ(driver.GetText("size"), "2.00K");
    driver.SaveDocGrab("folvane-window");

    ASSERT_TRUE(driver.Type("searchEdit", "doc"));
    // "doc" fits doc.txt and not DOC.txt, so one of the two rows is left. The search runs some
    // time after the typing, hence the wait.
    ASSERT_TRUE(CTestDriver::WaitFor([&] {
        auto* result = static_cast<CListUI*>(driver.Find("SearchResultPage")->GetInterface("List"));
        return result->GetCount() == 1;
    }));
    ASSERT_TRUE(driver.Type("searchEdit", "zzz"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return driver.Find("noResult") != nullptr; }));

    // Another window registering clears the lists.
    SendMessage(h, kDocReportRegistered, 0, 0);
    // SendMessage returns after the window has handled the message, so the page and its list can
    // be checked without a wait.
    EXPECT_EQ(wnd->PageOf("3")->Count(), 0u);
    EXPECT_EQ(DocListRows(h, "CloudDocFilePage"), 0);
    DestroyWindow(h);
}

TEST_F(FolvaneWndTest, PickerChecksWithinItsLimitAndReturnsTheChosenFiles) {
    FileList picked{DocWndCloudFile("old", "old.txt", 1)};
    // The window gets a pointer to the caller's list, which already holds a file, and a limit of
    // 1. That file shows later whether the result replaces the old contents or is added to them.
    auto* wnd = new CFolvaneWnd(service, FolvaneWndLogic::ModeGetFile, &picked, 1, false);
    HWND h = Open(wnd);
    CTestDriver driver(h);
    ASSERT_TRUE(driver.Click("cloudDocFile"));
    // b.png is the newer one with size 200 and comes to row 0, a.pdf with 100 to row 1.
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
    // The window takes the check back itself after the reminder, so no more boxes are set than
    // files will be returned.
    EXPECT_FALSE(boxOf(1)->IsSelected());
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0], "已选择文件超过1项，不可再选择");
    driver.SaveDocGrab("folvane-picker");

    // ShowModal does not return until the window ends, so the click is queued first and runs from
    // the modal loop. Clicking before ShowModal would end the window too early for its result to
    // be read there.
    QTimer::singleShot(0, [h] { CTestDriver(h).Click("SelectFileBtn"); });
    EXPECT_EQ(wnd->ShowModal(), 6u);
    ASSERT_EQ(picked.size(), 1u);                   // replaced, not appended
    EXPECT_EQ(picked.front()->GetName(), "b.png");  // newest first
    EXPECT_EQ(picked.front()->GetRemotePath(), "http://127.0.0.1/download?id=b");
    // The addresses are asked for in one call at confirm time, not once per file or per check.
    EXPECT_EQ(service.filled, 1);
}

TEST_F(FolvaneWndTest, PickerCancelGivesTwo) {
    FileList picked;
    auto* wnd = new CFolvaneWnd(service, FolvaneWndLogic::ModeShare, &picked, 5, false);
    HWND h = Open(wnd);
    // Queued for the modal loop, as the next line blocks until the button has ended the window.
    QTimer::singleShot(0, [h] { CTestDriver(h).Click("cancelBtn"); });
    EXPECT_EQ(wnd->ShowModal(), 2u);
    EXPECT_TRUE(picked.empty());
}

TEST_F(FolvaneWndTest, ClosingWhileWorkRunsAsksAndHides) {
    auto* wnd = new CFolvaneWnd(service);
    HWND h = Open(wnd);
    // While the service reports running work, a plain close turns into a question. With the answer
    // 6 the window is hidden but lives on, so the work can report to it.
    service.running = true;
    SendMessage(h, WM_CLOSE, 0, 0);
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0], CFolvaneWnd::kQuietModeQuestion);
    EXPECT_TRUE(IsWindow(h));
    EXPECT_FALSE(IsWindowVisible(h));
    // The marker in wParam makes the window close without asking, even though work still runs. The
    // reminder count staying at 1 proves that no second question came.
    PostMessage(h, WM_CLOSE, CFolvaneWnd::kForcedClose, 0);
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
    EXPECT_EQ(reminders.size(), 1u);
}

TEST_F(FolvaneWndTest, OrganisationsAddTheirPages) {
    service.orgs = {{"11", "甲公司"}, {"12", "乙公司"}};
    // The last argument turns the organisation pages on; the other pickers here pass false and do
    // without them.
    auto* wnd = new CFolvaneWnd(service, FolvaneWndLogic::ModeGetFile, nullptr, 1, true);
    HWND h = Open(wnd);
    CTestDriver driver(h);
    auto* tab = static_cast<CTabLayoutUI*>(driver.Find("filePageTab")->GetInterface("TabLayout"));
    // Seven pages are always there and each organisation adds three: 7 + 2 * 3 = 13.
    ASSERT_EQ(tab->GetCount(), 13);
    // A key is the category 7, 8 or 9 followed by the organisation id, so "812" is category 8 of
    // organisation 12. The pages are grouped by organisation, in the order GetOrgList gave them.
    const char* keys[] = {"711", "811", "911", "712", "812", "912"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tab->GetItemAt(7 + i)->GetUserData(), keys[i]);
    ASSERT_TRUE(driver.Click("orgOfficeFile"));
    // The click reaches the entry of the first organisation, so category 8 is listed with the id
    // 11.
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return service.listed.back() == "811"; }));
    DestroyWindow(h);
}

// A cloud row through a download: queued, running with its speed, then done; an open asked for
// while it ran opens the file that came down. The tool bar asks for checked files first.
TEST_F(FolvaneWndTest, DownloadReportsDriveTheRowAndAPendingOpenOpensOnSuccess) {
    std::vector<std::string> opened;
    const std::string folder = env.path("saved").string();
    // The hooks take the place of the folder dialog and the desktop's opener. A chooser that
    // returns 1 was accepted and has put its path into the reference.
    DocWndHooks hooks;
    hooks.chooseFolder = [&](std::string& path, HWND) {
        path = folder;
        return 1;
    };
    hooks.shellOpen = [&](const std::string& path) {
        opened.push_back(path);
        return true;
    };
    SetDocWndHooks(hooks);
    auto* wnd = new CFolvaneWnd(service);
    HWND h = Open(wnd);
    CTestDriver driver(h);
    ASSERT_TRUE(driver.Click("cloudDocFile"));
    PostDocBatch(h, {DocWndCloudFile("f1", "report.txt", 4096)});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->PageOf("3") && wnd->PageOf("3")->Count() == 1; }));

    // The row has no local copy yet, so opening becomes a request to the service and the wish to
    // open is kept until the file is there.
    ASSERT_TRUE(driver.Click("openBtn"));
    ASSERT_EQ(service.actions.size(), 1u);
    EXPECT_EQ(service.actions[0], "open f1");

    auto file = DocWndCloudFile("f1", "report.txt", 4096);
    const std::string local = env.path("report.txt").string();
    // Sends a report of the open channel, with the event in lParam. The later "save" part uses
    // kDocReportDownload instead, and both drive the same row.
    auto post = [&](LPARAM event, OwnedMessagePayload payload) {
        PostOwnedMessage(h, kDocReportOpen, std::move(payload), event);
    };
    post(kDocDownloadStarted, MakeMessagePayload(std::make_unique<DocFileResult>(DocFileResult{199, *file})));
    // The numbers are the total size, the bytes done and the time in milliseconds: 1536 bytes at
    // the one-second mark are 1536 / 1024 = 1.50KB/S.
    post(kDocDownloadProgress,
         MakeMessagePayload(std::make_unique<DocProgress>(DocProgress{4096, 1536, 1000, *file})));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return driver.GetText("tip") == "1.50KB/S"; }));
    // half a second later: the bar moves, the speed stays
    post(kDocDownloadProgress,
         MakeMessagePayload(std::make_unique<DocProgress>(DocProgress{4096, 3072, 1500, *file})));
    ASSERT_TRUE(CTestDriver::WaitFor([&] {
        auto* bar = static_cast<CProgressUI*>(driver.Find("progress")->GetInterface("Progress"));
        // 3072 of 4096 bytes is 75 percent. Only 500 ms have passed since the last report, which
        // moves the bar but is too short for a new speed.
        return bar->GetValue() == 75;
    }));
    EXPECT_EQ(driver.GetText("tip"), "1.50KB/S");
    // The tag of "cancel" mirrors the state of the row, which decides what a click on it does: 2
    // while running, 3 after success and 5 after a failed download.
    EXPECT_EQ(driver.Find("cancel")->GetTag(), 2u);
    driver.SaveDocGrab("folvane-window-transfer");

    {
        // The file must be on disk before the end report, because the row opens that path as soon
        // as it hears of the success.
        std::FILE* f = std::fopen(local.c_str(), "w");
        ASSERT_TRUE(f);
        std::fclose(f);
    }
    // The end report carries its own copy of the record, and this path in it is how the row learns
    // where the file went.
    file->SetLocalPath(local);
    post(kDocDownloadEnded, MakeMessagePayload(std::make_unique<DocFileResult>(DocFileResult{200, *file})));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, std::vector<std::string>{local});
    EXPECT_EQ(driver.GetText("tip"), "下载成功");
    EXPECT_EQ(driver.Find("cancel")->GetTag(), 3u);
    EXPECT_EQ(driver.Find("openBtn")->GetTag(), 0u);
    // the row's file is local now: opening it again needs no download
    ASSERT_TRUE(driver.Click("openBtn"));
    // No wait is needed: the click is handled before it returns. The unchanged count of service
    // actions shows that the local copy was used.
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
    // Posts a start with 199 and then an end with 404 for the same file, so the row first leaves
    // its finished state and then fails.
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
    // The hooks hold references to this test's locals and would outlive them, so they are cleared
    // before the test returns.
    SetDocWndHooks({});
    DestroyWindow(h);
}

// "openBtn" of a received file hands it to the desktop's opener (xdg-open on the PATH); when the
// opener cannot be started the user reads why, not a code.
TEST_F(FolvaneWndTest, OpeningALocalFileGoesThroughTheDesktopsOpener) {
    // The row's file is real, so the cases below differ in the opener alone.
    const std::string file = env.path("letter.txt").string();
    vt::test::WriteFile(file, "letter");
    const std::filesystem::path bin = env.path("bin");
    std::filesystem::create_directories(bin);
    const std::filesystem::path opener = bin / "xdg-open";
    const std::string handed = env.path("handed").string();
    // Kept so the PATH can be put back; inside the cases it names one folder, where an opener
    // installed on the machine cannot be found.
    const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    struct Case {
        const char* name;
        bool present, executable;
        const char* reminder;  // empty: opened
    } cases[] = {
        {"no opener", false, false, "打开本地文件失败：没有找到打开文件的程序，请安装 xdg-utils 后再试"},
        {"opener not runnable", true, false, "打开本地文件失败：没有权限运行打开文件的程序"},
        {"opener", true, true, ""},
    };
    auto received = std::make_shared<CFileDetail>(CategoryReceived);
    received->SetFileId("r1");
    received->SetName("letter.txt");
    // A received file has a sender, whose id the service turns into a display name.
    received->SetFrom("u2");
    received->SetLocalPath(file);
    auto* wnd = new CFolvaneWnd(service);
    HWND h = Open(wnd);
    CTestDriver driver(h);
    PostDocBatch(h, {received});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->PageOf("1") && wnd->PageOf("1")->Count() == 1; }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing a file that is not there is no error, so this also works in the first round.
        // Each case thus starts without an opener.
        std::filesystem::remove(opener);
        if (c.present) {
            // The script writes its first argument to "handed", which tells later what path it was
            // given. It needs nothing from the PATH: the shell has a full path and printf is built
            // into it.
            vt::test::WriteFile(opener, "#!/bin/sh\nprintf '%s' \"$1\" > '" + handed + "'\n");
            // Without the execute bit the opener is found but cannot be started, which must read
            // differently from one that is missing.
            std::filesystem::permissions(opener, c.executable ? std::filesystem::perms::owner_all
                                                              : std::filesystem::perms::owner_read |
                                                                    std::filesystem::perms::owner_write);
        }
        reminders.clear();
        setenv("PATH", bin.c_str(), 1);
        const bool clicked = driver.Click("openBtn");
        // Put back before the assertion, since a failing ASSERT leaves the test at once and would
        // let the short PATH leak into the tests after it.
        setenv("PATH", oldPath.c_str(), 1);
        ASSERT_TRUE(clicked);
        if (*c.reminder) {
            EXPECT_EQ(reminders, std::vector<std::string>{c.reminder});
            continue;
        }
        EXPECT_TRUE(reminders.empty());
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return std::filesystem::exists(handed); }));
        std::string got;
        // The shell creates the file before printf fills it, so its mere existence is not enough;
        // it is read again until the whole path is in it.
        ASSERT_TRUE(CTestDriver::WaitFor([&] {
            std::ifstream in(handed);
            std::getline(in, got);
            return got == file;
        }));
    }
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
    // Wraps results as one batch report. The targets are set to an empty map, so the window has a
    // map to pass on with the forwarded files.
    auto batch = [&](std::vector<DocFileResult> results) {
        auto b = std::make_unique<DocBatchResult>();
        b->targets = std::make_shared<ForwardTargets>();
        b->results = std::move(results);
        return MakeMessagePayload(std::move(b));
    };
    // Two ways to fail: the first result says 200 but its local file does not exist, the second
    // carries the code 500. Each gives its own reminder, and as no file is left over nothing is
    // passed to the service and the window stays.
    PostOwnedMessage(h, kDocReportForward, batch({{200, *gone}, {500, *DocWndCloudFile("x", "x.txt", 1)}}),
                     kDocForwardEnded);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return reminders.size() == 2; }));
    EXPECT_EQ(reminders, (std::vector<std::string>{"文件不存在", "操作失败"}));
    EXPECT_TRUE(service.actions.empty());
    EXPECT_TRUE(IsWindow(h));

    // A share that went through is passed on but does not end this window, which was opened to
    // forward.
    PostOwnedMessage(h, kDocReportShare, batch({{200, *DocWndCloudFile("s", "s.txt", 1)}}), kDocShareEnded);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !service.actions.empty(); }));
    EXPECT_EQ(service.actions.back(), "shared s");
    EXPECT_TRUE(IsWindow(h));

    PostOwnedMessage(h, kDocReportForward, batch({{200, *DocWndCloudFile("y", "y.txt", 1)}}),
                     kDocForwardEnded);
    // The forward with a good file both reaches the service and ends the window, so the handle is
    // no longer valid.
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
    EXPECT_EQ(service.actions.back(), "forwarded y");
}

// The forward picker: "sendFileBtn" is off until a file is checked, then forwards the checked files
// to the caller's targets (the same map, not a copy) at once; the window stays until the result.
TEST_F(FolvaneWndTest, ForwardPickerSendsTheCheckedFilesToTheCallersTargets) {
    auto targets = std::make_shared<ForwardTargets>(ForwardTargets{{1, "u2@z"}, {4, "room@conference.z"}});
    // This constructor takes targets instead of a mode and sets the forward mode by itself, as the
    // check of GetMode shows.
    auto* wnd = new CFolvaneWnd(service, targets, 5);
    HWND h = Open(wnd);
    ASSERT_TRUE(IsWindow(h));
    EXPECT_EQ(wnd->GetMode(), FolvaneWndLogic::ModeForward);
    CTestDriver driver(h);
    ASSERT_TRUE(driver.Click("cloudDocFile"));
    PostDocBatch(h, {DocWndCloudFile("a", "a.pdf", 100), DocWndCloudFile("b", "b.txt", 7)});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->PageOf("3")->Count() == 2; }));
    EXPECT_TRUE(driver.IsVisible("sendFileBtn"));
    EXPECT_FALSE(driver.Find("sendFileBtn")->IsEnabled());
    // Empties the record just before the step under test, so that index 0 below is the request the
    // button makes.
    service.actions.clear();

    DocCheckRow(h, "CloudDocFilePage", 1);
    ASSERT_TRUE(driver.Find("sendFileBtn")->IsEnabled());
    ASSERT_TRUE(driver.Click("sendFileBtn"));
    ASSERT_EQ(service.actions.size(), 1u);
    // The expected id is read from the page's row rather than written out, so the check follows
    // the sort order: row 1 is b, the older file.
    EXPECT_EQ(service.actions[0], "transmit " + wnd->PageOf("3")->Row(1).file->GetFileId());
    // Compares the pointers, so a copy of the map would fail even with the same targets in it.
    EXPECT_EQ(service.transmitTargets, targets);
    EXPECT_TRUE(IsWindow(h));
    driver.SaveDocGrab("folvane-forward-picker");

    auto result = std::make_unique<DocBatchResult>();
    result->targets = targets;
    // The result goes back with the same map and a copy of the row's record, as a finished
    // transmit would report it.
    result->results.push_back({200, *wnd->PageOf("3")->Row(1).file});
    PostOwnedMessage(h, kDocReportForward, MakeMessagePayload(std::move(result)), kDocForwardEnded);
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
    EXPECT_EQ(service.actions.back().rfind("forwarded ", 0), 0u);
}

// The share picker shares the chosen files and ends with 6 once the service answered; the caller's
// list then holds what was shared.
TEST_F(FolvaneWndTest, SharePickerEndsWhenTheShareResultCame) {
    // Starts with an old entry, so the check at the end shows that the result takes its place.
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
    // Runs inside ShowModal below. The locals it refers to stay alive because the test is blocked
    // there until the window ends.
    QTimer::singleShot(0, [&, h] {
        CTestDriver(h).Click("SelectFileBtn");
        // still open: nothing is shared yet
        EXPECT_TRUE(IsWindow(h));
        EXPECT_EQ(service.actions, std::vector<std::string>{"share a"});
        auto result = std::make_unique<DocBatchResult>();
        auto shared = *DocWndCloudFile("a", "a.pdf", 100);
        // Set on the reported copy alone. Finding this address in "picked" later proves that the
        // caller gets the records of the result, not the row that was checked.
        shared.SetRemotePath("http://127.0.0.1/share/a");
        result->results = {{200, shared}};
        // Posted, not sent: the modal loop handles it after this lambda has returned, and that
        // ends the window with 6.
        PostOwnedMessage(h, kDocReportShare, MakeMessagePayload(std::move(result)), kDocShareEnded);
    });
    EXPECT_EQ(wnd->ShowModal(), 6u);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked.front()->GetRemotePath(), "http://127.0.0.1/share/a");
}

// The cloud folder chooser shows the first file and the count; the folder chosen once is the one a
// later chooser confirmed without a choice gives; cancel gives 2 and keeps it. Losing the focus
// does not close it.
TEST_F(FolvaneWndTest, CloudFolderChooserShowsTheFilesAndKeepsTheLastChoice) {
    // The text the closed combo shows for each category, used to check which folder a new chooser
    // starts with.
    const std::map<int, std::string> kFolderTexts = {
        {3, "我的云盘 / 文档"}, {4, "我的云盘 / 图片"}, {5, "我的云盘 / 重要文件"}, {6, "我的云盘 / 其他"}};
    const std::vector<std::shared_ptr<CFileDetail>> three{
        DocWndCloudFile("a", "a.pdf", 1), DocWndCloudFile("b", "b.png", 2), DocWndCloudFile("c", "c.txt", 3)};
    struct Step {
        FileList files;
        int select;  // "DirectoryCombo" item to select, -1 none
        const char* button;
        const char* countText;
        // Item i stands for category 3 + i. Item 1 gives 4, no choice keeps 4, item 2 is dropped
        // by the cancel so 4 stays, and item 3 gives 6.
        int result, category;
    } steps[] = {{{three.begin(), three.end()}, 1, "confirmBtn", "等3个文件", 6, 4},
                 {{three[2]}, -1, "confirmBtn", "1个文件", 6, 4},
                 {{three[0]}, 2, "cancelBtn", "1个文件", 2, 4},
                 {{three[1]}, 3, "confirmBtn", "1个文件", 6, 6}};
    // The steps build on one another, as the last folder is kept for the whole program. What the
    // first chooser opens with depends on earlier use, so the preselection is checked from the
    // second step on, against the category of the step before.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.countText);
        std::string name, count, icon, shown;
        QTimer::singleShot(0, [&] {
            // The chooser is created inside ShowSaveAsDialog, which gives no handle out, so it has
            // to be found by class and caption.
            HWND h = FindWindow("VeltisVTGuiFrame", CSaveAsDialog::kCaption);
            if (!h)
                return;
            CTestDriver driver(h);
            shown = static_cast<CComboUI*>(driver.Find("DirectoryCombo")->GetInterface("Combo"))->GetText();
            name = driver.GetText("oneFileName");
            count = driver.GetText("selectedFiles");
            icon = driver.Find("oneFileIcon")->GetBkImage();
            if (step.select >= 0)
                static_cast<CComboUI*>(driver.Find("DirectoryCombo")->GetInterface("Combo"))
                    ->SelectItem(step.select);
            // unlike the menus on the same base, losing the focus leaves it open
            ::SendMessage(h, WM_KILLFOCUS, 0, 0);
            // Comes after the focus message on purpose: had that closed the window, the click
            // could not deliver the expected result.
            driver.Click(step.button);
        });
        int category = 0;
        // Blocks until the queued lambda has pressed the button; the texts it collected are
        // checked after that, when the window is gone.
        EXPECT_EQ(ShowSaveAsDialog(nullptr, category, step.files), step.result);
        // it opened with the folder chosen last time chosen
        if (&step != &steps[0])
            EXPECT_EQ(shown, kFolderTexts.at((&step - 1)->category));
        EXPECT_EQ(category, step.category);
        EXPECT_EQ(name, step.files.front()->GetName());
        EXPECT_EQ(count, step.countText);
        EXPECT_EQ(icon, FolvaneWndLogic::FindFileIcon(step.files.front()->GetName()));
    }
}

// Move asks for the folder and moves only into another one; the checked received files go up
// into the chosen folder.
TEST_F(FolvaneWndTest, MoveAndUploadCheckedGoIntoTheChosenCloudFolder) {
    // Read by the hook at the time of the call, so changing them between clicks changes what the
    // next chooser answers.
    int chooserResult = 6, chosenFolder = 4;
    std::vector<size_t> chooserFiles;
    DocWndHooks hooks;
    hooks.chooseCloudFolder = [&](int& category, const FileList& files, HWND) {
        chooserFiles.push_back(files.size());
        category = chosenFolder;
        return chooserResult;
    };
    SetDocWndHooks(hooks);
    auto* wnd = new CFolvaneWnd(service);
    HWND h = Open(wnd);
    CTestDriver driver(h);
    ASSERT_TRUE(driver.Click("cloudImageFile"));
    auto picture = DocWndCloudFile("p1", "p.png", 10);
    // Set before posting, because the batch is sorted into pages by category and this record
    // belongs on page "4".
    picture->SetCategory(CategoryCloudImage);
    PostDocBatch(h, {picture});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->PageOf("4") && wnd->PageOf("4")->Count() == 1; }));
    DocCheckRow(h, "CloudImageFilePage", 0);

    // The picture lies in folder 4. Confirming 4 moves nothing as it is already there, a cancelled
    // 5 moves nothing either, and a confirmed 5 gives "move 5 p1". The row stays checked through
    // all three rounds.
    const struct {
        int result, folder;
        const char* action;  // empty: nothing asked of the service
    } moves[] = {{6, 4, ""}, {2, 5, ""}, {6, 5, "move 5 p1"}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.folder);
        service.actions.clear();
        chooserResult = m.result;
        chosenFolder = m.folder;
        ASSERT_TRUE(DocClickTool(h, "moveBtn"));
        EXPECT_EQ(service.actions,
                  m.action[0] ? std::vector<std::string>{m.action} : std::vector<std::string>{});
    }
    // The chooser was opened in each round with the one checked file, even where no move followed.
    EXPECT_EQ(chooserFiles, (std::vector<size_t>{1, 1, 1}));

    ASSERT_TRUE(driver.Click("receivedFile"));
    auto received = std::make_shared<CFileDetail>(CategoryReceived);
    received->SetName("got.txt");
    received->SetFileId("r1");
    received->SetDateTime(CDateTime(1714525620));
    PostDocBatch(h, {received});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->PageOf("1") && wnd->PageOf("1")->Count() == 1; }));
    EXPECT_FALSE(DocClickTool(h, "saveAsCloudFileBtn"));  // off while nothing is checked
    DocCheckRow(h, "ReceivedFilePage", 0);
    service.actions.clear();
    chooserResult = 6;
    chosenFolder = 6;
    ASSERT_TRUE(DocClickTool(h, "saveAsCloudFileBtn"));
    // The received file goes up under its own id, with the chosen folder 6 as target.
    EXPECT_EQ(service.actions, std::vector<std::string>{"upload 6 r1"});
    SetDocWndHooks({});
    DestroyWindow(h);
}

// Files from the computer: the chooser decides the folder, its page shows them pinned on top and
// is selected, then they go up; a cancelled chooser adds nothing.
TEST_F(FolvaneWndTest, UploadFromTheComputerPinsTheNewRowsInTheChosenFolder) {
    const std::string path = env.path("notes.txt").string();
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        // Five bytes, which the new row must show as its size further down.
        std::fputs("12345", f);
        std::fclose(f);
    }
    // Starts as a cancel; the same button is pressed again later with 6.
    int chooserResult = 2;
    DocWndHooks hooks;
    hooks.chooseLocalFiles = [&](HWND) {
        return std::vector<std::pair<std::string, std::string>>{{"notes.txt", path}};
    };
    hooks.chooseCloudFolder = [&](int& category, const FileList&, HWND) {
        category = 5;
        return chooserResult;
    };
    SetDocWndHooks(hooks);
    auto* wnd = new CFolvaneWnd(service);
    HWND h = Open(wnd);
    CTestDriver driver(h);
    ASSERT_TRUE(driver.Click("cloudDocFile"));
    PostDocBatch(h, {DocWndCloudFile("old", "old.txt", 1)});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->PageOf("3") && wnd->PageOf("3")->Count() == 1; }));
    service.actions.clear();
    ASSERT_TRUE(DocClickTool(h, "UploadFromLocalBtn"));
    EXPECT_TRUE(service.actions.empty());
    // The chooser named folder 5 even though it was cancelled, so this shows that the return value
    // decides and not the category it filled in.
    EXPECT_EQ(wnd->PageOf("5")->Count(), 0u);

    chooserResult = 6;
    ASSERT_TRUE(DocClickTool(h, "UploadFromLocalBtn"));
    // A file from the computer has no id from the service yet; its path serves as the id, and that
    // is why it ends the line.
    EXPECT_EQ(service.actions, std::vector<std::string>{"upload 5 " + path});
    // The row is added during the click, before the service has reported anything, so no wait is
    // needed.
    ASSERT_EQ(wnd->PageOf("5")->Count(), 1u);
    EXPECT_TRUE(wnd->PageOf("5")->Row(0).pinned);
    EXPECT_EQ(wnd->PageOf("5")->Row(0).file->GetSize(), 5u);
    EXPECT_EQ(wnd->PageOf("5")->Row(0).file->GetCategory(), CategoryCloudImportant);
    EXPECT_EQ(DocListRows(h, "CloudImportantFilePage"), 1);
    // The tree on the left has to follow to the chosen folder, or the user would not see the new
    // row.
    auto* tree = static_cast<CListUI*>(driver.Find("fileCategory")->GetInterface("List"));
    EXPECT_EQ(tree->GetItemAt(tree->GetCurSel())->GetName(), "cloudImportantFile");
    EXPECT_EQ(service.listed.back(), "5");  // the chosen folder's page is shown and listed
    EXPECT_EQ(wnd->PageOf("3")->Count(), 1u);
    SetDocWndHooks({});
    DestroyWindow(h);
}

// Once its upload went through, the pinned row of a file from the computer gives way to the file as
// the service lists it: a row with its check box.
TEST_F(FolvaneWndTest, AnUploadedFileIsListedAgainWithItsCheckBox) {
    const std::string path = env.path("up.txt").string();
    vt::test::WriteFile(path, "up");
    DocWndHooks hooks;
    hooks.chooseLocalFiles = [&](HWND) {
        return std::vector<std::pair<std::string, std::string>>{{"up.txt", path}};
    };
    hooks.chooseCloudFolder = [&](int& category, const FileList&, HWND) {
        category = CategoryCloudDoc;
        return 6;
    };
    SetDocWndHooks(hooks);
    auto* wnd = new CFolvaneWnd(service);
    HWND h = Open(wnd);
    CTestDriver driver(h);
    ASSERT_TRUE(driver.Click("cloudDocFile"));
    ASSERT_TRUE(DocClickTool(h, "UploadFromLocalBtn"));
    ASSERT_EQ(wnd->PageOf("3")->Count(), 1u);
    // Copied now because the row and its record leave the page when the upload ends, and the
    // report needs the same file.
    auto pinned = std::make_shared<CFileDetail>(*wnd->PageOf("3")->Row(0).file);
    // Looks the box up again on every call, since the row it belongs to is replaced between the
    // checks.
    auto rowBox = [&] {
        CListUI* list = static_cast<CListUI*>(
            static_cast<CContainerUI*>(driver.Find("CloudDocFilePage")->GetInterface("Container"))
                ->FindSubControl("fileList")
                ->GetInterface("List"));
        return static_cast<CContainerUI*>(list->GetItemAt(0)->GetInterface("Container"))
            ->FindSubControl("selectOpt");
    };
    EXPECT_FALSE(rowBox()->IsVisible());

    // Emptied so that the forced listing after the upload is the one entry expected below.
    service.listed.clear();
    PostOwnedMessage(h, kDocReportUpload,
                     MakeMessagePayload(std::make_unique<DocFileResult>(DocFileResult{200, *pinned})),
                     kDocUploadEnded);
    // A finished upload takes the pinned row away. The page is empty until the service lists the
    // file under its real id, which the requested reload brings about.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->PageOf("3")->Count() == 0; }));
    EXPECT_EQ(service.listed, std::vector<std::string>{"reload 3"});
    PostDocBatch(h, {DocWndCloudFile("S9", "up.txt", 2)});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->PageOf("3")->Count() == 1; }));
    EXPECT_TRUE(rowBox()->IsVisible());
    // its folder is the one of the copy it went up from; another file of the page has none
    EXPECT_EQ(wnd->PageOf("3")->Row(0).file->GetLocalPath(), path);
    // Same name but another id and size: the name alone must not give this file the path of the
    // uploaded copy.
    PostDocBatch(h, {DocWndCloudFile("S10", "up.txt", 3)});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->PageOf("3")->Count() == 2; }));
    std::vector<std::string> shown;
    // This hook is filled in after the first SetDocWndHooks, so the set is handed over a second
    // time.
    hooks.showInFolder = [&](const std::string& folderOf) { shown.push_back(folderOf); };
    SetDocWndHooks(hooks);
    // Finds the row by record, since sorting decides where S9 ends up. With two rows, 1 - s9 is
    // the other one: 0 gives 1 and 1 gives 0.
    const int s9 = wnd->PageOf("3")->Find(*DocWndCloudFile("S9", "up.txt", 2));
    ASSERT_GE(s9, 0);
    CListUI* list = static_cast<CListUI*>(
        static_cast<CContainerUI*>(driver.Find("CloudDocFilePage")->GetInterface("Container"))
            ->FindSubControl("fileList")
            ->GetInterface("List"));
    // A row command carries the row's control in lParam. SendMessage runs it to the end, so the
    // results can be read straight after.
    SendMessage(h, FolvaneWndLogic::kDocCommandMsg, FolvaneWndLogic::CmdOpenDirectory,
                reinterpret_cast<LPARAM>(list->GetItemAt(s9)));
    SendMessage(h, FolvaneWndLogic::kDocCommandMsg, FolvaneWndLogic::CmdOpenDirectory,
                reinterpret_cast<LPARAM>(list->GetItemAt(1 - s9)));
    EXPECT_EQ(shown, std::vector<std::string>{path});
    EXPECT_EQ(reminders, std::vector<std::string>{"文件不存在"});
    SetDocWndHooks({});
    DestroyWindow(h);
}

// "save as" moves a local copy to the chosen place and the row opens it there; a file without one
// is downloaded to the chosen place; a cancelled name does nothing.
TEST_F(FolvaneWndTest, SaveAsMovesTheLocalCopyOrDownloadsToTheChosenName) {
    const std::string local = env.path("kept.txt").string();
    {
        FILE* f = std::fopen(local.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fputs("kept", f);
        std::fclose(f);
    }
    std::string proposed, answerPath;
    DocWndHooks hooks;
    // Notes the name the window proposes, then answers with answerPath. While that is empty the
    // hook returns 0, which is a cancel.
    hooks.chooseSaveName = [&](std::string& path, HWND) {
        proposed = path;
        path = answerPath;
        return answerPath.empty() ? 0 : 1;
    };
    SetDocWndHooks(hooks);
    auto* wnd = new CFolvaneWnd(service);
    HWND h = Open(wnd);
    CTestDriver driver(h);
    ASSERT_TRUE(driver.Click("cloudDocFile"));
    auto kept = DocWndCloudFile("k1", "kept.txt", 20);
    kept->SetLocalPath(local);
    PostDocBatch(h, {kept});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->PageOf("3") && wnd->PageOf("3")->Count() == 1; }));
    service.actions.clear();

    ASSERT_TRUE(driver.Click("saveAsBtn"));  // cancelled
    // a file with a copy here is proposed in the home folder, not over its copy
    EXPECT_EQ(proposed, std::string(getenv("HOME")) + "/kept.txt");
    EXPECT_TRUE(std::filesystem::exists(local));

    answerPath = env.path("moved.txt").string();
    ASSERT_TRUE(driver.Click("saveAsBtn"));
    // The copy is moved and not duplicated: the old path is gone, the new one exists, and the
    // service was not needed.
    EXPECT_FALSE(std::filesystem::exists(local));
    EXPECT_TRUE(std::filesystem::exists(answerPath));
    // The open button carries the path it will open, so it has to change along with the move.
    EXPECT_EQ(driver.Find("openBtn")->GetUserData(), answerPath);
    EXPECT_TRUE(service.actions.empty());

    PostOwnedMessage(h, kDocReportRegistered, 0, 0);
    PostDocBatch(h, {DocWndCloudFile("r1", "remote.txt", 30)});
    // The count alone would not do: it is already 1 from the old row until the clearing message is
    // handled. The name shows that the new row is the one listed.
    ASSERT_TRUE(CTestDriver::WaitFor(
        [&] { return wnd->PageOf("3")->Count() == 1 && driver.GetText("name") == "remote.txt"; }));
    const std::string target = env.path("remote-copy.txt").string();
    answerPath = target;
    service.receiveFolder = env.path("FileRecv").string();
    // The folder is created for real before the click, so that the proposal can lie in an existing
    // place.
    std::filesystem::create_directories(service.receiveFolder);
    ASSERT_TRUE(driver.Click("saveAsBtn"));
    EXPECT_EQ(proposed, service.receiveFolder + "/remote.txt") << "in the folder of received files";
    // The chosen path appears in the line, so the window had put it into the record before it
    // asked for the download.
    EXPECT_EQ(service.actions, std::vector<std::string>{"download " + target + " r1"});
    SetDocWndHooks({});
    DestroyWindow(h);
}

// A row may go while its "save as" dialog is open (the result of a move arrives meanwhile): the
// save goes on with the file, and only a row still listed is touched afterwards.
TEST_F(FolvaneWndTest, SaveAsOutlivesARowThatWentWhileTheDialogWasOpen) {
    struct Case {
        const char* name;
        bool local;  // a local copy exists: it is moved, else the file is downloaded
    } cases[] = {{"copy.txt", true}, {"remote.txt", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string local = env.path(std::string("here-") + c.name).string();
        if (c.local)
            vt::test::WriteFile(local, "here");
        auto file = DocWndCloudFile(c.name, c.name, 7);
        if (c.local)
            file->SetLocalPath(local);
        // Declared ahead of the hook, which refers to them but runs much later, after both have
        // been set.
        HWND h = nullptr;
        CFolvaneWnd* wnd = nullptr;
        const std::string target = env.path(std::string("saved-") + c.name).string();
        DocWndHooks hooks;
        hooks.chooseSaveName = [&](std::string& path, HWND) {
            auto moved = std::make_unique<DocBatchResult>();
            // The folder the files were moved to. The window lists it anew once the report has
            // come, seen below as "reload 5".
            moved->category = CategoryCloudImportant;
            moved->results.push_back({200, *file});
            PostOwnedMessage(h, kDocReportMove, MakeMessagePayload(std::move(moved)), kDocMoveEnded);
            // WaitFor lets the window handle its messages, so the row is truly gone while the
            // caller is still in the middle of its "save as".
            EXPECT_TRUE(CTestDriver::WaitFor([&] { return wnd->PageOf("3")->Count() == 0; }));
            path = target;
            return 1;
        };
        SetDocWndHooks(hooks);
        wnd = new CFolvaneWnd(service);
        h = Open(wnd);
        CTestDriver driver(h);
        ASSERT_TRUE(driver.Click("cloudDocFile"));
        PostDocBatch(h, {file});
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->PageOf("3") && wnd->PageOf("3")->Count() == 1; }));
        service.actions.clear();
        // The click returns after the hook and the rest of the save have run, so the results can
        // be checked at once.
        ASSERT_TRUE(driver.Click("saveAsBtn"));
        EXPECT_EQ(DocListRows(h, "CloudDocFilePage"), 0);
        if (c.local) {
            EXPECT_TRUE(std::filesystem::exists(target));
            EXPECT_FALSE(std::filesystem::exists(local));
            EXPECT_TRUE(service.actions.empty());
        } else {
            // The file's id is its name in this test, hence c.name at the end of the line.
            EXPECT_EQ(service.actions, std::vector<std::string>{"download " + target + " " + c.name});
        }
        EXPECT_EQ(service.listed.back(), "reload 5");  // the move's folder is listed again
        SetDocWndHooks({});
        DestroyWindow(h);
    }
}

// The "more" menu of a row posts its command with the row and closes; the window carries it out
// on that row; a command for a row no longer listed is dropped.
TEST_F(FolvaneWndTest, MoreMenuCommandsActOnTheirRow) {
    const std::string local = env.path("here.txt").string();
    {
        FILE* f = std::fopen(local.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fputs("here", f);
        std::fclose(f);
    }
    std::vector<std::string> shown;
    DocWndHooks hooks;
    hooks.showInFolder = [&](const std::string& path) { shown.push_back(path); };
    hooks.chooseCloudFolder = [&](int& category, const FileList&, HWND) {
        category = 5;
        return 6;
    };
    SetDocWndHooks(hooks);
    auto* wnd = new CFolvaneWnd(service);
    HWND h = Open(wnd);
    CTestDriver driver(h);
    ASSERT_TRUE(driver.Click("cloudDocFile"));
    auto file = DocWndCloudFile("m1", "here.txt", 4);
    file->SetLocalPath(local);
    PostDocBatch(h, {file});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->PageOf("3") && wnd->PageOf("3")->Count() == 1; }));
    service.actions.clear();

    // Opens the row's menu, selects the named item and waits until the menu has gone. False means
    // that the button or the menu was not there, or that the menu stayed open.
    auto choose = [&](const char* item) {
        if (!driver.Click("moreBtn"))
            return false;
        HWND menu = FindWindow("VeltisVTGuiFrame", "NmMenu");
        if (!menu)
            return false;
        // The menu is a window of its own, so it needs its own driver.
        CTestDriver menuDriver(menu);
        auto* list = static_cast<CListUI*>(menuDriver.Find("MoreMenu_Cloud")->GetInterface("List"));
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetItemAt(i)->GetName() == item)
                list->SelectItem(i);
        return CTestDriver::WaitFor([&] { return !IsWindow(menu); });
    };
    ASSERT_TRUE(choose("openDirectory"));
    // The menu posts its command, so the window may carry it out after the menu has closed.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !shown.empty(); }));
    EXPECT_EQ(shown, std::vector<std::string>{local});

    ASSERT_TRUE(choose("move"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !service.actions.empty(); }));
    EXPECT_EQ(service.actions, std::vector<std::string>{"move 5 m1"});
    auto* tree = static_cast<CListUI*>(driver.Find("fileCategory")->GetInterface("List"));
    // The window switches to the folder moved to as soon as the move is asked for; no result has
    // been reported here.
    EXPECT_EQ(tree->GetItemAt(tree->GetCurSel())->GetName(), "cloudImportantFile");

    // a control that is no listed row: nothing happens
    service.actions.clear();
    // The search button is a valid control but not a row of the list, so the command finds nothing
    // to act on.
    SendMessage(h, FolvaneWndLogic::kDocCommandMsg, FolvaneWndLogic::CmdShareToWorkshop,
                reinterpret_cast<LPARAM>(driver.Find("searchBtn")));
    EXPECT_TRUE(service.actions.empty());
    SetDocWndHooks({});
    DestroyWindow(h);
}

// The sort menu shows the arrow on the page's key; choosing a key sorts the page's rows, the
// same key again the other way.
TEST_F(FolvaneWndTest, SortMenuReordersTheRows) {
    auto* wnd = new CFolvaneWnd(service);
    HWND h = Open(wnd);
    CTestDriver driver(h);
    ASSERT_TRUE(driver.Click("cloudDocFile"));
    // Sizes 300, 100 and 200 also set the times, so the page starts as a, c, b, newest first.
    PostDocBatch(h, {DocWndCloudFile("a", "a.txt", 300), DocWndCloudFile("b", "b.txt", 100),
                     DocWndCloudFile("c", "c.txt", 200)});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->PageOf("3") && wnd->PageOf("3")->Count() == 3; }));
    // Joins the names from top to bottom, so one string tells the whole order: "b.txtc.txta.txt"
    // is b, c, a.
    auto namesShown = [&] {
        auto* page = static_cast<CContainerUI*>(driver.Find("CloudDocFilePage")->GetInterface("Container"));
        auto* list = static_cast<CListUI*>(page->FindSubControl("fileList")->GetInterface("List"));
        std::string names;
        for (int i = 0; i < list->GetCount(); ++i)
            names += static_cast<CContainerUI*>(list->GetItemAt(i)->GetInterface("Container"))
                         ->FindSubControl("name")
                         ->GetText();
        return names;
    };
    // The rounds follow from one another. By size gives 100, 200, 300, so b, c, a; by size again
    // turns it into a, c, b; by time then gives b, c, a, because times rise with sizes. The icons
    // are those left by the round before.
    const struct {
        const char* item;
        std::string timeIcon, sizeIcon;  // before the choice; "" none, else the arrow's file
        const char* order;
    } steps[] = {{"orderbysize", "order_up", "", "b.txtc.txta.txt"},
                 {"orderbysize", "", "order_down", "a.txtc.txtb.txt"},
                 {"orderbytime", "", "order_up", "b.txtc.txta.txt"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.item);
        ASSERT_TRUE(DocClickTool(h, "orderBtn"));
        HWND menu = FindWindow("VeltisVTGuiFrame", "NmMenu");
        ASSERT_TRUE(menu);
        CTestDriver menuDriver(menu);
        auto iconOf = [&](const char* item) {
            return static_cast<CContainerUI*>(menuDriver.Find(item)->GetInterface("Container"))
                ->FindSubControl("icon")
                ->GetBkImage();
        };
        const std::string timeIcon = iconOf("orderbytime"), sizeIcon = iconOf("orderbysize");
        EXPECT_EQ(timeIcon.empty(), step.timeIcon.empty());
        EXPECT_EQ(sizeIcon.empty(), step.sizeIcon.empty());
        // One of the two expected names is empty in each round, so the joined text is simply the
        // one arrow to look for.
        EXPECT_NE((timeIcon + sizeIcon).find(step.timeIcon + step.sizeIcon), std::string::npos);
        auto* list = static_cast<CListUI*>(menuDriver.Find("orderMenuList")->GetInterface("List"));
        // The item is found by name and turned into its index, so the test does not depend on the
        // order of the menu.
        list->SelectItem(list->GetItemIndex(menuDriver.Find(step.item)));
        // The menu closing and the rows being sorted are separate steps, so both have to be true
        // before the next round.
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(menu) && namesShown() == step.order; }));
    }
    DestroyWindow(h);
}

// The delete question: confirm hands over the option's state, cancel and the title bar's close do
// not confirm; losing the focus does not close it.
TEST_F(FolvaneWndTest, DeleteQuestionGivesTheLocalCopiesChoice) {
    // A result of -1 stands for "something other than 6", as the title bar's close need not give
    // the same number as "Cancel". A checked option counts only with "Confirm".
    const struct {
        bool check;
        const char* button;
        int result;
        bool deleteLocal;
    } cases[] = {{false, "Confirm", 6, false},
                 {true, "Confirm", 6, true},
                 {true, "Cancel", 2, false},
                 {true, "closebtn", -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QTimer::singleShot(0, [&] {
            // ShowDeleteRemind blocks and gives no handle, so the open window is looked up by its
            // caption.
            HWND h = FindWindow("VeltisVTGuiFrame", CDeleteFileRemindDialog::kCaption);
            if (!h)
                return;
            CTestDriver driver(h);
            if (c.check)
                static_cast<COptionUI*>(driver.Find("DeleteLocalFile")->GetInterface("Option"))
                    ->Selected(true);
            ::SendMessage(h, WM_KILLFOCUS, 0, 0);  // stays open: the button's result comes back
            driver.Click(c.button);
        });
        bool deleteLocal = false;
        const int result = ShowDeleteRemind(nullptr, &deleteLocal);
        if (c.result >= 0)
            EXPECT_EQ(result, c.result);
        else
            EXPECT_NE(result, 6);
        // Starts as false and has to stay so after a cancel, even with the option checked in the
        // window.
        EXPECT_EQ(deleteLocal, c.deleteLocal);
    }
}

// "deleteBtn" asks first, then wants checked files; received rows go at once, with the choice
// about local copies handed to the service.
TEST_F(FolvaneWndTest, DeleteAsksThenRemovesReceivedRowsAtOnce) {
    int deleteAnswer = 2;
    bool local = true;
    int asked = 0;
    DocWndHooks hooks;
    // Sets the choice about local copies even when it answers with a cancel, which shows that the
    // window ignores it in that case.
    hooks.confirmDelete = [&](HWND, bool& deleteLocal) {
        ++asked;
        deleteLocal = local;
        return deleteAnswer;
    };
    SetDocWndHooks(hooks);
    auto* wnd = new CFolvaneWnd(service);
    HWND h = Open(wnd);
    CTestDriver driver(h);
    auto received = std::make_shared<CFileDetail>(CategoryReceived);
    received->SetName("got.txt");
    received->SetFileId("r1");
    received->SetDateTime(CDateTime(1714525620));
    PostDocBatch(h, {received});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->PageOf("1") && wnd->PageOf("1")->Count() == 1; }));
    service.actions.clear();

    // nothing checked: the button is off, the "more" command asks and is cancelled
    EXPECT_FALSE(DocClickTool(h, "deleteBtn"));
    auto* page = static_cast<CContainerUI*>(driver.Find("ReceivedFilePage")->GetInterface("Container"));
    auto* list = static_cast<CListUI*>(page->FindSubControl("fileList")->GetInterface("List"));
    // The command names its row directly and thus works without a check. It must still ask, and
    // the cancel keeps the row.
    SendMessage(h, FolvaneWndLogic::kDocCommandMsg, FolvaneWndLogic::CmdDelete,
                reinterpret_cast<LPARAM>(list->GetItemAt(0)));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(service.actions.empty());
    EXPECT_EQ(wnd->PageOf("1")->Count(), 1u);

    DocCheckRow(h, "ReceivedFilePage", 0);
    ASSERT_TRUE(DocClickTool(h, "deleteBtn"));  // cancelled
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(service.actions.empty());
    deleteAnswer = 6;
    ASSERT_TRUE(DocClickTool(h, "deleteBtn"));
    // One line shows both the checked file and the choice to delete its local copy, given by the
    // "+local" part.
    EXPECT_EQ(service.actions, std::vector<std::string>{"delete+local r1"});
    // Checked without a wait and without a result report: a received row goes as soon as the
    // deletion is confirmed.
    EXPECT_EQ(wnd->PageOf("1")->Count(), 0u);
    EXPECT_EQ(DocListRows(h, "ReceivedFilePage"), 0);
    SetDocWndHooks({});
    DestroyWindow(h);
}
