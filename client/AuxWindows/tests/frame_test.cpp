// The generic frame: its content fragment, its hooks, posted tasks, the frame registry and the
// guest-click filter.
#include <gtest/gtest.h>

#include "AuxTestUtil.h"
#include "WindowParts/VTGuiFrame.h"
#include "Common/MsgPayloads.h"
#include "testing/TempEnv.h"

using namespace DuiLib;

namespace {

// Content for the frame's "ChildWindow". Its 320 x 180 size is what the first test expects of the
// whole window.
constexpr char kFragment[] = R"(<Window size="320,180"><VerticalLayout inset="20,20,20,20">
  <Label name="question" text="内容片段" height="30"/>
  <Button name="okbtn" text="确定" width="80" height="30" bkcolor="#FF22D0B4" textcolor="#FFFFFFFF"/>
</VerticalLayout></Window>)";

// A complete window skin without a "ChildWindow". It serves both as a skin of its own and as a
// replacement for the frame's skin file.
constexpr char kOwnSkin[] = R"(<Window size="300,120"><VerticalLayout bkcolor="#FFFFFFFF">
  <HorizontalLayout height="30">
    <Button name="otherbtn" text="其他" width="80"/>
    <Control/>
    <Button name="closebtn" text="x" width="30"/>
  </HorizontalLayout>
</VerticalLayout></Window>)";

// Writes down each hook call in order. With true as second argument the string is content for the
// frame's skin; with false it is the skin itself. The tests keep these frames on the stack, so
// each must outlive its window.
class RecordingFrame : public CVTGuiFrame {
public:
    using CVTGuiFrame::CVTGuiFrame;
    // "init" comes first, so the first notification of a test is at index 1.
    std::vector<std::string> events;
    // Default position and size: the skin's (an explicit size would win over it).
    HWND Open() {
        Create(nullptr, "frame", WS_VISIBLE | WS_POPUP, 0);
        return GetHWND();
    }

protected:
    void InitControls() override { events.push_back("init"); }
    void OnNotifyTimer(TNotifyUI& msg) override {
        events.push_back("timer " + msg.pSender->GetName());
        // One tick is enough. A 10 ms timer left running would add further entries, and a test
        // waiting for an exact count could miss it.
        m_PaintManager.KillTimer(msg.pSender);
    }
    void OnClick(TNotifyUI& msg) override {
        events.push_back("click " + msg.pSender->GetName());
        // Recorded first, then passed on, so the frame still acts on the click.
        CVTGuiFrame::OnClick(msg);
    }
};

class FrameTest : public ::testing::Test {
protected:
    // Set again for each test, because some tests here point the resource path at their temporary
    // folder.
    void SetUp() override { auxtest::UseSourceSkins(); }
    vt::test::TempEnv env;
};

TEST_F(FrameTest, ContentFragmentGoesIntoChildWindowWithItsSize) {
    RecordingFrame frame(kFragment, true);
    HWND h = frame.Open();
    ASSERT_TRUE(IsWindow(h));
    // The hook runs exactly once while the window is created.
    EXPECT_EQ(frame.events, std::vector<std::string>{"init"});
    CControlUI* ok = frame.FindControl("okbtn");
    ASSERT_NE(ok, nullptr);
    CControlUI* child = frame.GetPaintManager()->FindControl("ChildWindow");
    ASSERT_NE(child, nullptr);
    // Finding "okbtn" shows only that it exists. Walking up its parents proves that it sits below
    // "ChildWindow".
    bool inside = false;
    for (CControlUI* p = ok->GetParent(); p; p = p->GetParent())
        inside = inside || p == child;
    EXPECT_TRUE(inside);
    RECT rc{};
    GetClientRect(h, &rc);
    // The client area has the fragment's size, not that of the frame skin around it.
    EXPECT_EQ(rc.right - rc.left, 320);
    EXPECT_EQ(rc.bottom - rc.top, 180);
    auxtest::Screenshot(h, "generic-frame");
    frame.Close(1);
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
}

TEST_F(FrameTest, WithoutChildWindowTheContentIsIgnored) {
    // a frame skin of its own without "ChildWindow"
    vt::test::WriteFile(env.path("skin/VTGuiFrame.xml"), kOwnSkin);
    // From here on the frame loads the skin just written instead of the one in the source tree.
    CPaintManagerUI::SetResourcePath(env.root().string() + "/");
    RecordingFrame frame(kFragment, true);
    HWND h = frame.Open();
    // Having nowhere to put the content does not stop the start-up: the hook still runs, and only
    // the fragment's button is absent.
    EXPECT_EQ(frame.events, std::vector<std::string>{"init"});
    EXPECT_EQ(frame.FindControl("okbtn"), nullptr);
    EXPECT_NE(frame.FindControl("otherbtn"), nullptr);  // searched in the whole window
    DestroyWindow(h);
}

TEST_F(FrameTest, AChildWindowThatIsNoContainerTakesNoContent) {
    vt::test::WriteFile(env.path("skin/VTGuiFrame.xml"),
                        R"(<Window size="300,120"><VerticalLayout bkcolor="#FFFFFFFF">
  <Label name="ChildWindow" text="no container"/><Button name="otherbtn" text="x" height="30"/>
</VerticalLayout></Window>)");
    CPaintManagerUI::SetResourcePath(env.root().string() + "/");
    RecordingFrame frame(kFragment, true);
    HWND h = frame.Open();
    EXPECT_EQ(frame.events, std::vector<std::string>{"init"});
    // The name alone is not enough. "ChildWindow" is a label here, so the fragment is dropped
    // while the rest of the skin loads.
    EXPECT_EQ(frame.FindControl("okbtn"), nullptr);
    EXPECT_NE(frame.FindControl("otherbtn"), nullptr);
    DestroyWindow(h);
}

