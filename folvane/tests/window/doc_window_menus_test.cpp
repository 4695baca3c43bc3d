// The document window over the module's own service, the engines and the document-service
// emulator, driven as a user drives it: the rows' buttons and their "more" menus, with the real
// file dialog where the window asks for a name.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QPainter>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "../../src/DocumentService.h"
#include "EngineFixture.h"
#include "dui/TestDriver.h"
#include "folvane/window/FolvaneWnd.h"
#include "folvane/window/SaveAsDialog.h"
#include "testing/EventLoop.h"
#include "testing/FileDialogs.h"

using namespace DuiLib;

namespace {

CContainerUI* DocWndContainer(CControlUI* control) {
    return control ? static_cast<CContainerUI*>(control->GetInterface("Container")) : nullptr;
}

CListUI* DocWndList(CTestDriver& driver, const char* page) {
    CContainerUI* container = DocWndContainer(driver.Find(page));
    CControlUI* list = container ? container->FindSubControl("fileList") : nullptr;
    return list ? static_cast<CListUI*>(list->GetInterface("List")) : nullptr;
}

// The names shown on a page, top down.
std::vector<std::string> DocWndNames(CTestDriver& driver, const char* page) {
    std::vector<std::string> names;
    CListUI* list = DocWndList(driver, page);
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (CControlUI* name = DocWndContainer(list->GetItemAt(i))->FindSubControl("name"))
            names.push_back(name->GetText());
    return names;
}

// The row of a page showing the file name, or null.
CContainerUI* DocWndRow(CTestDriver& driver, const char* page, const std::string& fileName) {
    CListUI* list = DocWndList(driver, page);
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CContainerUI* row = DocWndContainer(list->GetItemAt(i));
        CControlUI* name = row ? row->FindSubControl("name") : nullptr;
        if (name && name->GetText() == fileName)
            return row;
    }
    return nullptr;
}

// Clicks the row's button once it shows (a row shows its transfer until the result came).
bool DocWndClickIn(CTestDriver& driver, CContainerUI* row, const char* button) {
    CControlUI* control = row ? row->FindSubControl(button) : nullptr;
    if (!control || !CTestDriver::WaitFor([&] {
            driver.Find(button);  // lays the window out
            return control->IsVisible();
        }))
        return false;
    const RECT at = control->GetPos();
    return driver.ClickAt({(at.left + at.right) / 2, (at.top + at.bottom) / 2});
}

