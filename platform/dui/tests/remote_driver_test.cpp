// The test driver across a socket: the listening half in this test's UI thread, the test's half on
// a thread of its own (as it runs in another process), one request at a time.
#include <QImage>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include <unistd.h>

#include "SkinWindowTest.h"
#include "dui/DriverWire.h"
#include "dui/EditUI.h"
#include "dui/TabLayoutUI.h"
#include "dui/RemoteDriver.h"
#include "testing/EventLoop.h"
#include "testing/RemoteDriver.h"

using namespace DuiLib;
using duitest::TestWnd;

namespace {

const char* kRemoteDriverSkin = R"(<Window size="300,200">
  <VerticalLayout name="page">
    <Label name="title" text="remote" height="24"/>
    <Edit name="who" height="24"/>
    <Edit name="secret" height="24" password="true"/>
    <HorizontalLayout name="row" height="30">
      <Button name="go" text="go" width="60"/>
    </HorizontalLayout>
    <HorizontalLayout name="other" height="30">
      <Button name="go" text="again" width="60"/>
    </HorizontalLayout>
  </VerticalLayout>
</Window>)";

class RemoteDriverTest : public duitest::SkinWindowTest<TestWnd> {
protected:
    // Runs the test's half on a thread while this thread serves it.
    void Drive(const std::function<void(vt::test::RemoteDriver&)>& body) {
        std::atomic<bool> done = false;
        std::thread client([&] {
            vt::test::RemoteDriver remote(m_name);
            if (remote.Connect(std::chrono::seconds(10)))
                body(remote);
            else
                ADD_FAILURE() << remote.LastError();
            done = true;
        });
        EXPECT_TRUE(vt::test::PumpUntil([&] { return done.load(); }, std::chrono::seconds(60)));
        client.join();
    }

    std::string m_name = "dui-remote-" + std::to_string(getpid());
};

TEST(RemoteDriverWire, NothingListensWithoutAUsableName) {
    unsetenv(vtdriver::kDriverSocketVariable);
    EXPECT_FALSE(StartRemoteDriverFromEnvironment());
    for (const char* bad : {"", "a/b", "..", "a b", "x\n"}) {
        setenv(vtdriver::kDriverSocketVariable, bad, 1);
        EXPECT_FALSE(StartRemoteDriverFromEnvironment()) << bad;
    }
    unsetenv(vtdriver::kDriverSocketVariable);
    vt::test::RemoteDriver remote("dui-remote-none-" + std::to_string(getpid()));
    EXPECT_EQ(remote.EnvironmentEntry(),
              std::string(vtdriver::kDriverSocketVariable) + "=dui-remote-none-" + std::to_string(getpid()));
    EXPECT_FALSE(remote.Connect(std::chrono::milliseconds(200)));
}