TEST_F(FrameTest, NotificationsReachTheirHooksAndTasksRun) {
    RecordingFrame frame(kOwnSkin, false);
    HWND h = frame.Open();
    CTestDriver d(h);
    // a click reaches OnClick through the toolkit and no hook
    ASSERT_TRUE(d.Click("otherbtn"));
    // Two entries are "init" and the click.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return frame.events.size() == 2; }));
    EXPECT_EQ(frame.events[1], "click otherbtn");
    // a timer reaches its hook
    frame.GetPaintManager()->SetTimer(d.Find("otherbtn"), 7, 10);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return frame.events.size() == 3; }));
    EXPECT_EQ(frame.events[2], "timer otherbtn");
    // a task posted to the frame runs on its thread
    bool ran = false;
    // The task writes to a local variable by reference, so the test waits for it before leaving.
    PostPayloadMessage<MSG_TASK>(h, std::make_unique<INotify::Task>([&] { ran = true; }));
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return ran; }));
    DestroyWindow(h);
}

TEST_F(FrameTest, CloseOtherWindowsKeepsOne) {
    RecordingFrame a(kOwnSkin, false), b(kOwnSkin, false), c(kOwnSkin, false), d(kOwnSkin, false);
    HWND ha = a.Open(), hb = b.Open(), hc = c.Open();
    // Opening a frame has already registered it, as the list of three shows; a second call for hb
    // changes nothing.
    RegisterFrameWnd(hb);  // no duplicates
    EXPECT_EQ(RegisteredFrameWnds(), (std::vector<HWND>{ha, hb, hc}));
    DestroyWindow(hc);  // a stale handle is skipped
    // With false the windows close before the call returns, so ha can be checked without running
    // the loop. The list is left with hb alone, and the destroyed hc has gone from it too.
    CloseOtherWindows(hb, false);
    EXPECT_FALSE(IsWindow(ha));
    EXPECT_TRUE(IsWindow(hb));
    EXPECT_EQ(RegisteredFrameWnds(), std::vector<HWND>{hb});
    // posted: closed once the loop runs
    HWND hd = d.Open();
    CloseOtherWindows(hb, true);
    // With true the list shrinks at once, although hd itself stays open until its message is
    // handled.
    EXPECT_EQ(RegisteredFrameWnds(), std::vector<HWND>{hb});
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(hd); }));
    EXPECT_TRUE(IsWindow(hb));
    DestroyWindow(hb);
}

TEST_F(FrameTest, GuestClicksOpenThePhoneBindingInstead) {
    RecordingFrame frame(kOwnSkin, false);
    HWND h = frame.Open();
    bool guest = true;
    std::vector<HWND> bindings;
    // The first callback is asked whether the user is a guest, so changing the variable switches
    // the filter without attaching it again. The second receives the window that was clicked.
    CTouristClickFilterUI filter([&] { return guest; }, [&](HWND over) { bindings.push_back(over); });
    filter.Attach(frame.GetPaintManager());
    CTestDriver d(h);
    const struct {
        bool guest;
        const char* button;
        size_t bindings;
        const char* lastEvent;
    } cases[] = {
        {true, "otherbtn", 1, "init"},             // a guest's click opens the binding window only
        {false, "otherbtn", 1, "click otherbtn"},  // a member's click passes
    };
    for (const auto& c : cases) {
        guest = c.guest;
        ASSERT_TRUE(d.Click(c.button));
        // Runs the loop so that a click that was let through can reach OnClick before the events
        // are compared.
        CTestDriver::Pump(std::chrono::milliseconds(20));
        EXPECT_EQ(bindings.size(), c.bindings) << c.guest;
        EXPECT_EQ(frame.events.back(), c.lastEvent) << c.guest;
    }
    EXPECT_EQ(bindings, std::vector<HWND>{h});
    // presses while the binding window is open (its modal loop runs them) open no second one, and
    // a window the binding window disabled takes no click at all
    guest = true;
    CTouristClickFilterUI nested([&] { return guest; },
                                 [&](HWND over) {
                                     bindings.push_back(over);
                                     // This click happens inside the callback, as if the binding
                                     // window were open. If the filter acted on it, the callback
                                     // would call itself again and the count would pass 2.
                                     EXPECT_TRUE(d.Click("otherbtn"));
                                     CTestDriver::Pump(std::chrono::milliseconds(20));
                                 });
    // Both filters add to the same list, so the first has to leave the window before the second is
    // attached; otherwise one click could be counted twice.
    filter.Attach(nullptr);
    frame.GetPaintManager()->RemoveMessageFilter(&filter);
    nested.Attach(frame.GetPaintManager());
    ASSERT_TRUE(d.Click("otherbtn"));
    CTestDriver::Pump(std::chrono::milliseconds(20));
    EXPECT_EQ(bindings.size(), 2u);
    EnableWindow(h, FALSE);
    // The click's own result is not checked; what matters is that the count stays at 2.
    d.Click("otherbtn");
    CTestDriver::Pump(std::chrono::milliseconds(20));
    EXPECT_EQ(bindings.size(), 2u);
    EnableWindow(h, TRUE);
    frame.GetPaintManager()->RemoveMessageFilter(&nested);
    filter.Attach(frame.GetPaintManager());
    // the close button always passes
    guest = true;
    // Even for a guest this click reaches the frame and closes it, and no binding window is
    // opened.
    ASSERT_TRUE(d.Click("closebtn"));
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
    EXPECT_EQ(bindings.size(), 2u);
}

}  // namespace