// The doc picture <VT_SCREENSHOT_DIR>/<name>.png of the window with its open menu over it.
void DocWndSaveMenuPicture(CTestDriver& window, CTestDriver& menu, const char* name) {
    const QByteArray dir = qgetenv("VT_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    CTestDriver::Pump(std::chrono::milliseconds(100));
    const QImage below = window.Grab();
    const QImage shown = menu.Grab();
    RECT w{}, m{};
    GetWindowRect(window.GetManager()->GetPaintWindow(), &w);
    GetWindowRect(menu.GetManager()->GetPaintWindow(), &m);
    // the menu may reach past the window: the picture holds both
    const double k = double(below.width()) / double(w.right - w.left);
    const QRect whole = QRect(QPoint(w.left, w.top), QPoint(w.right - 1, w.bottom - 1))
                            .united(QRect(QPoint(m.left, m.top), QPoint(m.right - 1, m.bottom - 1)));
    QImage picture(int(whole.width() * k), int(whole.height() * k), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawImage(QPointF((w.left - whole.left()) * k, (w.top - whole.top()) * k), below);
    painter.drawImage(QPointF((m.left - whole.left()) * k, (m.top - whole.top()) * k), shown);
    painter.end();
    picture.save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// Opens the row's "more" menu and clicks the item with the text, as a user does; true once the
// menu is gone. A picture name saves the window with the open menu first.
bool DocWndChooseMore(CTestDriver& driver, const char* page, const std::string& fileName,
                      const std::string& itemText, const char* picture = nullptr) {
    if (!DocWndClickIn(driver, DocWndRow(driver, page, fileName), "moreBtn"))
        return false;
    HWND menu = nullptr;
    if (!CTestDriver::WaitFor([&] { return (menu = FindWindow("VeltisVTGuiFrame", "NmMenu")) != nullptr; }))
        return false;
    CTestDriver menuDriver(menu);
    if (picture)
        DocWndSaveMenuPicture(driver, menuDriver, picture);
    CControlUI* list = nullptr;
    for (const char* name : {"MoreMenu_Cloud", "MoreMenu_Received"})
        if (!list)
            list = menuDriver.Find(name);
    auto* items = list ? static_cast<CListUI*>(list->GetInterface("List")) : nullptr;
    CControlUI* item = nullptr;
    for (int i = 0; items && i < items->GetCount(); ++i)
        if (items->GetItemAt(i)->GetText() == itemText)
            item = items->GetItemAt(i);
    if (!item)
        return false;
    const RECT at = item->GetPos();
    if (!menuDriver.ClickAt({(at.left + at.right) / 2, (at.top + at.bottom) / 2}))
        return false;
    return CTestDriver::WaitFor([&] { return !IsWindow(menu); });
}

// Answers the next file dialog with the path and accepts it.
void DocWndSaveAs(const std::string& path) {
    vt::test::WhenFileDialogShown([path](QFileDialog* dialog) {
        vt::test::TypeFileName(dialog, QString::fromStdString(path));
        static_cast<QDialog*>(dialog)->accept();
    });
}

// Answers the next cloud folder chooser as a user does: picks the combo's item and confirms.
void DocWndChooseFolder(int comboItem) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, comboItem] {
        HWND h = FindWindow("VeltisVTGuiFrame", CSaveAsDialog::kCaption);
        if (!h || !IsWindowVisible(h))
            return;
        timer->stop();
        timer->deleteLater();
        CTestDriver chooser(h);
        static_cast<CComboUI*>(chooser.Find("DirectoryCombo")->GetInterface("Combo"))->SelectItem(comboItem);
        chooser.Click("confirmBtn");
    });
    timer->start();
}

}  // namespace

