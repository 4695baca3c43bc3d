// The window helpers: closing the auxiliary windows, list items of organisation entries and their
// order, bringing a window forward and the cropped picture attribute.
#include <gtest/gtest.h>

#include <QImage>

#include "AuxTestUtil.h"
#include "AuxWindows/Menus.h"
#include "WindowParts/WindowHelpers.h"
#include "Trees/OrgListItems.h"
#include "testing/TempEnv.h"

using namespace DuiLib;

namespace {

// A bare top-level window whose class name is chosen by the test. Its layout is given inline, so
// no skin file is needed, and the windows of a test differ in little but that name.
class NamedWnd : public WindowImplBase {
public:
    explicit NamedWnd(const std::string& cls)
        : WindowImplBase(cls, R"(<Window size="120,80"><VerticalLayout bkcolor="#FFFFFFFF"/></Window>)",
                         true) {}
    HWND Open() {
        Create(nullptr, GetWindowClassName(), WS_VISIBLE, 0, 50, 50, 120, 80);
        return GetHWND();
    }
};

class WindowHelpersTest : public auxtest::MenuTestBase {};

TEST_F(WindowHelpersTest, BroadcastClosesTheAuxiliaryWindowsButTheKeptOne) {
    // kept shares its class with browser, so it can survive only because its handle is passed to
    // the broadcast.
    NamedWnd viewer("VeltisIMAGEVIEWERWND"), browser("VeltisBrowserWnd"), kept("VeltisBrowserWnd"),
        settings("VeltisSETTINGWND"), other("VeltisLOGINWND");
    HWND hv = viewer.Open(), hb = browser.Open(), hk = kept.Open(), hs = settings.Open(), ho = other.Open();
    BroadcastToOwnWindows(hk);
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(hv) && !IsWindow(hb) && !IsWindow(hs); }));
    // Gives a late close message time to arrive; without it the two checks below could pass too
    // early.
    CTestDriver::Pump(std::chrono::milliseconds(20));
    EXPECT_TRUE(IsWindow(hk));
    EXPECT_TRUE(IsWindow(ho));  // not an auxiliary window
    DestroyWindow(hk);
    DestroyWindow(ho);
}

TEST_F(WindowHelpersTest, TraySignOutClosesTheAuxiliaryWindowsBeforeTheOwnerActs) {
    const struct {
        const char* item;
        UINT msg;
    } cases[] = {{"logout", 0xA008}, {"exitNimbrel", WM_CLOSE}};
    for (const auto& c : cases) {
        NamedWnd viewer("VeltisIMAGEVIEWERWND");
        HWND hv = viewer.Open();
        // Starts true, so the check for false holds only if the owner's handler ran and found the
        // viewer gone.
        bool viewerOpenWhenOwnerActed = true;
        // Emptied for each round, so that got[0] is the message of this menu item and not of the
        // one before.
        owner.got.clear();
        // Looks at the viewer at the moment the owner receives the message. A check made
        // afterwards could not tell which came first.
        owner.take = [&](UINT m, WPARAM, LPARAM) {
            if (m == c.msg)
                viewerOpenWhenOwnerActed = IsWindow(hv);
        };
        auto* tray = new CTrayMenu(owner.GetHWND());
        HWND h = tray->ShowAt(100, 100);
        CTestDriver d(h);
        ASSERT_TRUE(d.Click(c.item));
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return !owner.got.empty(); })) << c.item;
        EXPECT_EQ(owner.got[0].msg, c.msg) << c.item;
        EXPECT_FALSE(viewerOpenWhenOwnerActed) << c.item;
        EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
    }
}

TEST_F(WindowHelpersTest, OrganisationItemsAndTheirOrder) {
    // templates beside the other skins; one that is no list item gives none
    const std::string item =
        R"(<ListContainerElement height="40"><Label name="name"/></ListContainerElement>)";
    vt::test::WriteFile(env.path("skin/companyMemInfoItem.xml"), item);
    vt::test::WriteFile(env.path("skin/schoolClassInfoItem.xml"), item);
    // The root is a Label and not a list container, so this template loads but gives no item.
    vt::test::WriteFile(env.path("skin/famiMemInfoItem.xml"), R"(<Label name="name"/>)");
    CPaintManagerUI::SetResourcePath(env.root().string() + "/");
    CTestDriver d(owner.GetHWND());
    CPaintManagerUI* pm = d.GetManager();
    const struct {
        int number;
        bool built;
    } cases[] = {{0, true}, {4, true}, {9, true}, {5, false}, {1, false}};
    for (const auto& c : cases) {
        CListContainerElementUI* e = LoadOrgMemberItem(c.number, pm);
        EXPECT_EQ(e != nullptr, c.built) << c.number;
        // An item that was built belongs to the caller until it joins a list; for the null ones
        // delete does nothing.
        delete e;
    }

    // tags first, then the user data without regard to case
    CListUI list;
    // Tag 1 goes before tag 2, which puts "a" last although it is first by name. Within tag 1,
    // ignoring case gives A, b, B2, where a plain byte comparison would give A, B2, b.
    const struct {
        UINT_PTR tag;
        const char* data;
    } rows[] = {{2, "a"}, {1, "b"}, {1, "A"}, {1, "B2"}};
    for (const auto& r : rows) {
        auto* e = LoadOrgMemberItem(0, pm);
        ASSERT_NE(e, nullptr);
        e->SetTag(r.tag);
        e->SetUserData(r.data);
        // The list takes the item over, so unlike the loop above nothing is deleted here.
        list.Add(e);
    }
    list.SortItems(CompareListItems, 0);
    std::vector<std::string> order;
    for (int i = 0; i < list.GetCount(); ++i)
        order.push_back(list.GetItemAt(i)->GetUserData());
    EXPECT_EQ(order, (std::vector<std::string>{"A", "b", "B2", "a"}));
}

TEST_F(WindowHelpersTest, MinimisedWindowComesBackToTheFront) {
    NamedWnd w("VeltisPERSONALINFOWND");
    HWND h = w.Open();
    ShowWindow(h, SW_MINIMIZE);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return IsIconic(h); }));
    BringWindowToFront(h);
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsIconic(h) && IsWindowVisible(h); }));
    // Hidden is a case apart from minimised: the window is no longer iconic, so restoring alone
    // would not be enough to show it.
    ShowWindow(h, SW_HIDE);
    BringWindowToFront(h);
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return IsWindowVisible(h); }));
    BringWindowToFront(nullptr);  // no window: nothing
    DestroyWindow(h);
}

TEST_F(WindowHelpersTest, CroppedPictureAttribute) {
    const std::string tall = env.path("tall.png").string();
    QImage(100, 200, QImage::Format_RGB32).save(QString::fromStdString(tall));
    // The box is square, so the largest square of the 100x200 picture is taken from its middle:
    // full width 0 to 100, and (200 - 100) / 2 = 50 cut off at the top and at the bottom, hence 50
    // to 150.
    EXPECT_EQ(BuildImageAttrWithSource(50, 50, tall), "file='" + tall + "' source='0,50,100,150'");
    const std::string missing = env.path("missing.png").string();
    // A picture that can't be read has no size to crop by, so the source part is left out and the
    // file part keeps its trailing blank.
    EXPECT_EQ(BuildImageAttrWithSource(50, 50, missing), "file='" + missing + "' ");
}

}  // namespace
