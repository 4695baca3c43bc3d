// The file and folder dialogs, driven the way a user would: the test finds the open dialog,
// picks files and confirms or cancels.
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include <QApplication>
#include <QFileDialog>
#include <gtest/gtest.h>

#include "dui/WindowApi.h"
#include "dui/WindowWnd.h"
#include "testing/FileDialogs.h"
#include "testing/TempEnv.h"
#include "utilix_ui/FileDialog.h"

namespace fs = std::filesystem;

namespace {

class FileDialogTest : public vt::test::TempEnvTest {
protected:
    QString Q(const std::string& rel) { return QString::fromStdString(env.path(rel).string()); }
};

class PlainWnd : public DuiLib::CWindowWnd {
public:
    const char* GetWindowClassName() const override { return "FileDialogTestWnd"; }
};

// A window that goes with its object, as a menu does.
class GoingWnd : public PlainWnd {
public:
    void OnFinalMessage(HWND) override { delete this; }
};

}  // namespace

TEST_F(FileDialogTest, OpenConvertsTheFilterAndReturnsTheChoice) {
    vt::test::WriteFile(env.path("pics/a.png"), "a");
    QStringList filters;
    vt::test::WhenFileDialogShown([&](QFileDialog* d) {
        filters = d->nameFilters();
        d->setDirectory(Q("pics"));
        vt::test::TypeFileName(d, "a.png");
        static_cast<QDialog*>(d)->accept();
    });
    std::string path;
    const std::string filter("图片\0*.png;*.jpg\0所有文件\0*.*\0\0", 37);
    ASSERT_EQ(GetOpenFileNameUtil(path, filter, nullptr), 1);
    EXPECT_EQ(path, env.path("pics/a.png").string());
    EXPECT_EQ(filters,
              (QStringList{QString::fromUtf8("图片 (*.png *.jpg)"), QString::fromUtf8("所有文件 (*)")}));

    vt::test::WhenFileDialogShown([&](QFileDialog* d) {
        filters = d->nameFilters();
        d->reject();
    });
    path = "unchanged";
    EXPECT_EQ(GetOpenFileNameUtil(path), 0);
    EXPECT_EQ(path, "unchanged");
    EXPECT_EQ(filters, QStringList{QString::fromUtf8("所有文件 (*)")});
}

TEST_F(FileDialogTest, MultipleFilesAppendNameAndPath) {
    vt::test::WriteFile(env.path("docs/one.txt"), "1");
    vt::test::WriteFile(env.path("docs/two.txt"), "2");
    vt::test::WhenFileDialogShown([&](QFileDialog* d) {
        d->setDirectory(Q("docs"));
        vt::test::TypeFileName(d, "\"one.txt\" \"two.txt\"");
        static_cast<QDialog*>(d)->accept();
    });
    std::vector<std::pair<std::string, std::string>> files = {{"old", "/old"}};
    ASSERT_EQ(GetMultiFileNameUtil(files), 1);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].first, "old");
    std::set<std::pair<std::string, std::string>> got(files.begin() + 1, files.end());
    EXPECT_EQ(
        got, (std::set<std::pair<std::string, std::string>>{{"one.txt", env.path("docs/one.txt").string()},
                                                            {"two.txt", env.path("docs/two.txt").string()}}));
}

TEST_F(FileDialogTest, SaveProposesTheNameAndAddsItsExtension) {
    fs::create_directories(env.path("out"));
    QString proposed, suffix;
    vt::test::WhenFileDialogShown([&](QFileDialog* d) {
        proposed = d->selectedFiles().value(0);
        suffix = d->defaultSuffix();
        d->setDirectory(Q("out"));
        vt::test::TypeFileName(d, "renamed");
        static_cast<QDialog*>(d)->accept();
    });
    std::string path = env.path("out/report.pdf").string();
    ASSERT_EQ(GetSaveFileNameUtil(path, std::string(), nullptr), 1);
    EXPECT_EQ(proposed, Q("out/report.pdf"));
    EXPECT_EQ(suffix, "pdf");
    EXPECT_EQ(path, env.path("out/renamed.pdf").string());
}