class DocWindowMenusTest : public EngineTest {
protected:
    void SetUp() override {
        // The program folder's skins: the module's beside the client's menu shadow.
        const std::filesystem::path program = env.path("program");
        const std::filesystem::path source(VT_TEST_SOURCE_DIR);
        std::filesystem::create_directories(program);
        std::filesystem::copy(source / "skin", program / "skin", std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(source / "../client/skin/MenuShadow.xml", program / "skin/MenuShadow.xml");
        CPaintManagerUI::SetResourcePath(program.string() + "/");
        SetDocRemindBox([this](const std::string& text, HWND) {
            reminders.push_back(text);
            return 6;
        });
        DocWndHooks hooks;
        hooks.shellOpen = [this](const std::string& path) {
            opened.push_back(path);
            return true;
        };
        hooks.showInFolder = [this](const std::string& path) { shownInFolder.push_back(path); };
        hooks.confirmDelete = [](HWND, bool& deleteLocal) {
            deleteLocal = false;
            return 6;
        };
        SetDocWndHooks(hooks);
    }
    void TearDown() override {
        if (IsWindow(wnd))
            SendMessage(wnd, WM_CLOSE, CFolvaneWnd::kForcedClose, 0);
        CTestDriver::WaitFor([&] { return !IsWindow(wnd); });
        SetDocWndHooks({});
        SetDocRemindBox(nullptr);
        registry().TerminateTask();
    }

    // The document manager on the cloud documents page, once it lists the names.
    CFolvaneWnd* OpenOnCloudDocs(const std::vector<std::string>& names) {
        auto* window = new CFolvaneWnd(CFolvaneDocService::Instance());
        wnd = window->Create(nullptr, CFolvaneWnd::kCaption, WS_VISIBLE | WS_POPUPWINDOW | WS_CAPTION, 0);
        if (!wnd)
            return nullptr;
        window->CenterWindow();
        driver = std::make_unique<CTestDriver>(wnd);
        if (!driver->Click("cloudDocFile"))
            return nullptr;
        if (!CTestDriver::WaitFor(
                [&] { return DocWndNames(*driver, "CloudDocFilePage").size() == names.size(); },
                std::chrono::seconds(10)))
            return nullptr;
        return window;
    }

    std::vector<std::string> reminders;
    std::vector<std::string> shownInFolder;
    std::vector<std::string> opened;
    HWND wnd = nullptr;
    std::unique_ptr<CTestDriver> driver;
};

// Moving a file and then saving another one through their menus: the second road must find its
// row alive and the saved file on the disk.
TEST_F(DocWindowMenusTest, MoveThenSaveAsThroughTheMenus) {
    CloudFile("F1", "plan.txt", "plan body");
    CloudFile("F2", "notes.txt", "notes body");
    ASSERT_TRUE(OpenOnCloudDocs({"plan.txt", "notes.txt"}));

    DocWndChooseFolder(2);  // important files
    ASSERT_TRUE(DocWndChooseMore(*driver, "CloudDocFilePage", "plan.txt", "移动到"));
    ASSERT_TRUE(CTestDriver::WaitFor(
        [&] {
            auto f = svc.FindFile("F1");
            return f && f->type != "doc" && DocWndRow(*driver, "CloudImportantFilePage", "plan.txt");
        },
        std::chrono::seconds(10)));
    EXPECT_FALSE(DocWndRow(*driver, "CloudDocFilePage", "plan.txt"));  // it left its old folder

    const std::string target = env.path("saved-plan.txt").string();
    DocWndSaveAs(target);
    ASSERT_TRUE(DocWndChooseMore(*driver, "CloudImportantFilePage", "plan.txt", "另存为"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return std::filesystem::exists(target) && WaitIdle(); },
                                     std::chrono::seconds(10)));
    std::ifstream in(target);
    std::string body;
    std::getline(in, body);
    EXPECT_EQ(body, "plan body");
    EXPECT_TRUE(reminders.empty()) << reminders.front();
}

// A file moved into a folder that was listed a moment ago still shows there once moved.
TEST_F(DocWindowMenusTest, AMovedFileShowsInAFolderListedJustBefore) {
    CloudFile("F1", "plan.txt", "plan body");
    ASSERT_TRUE(OpenOnCloudDocs({"plan.txt"}));
    ASSERT_TRUE(driver->Click("cloudOtherFile"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return svc.RequestsTo("list").size() == 2 && WaitIdle(); }));
    ASSERT_TRUE(driver->Click("cloudDocFile"));
    DocWndChooseFolder(3);  // other files
    ASSERT_TRUE(DocWndChooseMore(*driver, "CloudDocFilePage", "plan.txt", "移动到"));
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return DocWndRow(*driver, "CloudOtherFilePage", "plan.txt"); },
                                     std::chrono::seconds(10)));
    EXPECT_FALSE(DocWndRow(*driver, "CloudDocFilePage", "plan.txt"));
}

namespace {

std::string DocWndRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One row of a "more" menu as a user walks it: what answers the dialogs it opens, and what shows
// that it did its part.
struct DocWndMenuStep {
    const char* file;  // the row, by its shown name
    const char* item;  // the menu row's text
    std::function<void()> answer;
    std::function<bool()> done;
};

}  // namespace

