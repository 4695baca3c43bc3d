// The complete-profile window over recording services: the first items chosen when it opens, the
// cascades of its combos, the two pages, the record it sends and its close once accepted.
#include <gtest/gtest.h>

#include <ctime>

#include "Common/MsgDefine.h"
#include "Profile/CompletePersInfoWnd.h"
#include "ProfileTestUtil.h"
#include "dui/WindowApi.h"

using namespace DuiLib;

namespace {

// Drives the complete-profile window through CTestDriver, reading what its combos show and what
// its submit button leaves in cards.improved. SetUp opens a new window for each test, so the
// choices made in one never reach the other. Control runs from choosing and typing to submit, then
// to a result message posted through notify, since the recording service keeps the record and the
// test gives the answer. The base fixture supplies bundle, cards, owner and notify, so its SetUp
// has to run before the window is made and its TearDown after the window is gone.
class CompletePersInfoWndTest : public profiletest::ProfileWindowTest {
protected:
    void SetUp() override {
        ProfileWindowTest::SetUp();
        auto* wnd = new CCompletePersInfoWnd(bundle, cards);
        hwnd = wnd->CreateOver(owner.GetHWND());
        ASSERT_NE(hwnd, nullptr);
        wnd->ShowWindow(true, true);
    }
    void TearDown() override {
        // One test ends with the window already closed by the accepted result, the other with it
        // still open, so the handle is checked first.
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        ProfileWindowTest::TearDown();
    }
    // The cast is unchecked: the name has to belong to a combo on the window, as the callers use
    // the result at once.
    CComboUI* Combo(CTestDriver& d, const char* name) { return static_cast<CComboUI*>(d.Find(name)); }

    HWND hwnd = nullptr;
};

TEST_F(CompletePersInfoWndTest, ANameAloneSendsTheFirstItemsChosenAtTheStart) {
    CTestDriver d(hwnd);
    EXPECT_EQ(d.GetText("CPI_nameEdt"), "真实姓名");
    // The expected year and month count follow the local clock: tm_year counts from 1900 and
    // tm_mon from 0, so in March three months are expected.
    const time_t now = time(nullptr);
    struct tm today = {};
    localtime_r(&now, &today);
    const std::string year = std::to_string(today.tm_year + 1900);
    EXPECT_EQ(d.GetText("CPI_yearCmb"), year + "年");
    EXPECT_EQ(d.GetText("CPI_monthcmb"), "01月");
    EXPECT_EQ(d.GetText("CPI_dayCmb"), "01日");
    EXPECT_EQ(d.GetText("CPI_ad_prvnCmb"), "北京市");
    EXPECT_EQ(d.GetText("CPI_ad_citycmb"), "北京市");
    const std::string firstArea = cards.Areas()[0].cities[0].areas[0];
    EXPECT_EQ(d.GetText("CPI_ad_areaCmb"), firstArea);
    EXPECT_EQ(d.GetText("CPI_ht_prvnCmb"), "北京市");
    EXPECT_EQ(Combo(d, "CPI_ad_prvnCmb")->GetCount(), 35);
    // the current year offers the months up to now
    EXPECT_EQ(Combo(d, "CPI_monthcmb")->GetCount(), today.tm_mon + 1);
    auxtest::Screenshot(hwnd, "complete-profile");

    ASSERT_TRUE(d.Click("CPI_nameEdt"));
    // The prompt is real text in the editor, so typing waits until the click has emptied it.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("CPI_nameEdt").empty(); }));
    ASSERT_TRUE(d.Type("CPI_nameEdt", "林晓。"));
    ASSERT_TRUE(d.Click("CPI_submitBtn"));
    ASSERT_EQ(cards.improved.size(), 1u);
    const stPersImproveInfo& sent = cards.improved[0];
    EXPECT_EQ(sent.name, "林晓。");
    EXPECT_EQ(sent.sex, "0");
    EXPECT_EQ(sent.birthday, year + "-01-01");
    // Province and city are both 北京市 and the name is written once; the empty detail still leaves
    // its closing separator. The home town has no detail part, so it ends with the area.
    EXPECT_EQ(sent.address, "北京市@/" + firstArea + "@/");
    EXPECT_EQ(sent.hometown, "北京市@/" + firstArea);
    EXPECT_EQ(sent.school, "");

    // accepted: the window closes
    notify->PostToEnabledWnds(MSG_PROFILE_COMPLETION_RESULT, 0, 0);
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(hwnd); }));
}

