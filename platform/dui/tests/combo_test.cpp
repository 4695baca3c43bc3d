// Combos: the drop list opens below the combo, a chosen row selects the item and closes it.
#include <gtest/gtest.h>

#include "DuiTestUtil.h"
#include "dui/ComboUI.h"
#include "dui/PopupWnd.h"
#include "dui/TestDriver.h"

using namespace DuiLib;
using duitest::TestWnd;

namespace {

const char* kSkin = R"(<Window size="300,200">
  <VerticalLayout>
    <Combo name="combo" height="24" dropboxsize="0,100">
      <ListLabelElement text="red"/>
      <ListLabelElement text="green"/>
      <ListLabelElement text="blue"/>
    </Combo>
  </VerticalLayout>
</Window>)";

TEST(ComboTest, DropListSelectsTheChosenItem) {
    auto* wnd = new TestWnd(kSkin);
    ASSERT_NE(wnd->Create(nullptr, "combo", UI_WNDSTYLE_DIALOG, 0), nullptr);
    {
        CTestDriver drv(*wnd);
        ASSERT_TRUE(drv.WaitForNotify(DUI_MSGTYPE_WINDOWINIT));
        auto* combo = static_cast<CComboUI*>(drv.Find("combo"));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->GetCount(), 3);
        EXPECT_TRUE(combo->SelectItem(0));
        EXPECT_EQ(combo->GetText(), "red");
        drv.Clear();

        ASSERT_TRUE(drv.Click("combo"));
        ASSERT_TRUE(drv.WaitForNotify(DUI_MSGTYPE_DROPDOWN, "combo"));
        CPopupWnd* drop = combo->GetDropWindow();
        ASSERT_NE(drop, nullptr);
        HWND hDrop = drop->GetHWND();
        RECT rcDrop{}, rcCombo = combo->GetPos();
        ASSERT_TRUE(::GetWindowRect(hDrop, &rcDrop));
        POINT below{rcCombo.left, rcCombo.bottom};
        ::ClientToScreen(*wnd, &below);
        EXPECT_EQ(rcDrop.top, below.y);
        EXPECT_EQ(rcDrop.right - rcDrop.left, combo->GetWidth());

        {
            CTestDriver dropDrv(hDrop);
            ASSERT_TRUE(dropDrv.Click("dropitem2"));
        }
        ASSERT_TRUE(drv.WaitForNotify(DUI_MSGTYPE_ITEMSELECT, "combo"));
        EXPECT_EQ(combo->GetCurSel(), 2);
        EXPECT_EQ(combo->GetText(), "blue");
        EXPECT_TRUE(CTestDriver::WaitFor([&] { return combo->GetDropWindow() == nullptr; }));
        EXPECT_FALSE(::IsWindow(hDrop));
        // Keys move the selection of the focused combo.
        drv.SendKey(VK_UP);
        EXPECT_EQ(combo->GetCurSel(), 1);
    }
    wnd->DestroyWindow();
    delete wnd;
}

}  // namespace