// Every row of the cloud files' "more" menu and of the received files' one, walked on a file each,
// against the engines and the document service.
TEST_F(DocWindowMenusTest, EveryMoreMenuRowDoesItsPart) {
    CloudFile("C1", "report.txt", "report body");
    CloudFile("C2", "shared.txt", "shared body");
    CloudFile("C3", "sent-on.txt", "forwarded body");
    CloudFile("C4", "gone.txt", "deleted body");
    CloudFile("C5", "moved.txt", "moved body");
    auto received = [&](const std::string& name, const std::string& body) {
        auto r = std::make_shared<CFileDetail>(CategoryReceived);
        r->SetName(name);
        r->SetFrom("u2@z");
        r->SetLocalPath(env.path(name).string());
        r->SetSize(body.size());
        vt::test::WriteFile(r->GetLocalPath(), body);
        EXPECT_TRUE(store().AddFile(*r));
        return r;
    };
    auto keep = received("keep.txt", "kept body");
    received("up.txt", "uploaded body");
    received("fwd.txt", "forwarded received body");
    received("drop.txt", "dropped body");
    host.ChooseForwardTargets({{1, "u2@z"}});

    auto* window = new CFolvaneWnd(CFolvaneDocService::Instance());
    wnd = window->Create(nullptr, CFolvaneWnd::kCaption, WS_VISIBLE | WS_POPUPWINDOW | WS_CAPTION, 0);
    ASSERT_TRUE(wnd);
    window->CenterWindow();
    driver = std::make_unique<CTestDriver>(wnd);
    // a page once it shows its rows, its loading row gone
    auto page = [&](const char* item, const char* name, size_t rows) {
        return driver->Click(item) && CTestDriver::WaitFor(
                                          [&] {
                                              CListUI* list = DocWndList(*driver, name);
                                              return DocWndNames(*driver, name).size() == rows && list &&
                                                     list->GetItemAt(0)->GetName() != "loadControl";
                                          },
                                          std::chrono::seconds(10));
    };
    auto requested = [&](const char* op, const char* fileName) {
        for (const auto& r : svc.RequestsTo(op))
            if (r.params.count("fileName") && r.params.at("fileName") == fileName)
                return true;
        return false;
    };
    const std::string savedCloud = env.path("saved-report.txt").string();
    const std::string savedLocal = env.path("saved-keep.txt").string();

    ASSERT_TRUE(page("receivedFile", "ReceivedFilePage", 4));
    // each step on its page; the first one saves the picture of the open menu
    auto walk = [&](const char* pageName, const std::vector<DocWndMenuStep>& steps, const char* picture) {
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(step.file) + " " + step.item);
            step.answer();
            ASSERT_TRUE(DocWndChooseMore(*driver, pageName, step.file, step.item,
                                         &step == &steps.front() ? picture : nullptr));
            EXPECT_TRUE(CTestDriver::WaitFor(step.done, std::chrono::seconds(10)));
        }
    };

    const std::vector<DocWndMenuStep> receivedSteps = {
        {"up.txt", "存到云盘", [] { DocWndChooseFolder(0); },
         [&] { return requested("upload", "up.txt") && WaitIdle(); }},
        {"keep.txt", "另存为", [&] { DocWndSaveAs(savedLocal); },
         [&] {
             return DocWndRead(savedLocal) == "kept body" && !std::filesystem::exists(keep->GetLocalPath());
         }},
        {"keep.txt", "打开所在文件夹", [] {},
         [&] { return shownInFolder == std::vector<std::string>{savedLocal}; }},
        {"fwd.txt", "转发", [] {}, [&] { return host.Forwards().size() == 1; }},
        {"drop.txt", "删除", [] {},
         [&] { return !DocWndRow(*driver, "ReceivedFilePage", "drop.txt") && WaitIdle(); }},
    };
    walk("ReceivedFilePage", receivedSteps, "folvane-more-menu-received");
    EXPECT_EQ(host.Forwards().at(0).files.front()->GetName(), "fwd.txt");

    ASSERT_TRUE(page("cloudDocFile", "CloudDocFilePage", 6));  // with the file just uploaded
    const std::vector<DocWndMenuStep> cloudSteps = {
        {"report.txt", "另存为", [&] { DocWndSaveAs(savedCloud); },
         [&] { return DocWndRead(savedCloud) == "report body" && WaitIdle(); }},
        {"report.txt", "打开所在文件夹", [] {},
         [&] { return shownInFolder.size() == 2 && shownInFolder.back() == savedCloud; }},
        {"shared.txt", "分享", [] {}, [&] { return host.Shares().size() == 1; }},
        {"sent-on.txt", "转发", [] {}, [&] { return host.Forwards().size() == 2; }},
        {"gone.txt", "删除", [] {},
         [&] { return !svc.FindFile("C4") && !DocWndRow(*driver, "CloudDocFilePage", "gone.txt"); }},
        {"moved.txt", "移动到", [] { DocWndChooseFolder(3); },
         [&] {
             auto f = svc.FindFile("C5");
             return f && f->type == "other" && DocWndRow(*driver, "CloudOtherFilePage", "moved.txt") &&
                    !DocWndRow(*driver, "CloudDocFilePage", "moved.txt");
         }},
    };
    walk("CloudDocFilePage", cloudSteps, "folvane-more-menu-cloud");
    EXPECT_EQ(host.Shares().at(0).front()->GetName(), "shared.txt");
    EXPECT_EQ(host.Forwards().at(1).files.front()->GetName(), "sent-on.txt");
    EXPECT_EQ(host.Forwards().at(1).targets, (ForwardTargets{{1, "u2@z"}}));
    EXPECT_TRUE(reminders.empty()) << reminders.front();
}

