// The box search and connection windows against a recording projection service, with the module's
// own skins.
#include <QCoreApplication>
#include <QIcon>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

#include "ProjectWnd/SearchWindows.h"
#include "ProjectWndTestUtil.h"
#include "dui/TestDriver.h"
#include "dui/WindowApi.h"
#include "mirrana/ReflectMessageIds.h"
#include "testing/TempEnv.h"
#include "testing/WindowWaits.h"

using namespace DuiLib;

namespace {

// Leaves boxId empty unless a test passes an id, since the search tests tell boxes apart by their
// address.
ProjectionBox SearchTestBox(const char* address, int port, const char* name, const char* id = "") {
    ProjectionBox box;
    box.address = address;
    box.port = port;
    box.dispName = name;
    box.boxId = id;
    return box;
}

// Each case starts with the search box shown and visible. The service records what the windows ask
// for and posts the manager's messages back, so a case drives the flow by clicks and posted
// messages and then reads the recorded calls.
class SearchWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        // Set before any window opens. The connected case then reads the shareOptionsShown
        // counter, and TearDown has only the search and connection windows to close.
        windows.openShareOptions = false;
        windows.ShowSearchBox();
        ASSERT_NE(windows.SearchBox(), nullptr);
        ASSERT_TRUE(CTestDriver::WaitFor([this] { return IsWindowVisible(windows.SearchBox()); }));
    }
    void TearDown() override {
        // The handle is null when a case never opened the connection window or has already seen it
        // close.
        if (HWND c = windows.ConnectingBox())
            DestroyWindow(c);
        windows.CloseSearchBox();
        // The handle clears only once events are processed, so closing is waited for. Sending the
        // DeferredDelete events afterwards destroys widgets queued with deleteLater now, while the
        // service and the windows object still exist.
        CTestDriver::WaitFor([this] { return !windows.SearchBox(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Types into an edit and presses its button.
    void TypeAndClick(CTestDriver& d, const std::string& edit, const std::string& text,
                      const std::string& button) {
        // SetText replaces the whole content, so a table of inputs can reuse one field without
        // clearing it.
        d.Find(edit)->SetText(text);
        d.Click(button);
    }
    int ListCount(CTestDriver& d) { return static_cast<CListUI*>(d.Find("box_list"))->GetCount(); }

    vt::test::TempEnv env;
    RecordingProjectionService service;
    // Built from service and therefore declared after it; told below refers into this object and
    // has to follow it in turn. Destruction runs the other way, so the service outlives the
    // windows that use it.
    RecordingProjectWindows windows{service};
    std::vector<std::string>& told = windows.told;
};

}  // namespace

TEST_F(SearchWindowsTest, ListsBoxesOnePerAddress) {
    CTestDriver d(windows.SearchBox());
    // Showing the window has already made it the target for the manager's messages and started one
    // search, with no click needed.
    EXPECT_EQ(service.target, windows.SearchBox());
    EXPECT_EQ(service.searches, 1);
    EXPECT_EQ(static_cast<CTabLayoutUI*>(d.Find("page_switch"))->GetCurSel(), kSearchPageSearching);
    // The hint is the field's actual text, which is why TypedAddresses also submits it as an
    // input.
    EXPECT_EQ(d.GetText("box_address_edt"), kBoxAddressHint);

    service.PostFound(SearchTestBox("127.0.0.1", 47001, "会议室A"));
    service.PostFound(SearchTestBox("127.0.0.2", 47002, "会议室B"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return ListCount(d) == 2; }));
    EXPECT_EQ(static_cast<CTabLayoutUI*>(d.Find("page_switch"))->GetCurSel(), kSearchPageList);
    // The same address with another port and name updates the existing row. The count stays at 2
    // and cannot signal the arrival, so the wait is for the service's queue of found boxes to run
    // empty.
    service.PostFound(SearchTestBox("127.0.0.1", 47003, "会议室C"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return service.found.empty(); }));
    ASSERT_EQ(ListCount(d), 2);
    // A row's control is named after the box address, and its tag holds the port: 47001 at first,
    // 47003 after the second answer.
    CControlUI* first = d.Find("127.0.0.1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTag(), 47003u);
    EXPECT_EQ(d.GetManager()->FindSubControlByName(first, "name")->GetText(), "会议室C");
    d.SaveDocGrab("projection-search");

    // Refresh empties the list and searches again.
    d.Click("refresh_btn");
    // No wait is needed: the click itself empties the list, turns the page and starts the second
    // search.
    EXPECT_EQ(ListCount(d), 0);
    EXPECT_EQ(static_cast<CTabLayoutUI*>(d.Find("page_switch"))->GetCurSel(), kSearchPageSearching);
    EXPECT_EQ(service.searches, 2);
}

TEST_F(SearchWindowsTest, TypedAddresses) {
    CTestDriver d(windows.SearchBox());
    struct Case {
        const char* text;
        const char* told;
    } refused[] = {{"", "请输入盒子的IP地址"},
                   {kBoxAddressHint, "请输入盒子的IP地址"},
                   {"300.1.1.1", "请输入合法的IP地址"},
                   {"0.1.2.3", "请输入合法的IP地址"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.text);
        // Cleared for each row so that the single message checked below belongs to this input.
        told.clear();
        TypeAndClick(d, "box_address_edt", c.text, "connect_box_btn");
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], c.told);
        EXPECT_TRUE(service.connects.empty());
        EXPECT_EQ(windows.ConnectingBox(), nullptr);
    }
    TypeAndClick(d, "box_address_edt", "127.0.0.1", "connect_box_btn");
    ASSERT_EQ(service.connects.size(), 1u);
    EXPECT_EQ(service.connects[0].address, "127.0.0.1");
    EXPECT_EQ(service.connects[0].port, 47001);  // the transfer port setting
    EXPECT_TRUE(service.connects[0].dispName.empty());
    ASSERT_NE(windows.ConnectingBox(), nullptr);
    CTestDriver c(windows.ConnectingBox());
    // The text is the box name, a dash and the status. A typed address has no name, so the text
    // begins with the dash; a found box gives "会议室A-" in front.
    EXPECT_EQ(c.GetText("connect_describe"), "-正在连接，请稍等...");
}