TEST_F(FileDialogTest, FolderPickers) {
    fs::create_directories(env.path("target/sub"));
    QString title;
    vt::test::WhenFileDialogShown([&](QFileDialog* d) {
        title = d->windowTitle();
        d->setDirectory(Q("target"));
        vt::test::TypeFileName(d, Q("target/sub"));
        static_cast<QDialog*>(d)->accept();
    });
    std::string path;
    ASSERT_EQ(BrowseForFolderUtil(path, nullptr, "选择保存位置"), 1);
    EXPECT_EQ(title, QString::fromUtf8("选择保存位置"));
    EXPECT_EQ(path, env.path("target/sub").string());

    // the owner form opens in the start folder it is given, when that is a folder
    for (const auto& [start, opens] : {std::pair{env.path("target/sub").string(), Q("target/sub")},
                                       std::pair{std::string("/no/such"), QString()}}) {
        QString openedIn;
        vt::test::WhenFileDialogShown([&](QFileDialog* d) {
            openedIn = d->directory().absolutePath();
            d->reject();
        });
        path = "";
        EXPECT_EQ(BrowseForFolderUtil(path, nullptr, "t", start), 1);
        if (!opens.isEmpty())
            EXPECT_EQ(openedIn, opens) << start;
        else
            EXPECT_NE(openedIn, QString::fromStdString(start));
    }

    // Cancel: 1 and the path unchanged for the owner form; 0 for the plain one.
    vt::test::WhenFileDialogShown([](QFileDialog* d) { d->reject(); });
    path = "";
    EXPECT_EQ(BrowseForFolderUtil(path, nullptr, "t"), 1);
    EXPECT_EQ(path, "");
    vt::test::WhenFileDialogShown([&](QFileDialog* d) {
        title = d->windowTitle();
        d->reject();
    });
    EXPECT_EQ(BrowseFolder(path), 0);
    EXPECT_EQ(title, QString::fromUtf8("请选择路径: "));
}

TEST_F(FileDialogTest, RefusedOffTheUiThread) {
    int results[3] = {-1, -1, -1};
    std::thread worker([&] {
        std::string p;
        std::vector<std::pair<std::string, std::string>> files;
        results[0] = GetOpenFileNameUtil(p);
        results[1] = GetMultiFileNameUtil(files);
        results[2] = BrowseFolder(p);
    });
    worker.join();
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 0);
    EXPECT_EQ(results[2], 0);
}

// A menu's row opens the dialog for the window that owns the menu; the menu closes and goes while
// the dialog runs, which must neither take the dialog with it nor lose the choice.
TEST_F(FileDialogTest, TheDialogBelongsToItsOwnerAndOutlivesTheActiveMenu) {
    PlainWnd owner;
    auto* menu = new GoingWnd;
    ASSERT_TRUE(owner.Create(nullptr, "owner", UI_WNDSTYLE_FRAME, 0));
    ASSERT_TRUE(menu->Create(nullptr, "menu", UI_WNDSTYLE_FRAME, 0));
    QApplication::setActiveWindow(WidgetOfWindow(menu->GetHWND()));
    vt::test::WriteFile(env.path("docs/keep.txt"), "k");
    QWidget* parent = nullptr;
    vt::test::WhenFileDialogShown([&](QFileDialog* d) {
        parent = d->parentWidget();
        menu->DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        d->setDirectory(Q("docs"));
        vt::test::TypeFileName(d, "saved.txt");
        static_cast<QDialog*>(d)->accept();
    });
    std::string path = "keep.txt";
    ASSERT_EQ(GetSaveFileNameUtil(path, std::string(), owner.GetHWND()), 1);
    EXPECT_EQ(parent, WidgetOfWindow(owner.GetHWND()));
    EXPECT_EQ(path, env.path("docs/saved.txt").string());
    owner.DestroyWindow();
}