namespace {

// Clicks the named button of the tool page shown (each tool page has buttons of its own).
bool DocWndClickTool(CTestDriver& driver, const char* name) {
    auto* tools = static_cast<CTabLayoutUI*>(driver.Find("toolPanleTab")->GetInterface("TabLayout"));
    CControlUI* button = DocWndContainer(tools->GetItemAt(tools->GetCurSel()))->FindSubControl(name);
    if (!button || !CTestDriver::WaitFor([&] { return button->IsVisible() && button->IsEnabled(); }))
        return false;
    const RECT at = button->GetPos();
    return driver.ClickAt({(at.left + at.right) / 2, (at.top + at.bottom) / 2});
}

// Checks the file's row alone.
bool DocWndCheck(CTestDriver& driver, const char* page, const std::string& fileName) {
    CListUI* list = DocWndList(driver, page);
    bool found = false;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CContainerUI* row = DocWndContainer(list->GetItemAt(i));
        CControlUI* name = row ? row->FindSubControl("name") : nullptr;
        CControlUI* control = row ? row->FindSubControl("selectOpt") : nullptr;
        auto* box = control ? static_cast<COptionUI*>(control->GetInterface("Option")) : nullptr;
        if (!name || !box)
            continue;
        const bool wanted = name->GetText() == fileName && box->IsVisible();
        found = found || wanted;
        box->Selected(wanted);
    }
    return found;
}

}  // namespace