TEST_F(SearchWindowsTest, ConnectionPagesFollowTheEvents) {
    CTestDriver d(windows.SearchBox());
    service.PostFound(SearchTestBox("127.0.0.1", 47001, "会议室A"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return ListCount(d) == 1; }));
    // An event without a connection window is not shown.
    PostMessage(windows.SearchBox(), MSG_REFLECT_CONNECT_FAILED, 4, 0);
    // Lets the posted failure be handled while no connection window exists. Left in the queue, it
    // could be handled after the click below has opened one.
    CTestDriver::Pump(std::chrono::milliseconds(20));

    // Raises the list's item click directly. The port and name then come from the found box, not
    // from the address field or the port setting.
    d.GetManager()->SendNotify(d.Find("127.0.0.1"), DUI_MSGTYPE_ITEMCLICK);
    ASSERT_EQ(service.connects.size(), 1u);
    EXPECT_EQ(service.connects[0].port, 47001);
    EXPECT_EQ(service.connects[0].dispName, "会议室A");
    ASSERT_NE(windows.ConnectingBox(), nullptr);
    // A second click while the connection window is open does nothing.
    d.GetManager()->SendNotify(d.Find("127.0.0.1"), DUI_MSGTYPE_ITEMCLICK);
    EXPECT_EQ(service.connects.size(), 1u);

    CTestDriver c(windows.ConnectingBox());
    // Looks the page up anew on each call, so it can serve as a condition inside WaitFor.
    auto page = [&] { return static_cast<CTabLayoutUI*>(c.Find("page_switch"))->GetCurSel(); };
    EXPECT_EQ(page(), kConnectPageConnecting);
    EXPECT_EQ(c.GetText("connect_describe"), "会议室A-正在连接，请稍等...");
    c.SaveDocGrab("projection-connecting");

    // Events go to the search box window, which is the service's target, while their effect shows
    // in the connection window. Code 8 arrives as a connect failure like the others but opens the
    // code page instead of the failure page.
    PostMessage(windows.SearchBox(), MSG_REFLECT_CONNECT_FAILED, 8, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return page() == kConnectPageCode; }));
    EXPECT_EQ(c.GetText("title"), "正在连接");
    EXPECT_EQ(c.GetText("other_connect_tip"), "其他端正在使用会议室A，请输入连接码继续连接");
    // The hint, or nothing once the field has the focus.
    EXPECT_TRUE(IsEmptyEntry(c.GetText("connect_code_edt"), kConnectCodeHint));
    c.SaveDocGrab("projection-connect-code");
    // The field shows its border before anyone clicks it: its text box stays inside.
    {
        const QImage shot = c.Grab();
        // Converts layout units to pixels of the grabbed image. With a root 400 wide and an image
        // 800 wide, k is 2, and a field starting at 20 is sampled at pixel 40.
        const double k = double(shot.width()) / double(c.GetManager()->GetRoot()->GetPos().right);
        const RECT field = c.GetPos("connect_code_edt");
        const int midY = int((field.top + field.bottom) / 2 * k);
        // Samples the leftmost and rightmost columns at mid height; right is exclusive, hence the
        // minus 1. The mask drops alpha before the colours are compared.
        for (int x : {int(field.left * k), int((field.right - 1) * k)})
            EXPECT_EQ(shot.pixelColor(x, midY).rgb() & 0xFFFFFF, 0xD0D5DAu) << "at x " << x;
    }
    // An empty code is answered with a message and not submitted: after the second click, codes
    // holds just the one entry "4321".
    c.Click("check_code_btn");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "请输入连接码");
    c.Find("connect_code_edt")->SetText("4321");
    c.Click("check_code_btn");
    ASSERT_EQ(service.codes.size(), 1u);
    EXPECT_EQ(service.codes[0], "4321");
    EXPECT_EQ(page(), kConnectPageCode);  // the button leaves the page

    // The texts depend on the code for connect failures. MSG_REFLECT_ERROR with 99 gives a general
    // text with the code appended in brackets.
    struct Case {
        UINT msg;
        int code;
        const char* describe;
    } failures[] = {
        {MSG_REFLECT_CONNECT_FAILED, 4, "连接码错误"},
        {MSG_REFLECT_CONNECT_FAILED, 2, "请以管理员身份运行或尝试更新该应用程序再使用此功能！"},
        {MSG_REFLECT_CONNECT_FAILED, 3, "其他端正在连接此盒子"},
        {MSG_REFLECT_CONNECT_FAILED, 15, "输入连接码超时"},
        {MSG_REFLECT_ERROR, 99, "请检查盒子是否开启并连接了网络(99)"},
    };
    for (const Case& f : failures) {
        SCOPED_TRACE(f.code);
        // Emptied first so that the text waited for must have been written by this row's event.
        c.Find("error_describe")->SetText("");
        PostMessage(windows.SearchBox(), f.msg, WPARAM(f.code), 0);
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return c.GetText("error_describe") == f.describe; }));
        EXPECT_EQ(page(), kConnectPageFailed);
        EXPECT_EQ(c.GetText("title"), "连接失败");
        EXPECT_EQ(c.GetText("error"), "连接会议室A失败");
    }
    c.SaveDocGrab("projection-connect-failed");
    c.Click("reconnect_btn");
    EXPECT_EQ(service.reconnects, 1);
    EXPECT_EQ(page(), kConnectPageConnecting);

    // Connected: both windows close and the share options open.
    PostMessage(windows.SearchBox(), MSG_REFLECT_CONNECTED, 0, 0);
    // Both handles have to become null; the counter then shows that the share options were asked
    // for exactly once.
    ASSERT_TRUE(CTestDriver::WaitFor([this] { return !windows.SearchBox() && !windows.ConnectingBox(); }));
    EXPECT_EQ(windows.shareOptionsShown, 1);
}

