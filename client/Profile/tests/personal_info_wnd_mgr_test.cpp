// One personal information window per opening id (a profile id or a mobile number): a second request brings
// it forward, a closed one is made anew.
#include <gtest/gtest.h>

#include "AuxTestUtil.h"
#include "Profile/PersonalInfoWndMgr.h"

using namespace DuiLib;

namespace {

class CardWnd : public WindowImplBase {
public:
    CardWnd()
        : WindowImplBase("VeltisPERSONALINFOWND",
                         R"(<Window size="500,570"><VerticalLayout bkcolor="#FFFFFFFF"/></Window>)", true) {}
    void OnFinalMessage(HWND hwnd) override {
        WindowImplBase::OnFinalMessage(hwnd);
        delete this;
    }
};

TEST(PersonalInfoWndMgr, OneWindowPerUserBroughtForward) {
    std::vector<std::string> made;
    CPersonalInfoWndMgr mgr([&](const std::string& id, bool byProfileId) {
        made.push_back(id + ":" + std::to_string(byProfileId));
        return new CardWnd;
    });
    mgr.ShowInfoWnd("u1", true);
    HWND first = mgr.Find("u1");
    ASSERT_TRUE(IsWindow(first));
    EXPECT_EQ(GetWindowText(first), "个人资料");
    mgr.ShowInfoWnd("13800000000", false);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return GetForegroundWindow() == mgr.Find("13800000000"); }));
    // the same user again: the open window comes forward, none is made
    mgr.ShowInfoWnd("u1", true);
    EXPECT_EQ(mgr.Find("u1"), first);
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return GetForegroundWindow() == first; }));
    EXPECT_EQ(made, (std::vector<std::string>{"u1:1", "13800000000:0"}));
    // closed: the entry goes, and the next request makes a new window
    DestroyWindow(first);
    EXPECT_EQ(mgr.Find("u1"), nullptr);
    mgr.ShowInfoWnd("u1", true);
    EXPECT_EQ(made.back(), "u1:1");
    EXPECT_EQ(made.size(), 3u);
    DestroyWindow(mgr.Find("u1"));
    DestroyWindow(mgr.Find("13800000000"));
    // without a window object nothing opens
    CPersonalInfoWndMgr none([](const std::string&, bool) { return nullptr; });
    none.ShowInfoWnd("u2", true);
    EXPECT_EQ(none.Find("u2"), nullptr);
}

}  // namespace
