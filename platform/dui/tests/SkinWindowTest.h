// The fixture of a test of one skinned test window: the window made from its skin, driven through
// the toolkit's test driver once it is initialised, and destroyed after the test.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "DuiTestUtil.h"
#include "dui/TestDriver.h"

namespace duitest {

template <class Wnd = TestWnd>
class SkinWindowTest : public ::testing::Test {
protected:
    // Opens the window of skin, named title, and waits for its start; the notices up to then are
    // forgotten.
    void Open(const char* skin, const char* title) {
        wnd = new Wnd(skin);
        ASSERT_NE(wnd->Create(nullptr, title, UI_WNDSTYLE_DIALOG, 0), nullptr);
        drv = std::make_unique<DuiLib::CTestDriver>(*wnd);
        ASSERT_TRUE(drv->WaitForNotify(DUI_MSGTYPE_WINDOWINIT));
        drv->Clear();
    }
    // The control of the name as T, asserted to be there.
    template <class T>
    void Find(const std::string& name, T*& control) {
        ASSERT_NE(drv, nullptr);
        control = static_cast<T*>(drv->Find(name));
        ASSERT_NE(control, nullptr) << name;
    }
    void TearDown() override {
        drv.reset();
        wnd->DestroyWindow();
        delete wnd;
    }
    // How many notices of the type the sender has sent.
    int Count(const std::string& type, const std::string& sender) {
        int n = 0;
        for (const auto& x : drv->Notices())
            n += x.type == type && x.sender == sender;
        return n;
    }

    Wnd* wnd = nullptr;
    std::unique_ptr<DuiLib::CTestDriver> drv;
};

}  // namespace duitest