TEST_F(CompletePersInfoWndTest, TheSecondPageCascadesAndComposesTheAddress) {
    CTestDriver d(hwnd);
    RECT before{};
    GetWindowRect(hwnd, &before);
    ASSERT_TRUE(d.Click("fillinBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return r.bottom - r.top == 470;
    }));
    RECT after{};
    GetWindowRect(hwnd, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.IsVisible("CPI_school"); }));

    // a leap February offers 29 days
    ASSERT_TRUE(SelectText(d, "CPI_yearCmb", "2024年"));
    // An earlier year is not cut at the present month, and the days stay empty until a month is
    // chosen.
    EXPECT_EQ(Combo(d, "CPI_monthcmb")->GetCount(), 12);
    EXPECT_EQ(Combo(d, "CPI_dayCmb")->GetCount(), 0);
    ASSERT_TRUE(SelectText(d, "CPI_monthcmb", "02月"));
    EXPECT_EQ(Combo(d, "CPI_dayCmb")->GetCount(), 29);
    ASSERT_TRUE(SelectText(d, "CPI_dayCmb", "29日"));
    ASSERT_TRUE(SelectText(d, "CPI_genderCmb", "男"));
    ASSERT_TRUE(SelectText(d, "CPI_ad_prvnCmb", "香港"));
    EXPECT_EQ(d.GetText("CPI_ad_citycmb"), "香港");
    ASSERT_TRUE(SelectText(d, "CPI_ht_prvnCmb", "浙江省"));
    EXPECT_EQ(d.GetText("CPI_ht_citycmb"), "杭州市");
    ASSERT_TRUE(SelectText(d, "CPI_ht_citycmb", "宁波市"));
    // A new city refills the areas and takes the first, compared here with the combo's own first
    // item.
    EXPECT_EQ(d.GetText("CPI_ht_areaCmb"), Combo(d, "CPI_ht_areaCmb")->GetItemAt(0)->GetText());
    ASSERT_TRUE(SelectText(d, "CPI_ht_areaCmb", "江北区"));
    ASSERT_TRUE(d.Type("CPI_school", "第一中学"));
    auxtest::Screenshot(hwnd, "complete-profile-more");
    ASSERT_TRUE(d.Click("CPI_nameEdt"));
    ASSERT_TRUE(d.Type("CPI_nameEdt", "Li Lei"));
    ASSERT_TRUE(d.Click("CPI_submitBtn"));
    ASSERT_EQ(cards.improved.size(), 1u);
    const stPersImproveInfo& sent = cards.improved[0];
    EXPECT_EQ(sent.name, "Li Lei");
    EXPECT_EQ(sent.sex, "1");
    EXPECT_EQ(sent.birthday, "2024-02-29");
    EXPECT_EQ(sent.address, "香港@/");  // an empty detail keeps its separator
    EXPECT_EQ(sent.hometown, "浙江省@/宁波市@/江北区");
    EXPECT_EQ(sent.school, "第一中学");
    EXPECT_TRUE(IsWindow(hwnd));  // until the service accepts it

    ASSERT_TRUE(d.Click("notFillinBtn"));
    // The page folds back from 470 to 226 pixels, even after a record was sent.
    ASSERT_TRUE(CTestDriver::WaitFor([&] {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return r.bottom - r.top == 226;
    }));
}

}  // namespace