// A row's own buttons and the tool bar's, walked on the cloud documents: open, save as, sort,
// then the checked files downloaded, shared, forwarded, moved and deleted, and a file from the
// computer uploaded, after which its row is a listed one with its check box.
TEST_F(DocWindowMenusTest, TheRowButtonsAndTheToolBarDoTheirPart) {
    CloudFile("B1", "big.txt", "a rather bigger body");
    CloudFile("B2", "small.txt", "small");
    CloudFile("B3", "third.txt", "third body");
    host.ChooseForwardTargets({{1, "u2@z"}});
    const std::string folder = env.path("downloads").string();
    std::filesystem::create_directories(folder);
    const std::string fromDisk = env.path("from-disk.txt").string();
    vt::test::WriteFile(fromDisk, "from the disk");
    DocWndHooks hooks;
    hooks.shellOpen = [this](const std::string& path) {
        opened.push_back(path);
        return true;
    };
    hooks.chooseFolder = [&](std::string& path, HWND) {
        path = folder;
        return 1;
    };
    hooks.chooseLocalFiles = [&](HWND) {
        return std::vector<std::pair<std::string, std::string>>{{"from-disk.txt", fromDisk}};
    };
    hooks.confirmDelete = [](HWND, bool& deleteLocal) {
        deleteLocal = false;
        return 6;
    };
    SetDocWndHooks(hooks);
    ASSERT_TRUE(OpenOnCloudDocs({"big.txt", "small.txt", "third.txt"}));
    const char* page = "CloudDocFilePage";

    // open: the file comes down and the desktop opens it
    ASSERT_TRUE(DocWndClickIn(*driver, DocWndRow(*driver, page, "big.txt"), "openBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return opened.size() == 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(DocWndRead(opened[0]), "a rather bigger body");

    // save as, through the file dialog
    const std::string saved = env.path("small-copy.txt").string();
    DocWndSaveAs(saved);
    ASSERT_TRUE(DocWndClickIn(*driver, DocWndRow(*driver, page, "small.txt"), "saveAsBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return DocWndRead(saved) == "small"; }, std::chrono::seconds(10)));

    // sort by size, largest first
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return WaitIdle(); }));
    ASSERT_TRUE(DocWndClickTool(*driver, "orderBtn"));
    HWND menu = nullptr;
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return (menu = FindWindow("VeltisVTGuiFrame", "NmMenu")) != nullptr; }));
    {
        CTestDriver sortMenu(menu);
        DocWndSaveMenuPicture(*driver, sortMenu, "folvane-sort-menu");
        ASSERT_TRUE(sortMenu.Click("orderbysize"));
    }
    ASSERT_TRUE(CTestDriver::WaitFor([&] {
        return DocWndNames(*driver, page) == std::vector<std::string>{"big.txt", "third.txt", "small.txt"};
    }));

    // the tool bar on checked files
    const struct {
        const char* file;
        const char* button;
        std::function<void()> answer;
        std::function<bool()> done;
    } tools[] = {
        {"third.txt", "downloadBtn", [] {},
         [&] { return DocWndRead(folder + "/third.txt") == "third body" && WaitIdle(); }},
        {"third.txt", "shareBtn", [] {}, [&] { return host.Shares().size() == 1; }},
        {"third.txt", "transmitBtn", [] {}, [&] { return host.Forwards().size() == 1; }},
        {"small.txt", "moveBtn", [] { DocWndChooseFolder(1); },
         [&] {
             auto f = svc.FindFile("B2");
             return f && f->type == "pic" && !DocWndRow(*driver, "CloudDocFilePage", "small.txt");
         }},
        {"third.txt", "deleteBtn", [] {},
         [&] { return !svc.FindFile("B3") && !DocWndRow(*driver, page, "third.txt"); }},
    };
    for (const auto& t : tools) {
        SCOPED_TRACE(t.button);
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return DocWndCheck(*driver, page, t.file); }));
        t.answer();
        ASSERT_TRUE(DocWndClickTool(*driver, t.button));
        EXPECT_TRUE(CTestDriver::WaitFor(t.done, std::chrono::seconds(10)))
            << testing::PrintToString(DocWndNames(*driver, page)) << testing::PrintToString(reminders);
    }

    // a file from the computer: once up, its row is the service's, with its check box
    ASSERT_TRUE(driver->Click("cloudDocFile"));
    DocWndChooseFolder(0);
    ASSERT_TRUE(DocWndClickTool(*driver, "UploadFromLocalBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor(
        [&] {
            CContainerUI* row = DocWndRow(*driver, page, "from-disk.txt");
            return row && row->FindSubControl("selectOpt")->IsVisible() && WaitIdle();
        },
        std::chrono::seconds(10)))
        << testing::PrintToString(DocWndNames(*driver, page));
    EXPECT_EQ(DocWndNames(*driver, page), (std::vector<std::string>{"from-disk.txt", "big.txt"}));
    EXPECT_TRUE(reminders.empty()) << reminders.front();
}