TEST_F(SearchWindowsTest, ShowingAgainKeepsOneWindow) {
    HWND first = windows.SearchBox();
    windows.ShowSearchBox();
    EXPECT_EQ(windows.SearchBox(), first);
    // Still the one search from SetUp: showing an open window again does not restart it.
    EXPECT_EQ(service.searches, 1);
}

// The search and share-option windows carry the program's icon 107.
TEST(ProjectWindowIconTest, SearchAndShareOptionsCarryIcon107) {
    // Checked before any window is made, so that a null window icon below cannot be put down to
    // icon 107 being unavailable.
    ASSERT_TRUE(vt::test::EnsureProgramIcon(107));
    CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
    vt::test::TempEnv env;
    RecordingProjectionService service;
    RecordingProjectWindows windows{service};
    windows.ShowSearchBox();
    windows.ShowShareOptions();
    for (HWND hwnd : {windows.SearchBox(), windows.ShareOptions()}) {
        ASSERT_NE(hwnd, nullptr);
        QWidget* widget = WidgetOfWindow(hwnd);
        ASSERT_NE(widget, nullptr);
        EXPECT_FALSE(widget->windowIcon().isNull());
    }
    windows.CloseShareOptions();
    windows.CloseSearchBox();
    // The windows object is local to this test, so both windows must be gone and their deferred
    // deletions delivered before it leaves scope.
    CTestDriver::WaitFor([&] { return !windows.SearchBox() && !windows.ShareOptions(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
