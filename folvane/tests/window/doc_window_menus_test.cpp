// The document window over the module's own service, the engines and the document-service
// emulator, driven as a user drives it: the rows' buttons and their "more" menus, with the real
// file dialog where the window asks for a name.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTimer>
#include <filesystem>
#include <fstream>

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

bool DocWndClickIn(CTestDriver& driver, CContainerUI* row, const char* button) {
    CControlUI* control = row ? row->FindSubControl(button) : nullptr;
    if (!control || !control->IsVisible())
        return false;
    const RECT at = control->GetPos();
    return driver.ClickAt({(at.left + at.right) / 2, (at.top + at.bottom) / 2});
}

// Opens the row's "more" menu and clicks the item with the text, as a user does; true once the
// menu is gone.
bool DocWndChooseMore(CTestDriver& driver, const char* page, const std::string& fileName,
                      const std::string& itemText) {
    if (!DocWndClickIn(driver, DocWndRow(driver, page, fileName), "moreBtn"))
        return false;
    HWND menu = nullptr;
    if (!CTestDriver::WaitFor([&] { return (menu = FindWindow("VeltisVTGuiFrame", "NmMenu")) != nullptr; }))
        return false;
    CTestDriver menuDriver(menu);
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
    HWND wnd = nullptr;
    std::unique_ptr<CTestDriver> driver;
};

}  // namespace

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