TEST_F(RemoteDriverTest, FindsReadsTypesClicksAndGrabsButNeverTouchesAPassword) {
    Open(kRemoteDriverSkin, "remote window");
    static_cast<CEditUI*>(drv->Find("secret"))->SetText("hidden");
    setenv(vtdriver::kDriverSocketVariable, m_name.c_str(), 1);
    ASSERT_TRUE(StartRemoteDriverFromEnvironment());
    unsetenv(vtdriver::kDriverSocketVariable);

    Drive([](vt::test::RemoteDriver& remote) {
        std::optional<vt::test::DriverWindow> window =
            remote.WaitWindow("remote window", std::chrono::seconds(5));
        ASSERT_TRUE(window);
        EXPECT_EQ(window->className, "DuiTestWnd");
        EXPECT_GT(window->rect.right, window->rect.left);
        EXPECT_EQ(remote.Text(window->handle, "title"), std::string("remote"));

        EXPECT_EQ(remote.Text("DuiTestWnd", "title"), std::string("remote"));
        EXPECT_EQ(remote.Text("remote window", "other/go"), std::string("again"));
        EXPECT_EQ(remote.Names("DuiTestWnd", "row"), std::vector<std::string>{"go"});
        EXPECT_EQ(remote.Names("DuiTestWnd", ""),
                  (std::vector<std::string>{"title", "who", "secret", "row", "go", "other", "go"}));
        std::optional<vt::test::DriverControlState> go = remote.State("DuiTestWnd", "row/go");
        ASSERT_TRUE(go);
        EXPECT_TRUE(go->visible);
        EXPECT_TRUE(go->enabled);
        EXPECT_EQ(go->rect.right - go->rect.left, 60);

        EXPECT_FALSE(remote.Text("DuiTestWnd", "missing"));
        EXPECT_NE(remote.LastError().find("missing"), std::string::npos);
        EXPECT_FALSE(remote.Text("no such window", "title"));
        EXPECT_FALSE(remote.Request({"unknown", "DuiTestWnd", "title"}));

        // a password is neither read nor typed
        EXPECT_FALSE(remote.Text("DuiTestWnd", "secret"));
        EXPECT_EQ(remote.LastError().find("hidden"), std::string::npos);
        EXPECT_FALSE(remote.Type("DuiTestWnd", "secret", "typed"));

        ASSERT_TRUE(remote.Type("DuiTestWnd", "who", "Alice 1"));
        EXPECT_TRUE(remote.WaitText(
            "DuiTestWnd", "who", [](const std::string& t) { return t == "Alice 1"; },
            std::chrono::seconds(5)));
        ASSERT_TRUE(remote.Click("DuiTestWnd", "go"));
        ASSERT_TRUE(remote.Click("DuiTestWnd", "other/go"));

        const std::string png = remote.Grab("DuiTestWnd");
        QImage image;
        ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG"));
        EXPECT_EQ(image.width(), 300);
        std::optional<std::pair<vt::test::DriverRect, vt::test::DriverRect>> screen = remote.Screen();
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->first.Contains(screen->second));
    });
    EXPECT_TRUE(vt::test::PumpUntil([&] { return wnd->clicks.size() == 2; }, std::chrono::seconds(5)));
    EXPECT_EQ(wnd->clicks, (std::vector<std::string>{"go", "go"}));
    EXPECT_EQ(drv->GetText("secret"), "hidden");
}

// Pages kept aside repeat their controls' names: the driver (here and across its socket) finds the
// page shown, and with none shown the first of them.
TEST_F(RemoteDriverTest, ANameRepeatedOnPagesKeptAsideFindsThePageShown) {
    Open(R"(<Window size="300,200">
  <TabLayout name="pages">
    <VerticalLayout><Label name="out" text="first page" height="24"/></VerticalLayout>
    <VerticalLayout><Label name="out" text="second page" height="24"/></VerticalLayout>
  </TabLayout>
</Window>)",
         "pages window");
    auto* pages = static_cast<CTabLayoutUI*>(drv->Find("pages"));
    ASSERT_TRUE(pages);
    EXPECT_EQ(drv->Find("out")->GetText(), "first page");
    ASSERT_TRUE(pages->SelectItem(1));
    EXPECT_EQ(drv->Find("out")->GetText(), "second page");
    pages->SetVisible(false);
    EXPECT_EQ(drv->Find("out")->GetText(), "first page");
}

// Fields that reach past their frame are refused.
TEST(RemoteDriverWire, FieldsRoundTripAndOverlongOnesAreRefused) {
    std::vector<std::string> fields;
    EXPECT_TRUE(vtdriver::DecodeDriverBody(vtdriver::EncodeDriverFrame({"a", "", "ccc"}).substr(4), &fields));
    EXPECT_EQ(fields, (std::vector<std::string>{"a", "", "ccc"}));
    std::string bad = vtdriver::EncodeDriverFrame({"abc"}).substr(4);
    bad[0] = 9;
    EXPECT_FALSE(vtdriver::DecodeDriverBody(bad, &fields));
    EXPECT_FALSE(vtdriver::DecodeDriverBody(std::string("\x01\x00", 2), &fields));
}

}  // namespace
