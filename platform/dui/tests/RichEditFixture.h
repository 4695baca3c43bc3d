// A window with two rich edits, for the rich-edit tests.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "DuiTestUtil.h"
#include "dui/TestDriver.h"

namespace duitest {

class RichEditFixture : public ::testing::Test {
protected:
    void SetUp() override {
        wnd = new TestWnd(R"(<Window size="420,400">
  <VerticalLayout>
    <RichEdit name="rich" height="200" bkcolor="#FFFFFFFF"/>
    <RichEdit name="rich2" bkcolor="#FFFFFFFF"/>
  </VerticalLayout>
</Window>)");
        ASSERT_NE(wnd->Create(nullptr, "rich edits", UI_WNDSTYLE_DIALOG, 0), nullptr);
        wnd->ShowWindow(true);
        drv = std::make_unique<DuiLib::CTestDriver>(*wnd);
        ASSERT_TRUE(drv->WaitForNotify(DUI_MSGTYPE_WINDOWINIT));
        rich = static_cast<DuiLib::CRichEditUI*>(drv->Find("rich"));
        rich2 = static_cast<DuiLib::CRichEditUI*>(drv->Find("rich2"));
        ASSERT_NE(rich, nullptr);
        ASSERT_NE(rich2, nullptr);
        drv->Clear();
    }
    void TearDown() override {
        drv.reset();
        wnd->DestroyWindow();
        delete wnd;
    }
    TestWnd* wnd = nullptr;
    DuiLib::CRichEditUI* rich = nullptr;
    DuiLib::CRichEditUI* rich2 = nullptr;
    std::unique_ptr<DuiLib::CTestDriver> drv;
};

}  // namespace duitest
