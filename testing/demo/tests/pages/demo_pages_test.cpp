// The demo's live-class pages in the embedded browser, as the client opens them: a class's "管理"
// page shows the class, its school, its head teacher and its members with their roles; "找课堂"
// lists the schools' classes and finds them by name.
#include <gtest/gtest.h>

#include <QVariant>

#include <chrono>
#include <map>
#include <string>

#include "DemoData.h"
#include "browser/CEFWebBrowserUI.h"
#include "browser/JavascriptReturn.h"
#include "dui/TestDriver.h"
#include "dui/UIlib.h"
#include "tavloservice/TavloService.h"
#include "testing/BrowserTestMain.h"
#include "testing/EventLoop.h"

using namespace DuiLib;

namespace {

const char* kSkin = R"(<Window size="900,640">
  <VerticalLayout>
    <CEFWebBrowser name="web"/>
  </VerticalLayout>
</Window>)";

// A window with the browser control, as the client's browser window holds it.
class PageWnd : public WindowImplBase, public IJavascriptReturn {
public:
    PageWnd() : WindowImplBase("VtDemoPageWnd", kSkin, true) {}
    void InitWindow() override {
        web = static_cast<CCEFWebBrowserUI*>(m_PaintManager.FindControl("web"));
        if (web)
            web->SetJavascriptReturn(this);
    }
    void OnExecuteJsCodeReturn(const std::string& code, const QVariant& result) override {
        results[code] = result;
    }
    void OpenUrl(const std::string&, const std::vector<std::string>&) override {}

    // The page's text once it holds every part (or the time is up).
    std::string TextWith(const std::vector<std::string>& parts) {
        std::string text;
        vt::test::PumpUntil(
            [&] {
                results.erase(kText);
                web->ExecuteJsCodeAsync(kText);
                vt::test::PumpUntil([&] { return results.count(kText) > 0; }, std::chrono::seconds(2));
                text = results[kText].toString().toStdString();
                for (const std::string& part : parts)
                    if (text.find(part) == std::string::npos)
                        return false;
                return true;
            },
            std::chrono::seconds(60));
        return text;
    }
    void Run(const std::string& script) { web->ExecuteJsCode(script); }

    static constexpr const char* kText = "document.body.innerText";
    CCEFWebBrowserUI* web = nullptr;
    std::map<std::string, QVariant> results;
};

class DemoPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        demo::FillLiveClasses(web);
        wnd = new PageWnd;
        hwnd = wnd->Create(nullptr, "课堂", WS_VISIBLE | WS_POPUPWINDOW | WS_CAPTION, 0);
        ASSERT_TRUE(hwnd);
        ASSERT_TRUE(wnd->web);
    }
    void TearDown() override {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::string Page(const std::string& route) {
        return web.base() + std::string(demo::kClassPagesPath).substr(1) + route;
    }

    vt::test::TavloService web;
    PageWnd* wnd = nullptr;
    HWND hwnd = nullptr;
};

// The piano class's "管理" page (its id percent-encoded, as the client builds the address): the
// class, its school, its head teacher and each member with the role.
TEST_F(DemoPagesTest, AClassPageShowsTheClassItsSchoolAndItsMembers) {
    wnd->web->LoadUrl(Page("#/editclass?classId=800%3101"));
    const std::string text = wnd->TextWith(
        {"班级管理", "钢琴一班", "学校：晨星艺术学校", "班主任：Alice", "成员：4 人", "陈小雨", "林可"});
    for (const char* part :
         {"钢琴一班", "学校：晨星艺术学校", "班主任：Alice", "成员：4 人", "Bob\t学生", "陈小雨\t学生"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
    EXPECT_TRUE(CTestDriver(hwnd).SaveDocGrab("demo-class-page"));
    // a class the service does not know
    wnd->web->LoadUrl(Page("#/editclass?classId=9"));
    EXPECT_NE(wnd->TextWith({"没有找到这个班级"}).find("没有找到这个班级"), std::string::npos);
}

// "找课堂": the school with both its classes; a name finds its class only, an unknown one none;
// a class's link opens its page.
TEST_F(DemoPagesTest, TheSearchPageFindsTheSchoolsClassesByName) {
    wnd->web->LoadUrl(Page("#/searchtavlo"));
    std::string text = wnd->TextWith({"找课堂", "晨星艺术学校", "钢琴一班", "少儿绘画班"});
    EXPECT_NE(text.find("4 名成员"), std::string::npos) << text;
    wnd->Run("document.getElementById('query').value='绘画';document.querySelector('.bar button').click();");
    text = wnd->TextWith({"少儿绘画班"});
    EXPECT_TRUE(vt::test::PumpUntil([&] {
        text = wnd->TextWith({"少儿绘画班"});
        return text.find("钢琴一班") == std::string::npos;
    }));
    wnd->Run("document.getElementById('query').value='书法';document.querySelector('.bar button').click();");
    EXPECT_NE(wnd->TextWith({"没有找到相关课堂"}).find("没有找到相关课堂"), std::string::npos);
    wnd->Run("document.getElementById('query').value='';document.querySelector('.bar button').click();");
    wnd->TextWith({"钢琴一班"});
    wnd->Run("document.querySelector('.row a').click();");
    EXPECT_NE(wnd->TextWith({"班级管理", "成员：4 人"}).find("钢琴一班"), std::string::npos);
}

}  // namespace

int main(int argc, char** argv) { vt::test::RunBrowserTests(argc, argv, "vtdemopages"); }
