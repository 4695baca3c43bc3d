// Windows: clicks reach OnClick and notifications come in order; ShowModal returns what Close was
// given; messages posted from a worker reach HandleCustomMessage on the UI thread and the handled
// flag stops them there; control timers fire with their ids; windows are found by class and caption.
#include <atomic>
#include <thread>

#include <QApplication>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include "DuiTestUtil.h"
#include "dui/SelfDeletingWindow.h"
#include "dui/TestDriver.h"
#include "win/MessagePayload.h"

using namespace DuiLib;
using duitest::TestWnd;

namespace {

const char* kSkin = R"(<Window size="300,200" caption="0,0,0,30">
  <VerticalLayout name="root" bkcolor="#FFF0F0F0">
    <HorizontalLayout height="30" name="titlebar">
      <Label name="title" text="Test"/>
      <Button name="closebtn" width="30" text="x"/>
    </HorizontalLayout>
    <Button name="btnA" text="A" height="30"/>
    <Button name="btnB" text="B" height="30"/>
    <Label name="lbl" text="label" height="20"/>
  </VerticalLayout>
</Window>)";

struct Recorder : IMessageFilterUI {
    std::vector<UINT> seen;
    LRESULT MessageHandler(UINT m, WPARAM, LPARAM, bool&) override {
        if (m >= WM_USER)
            seen.push_back(m);
        return 0;
    }
};

class WindowTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (TestWnd* w : windows)
            if (w->GetHWND())
                w->DestroyWindow();
        for (TestWnd* w : windows)
            delete w;
        CTestDriver::Pump(std::chrono::milliseconds(10));
    }
    TestWnd* Make(const std::string& cls = "DuiTestWnd", const std::string& caption = "test",
                  HWND parent = nullptr) {
        auto* w = new TestWnd(kSkin, cls);
        windows.push_back(w);
        EXPECT_NE(w->Create(parent, caption, UI_WNDSTYLE_DIALOG, 0), nullptr);
        return w;
    }
    std::vector<TestWnd*> windows;
};

TEST_F(WindowTest, CreateUsesTheSkinSizeAndCallsInitWindow) {
    TestWnd* w = Make();
    RECT rc;
    ASSERT_TRUE(GetClientRect(*w, &rc));
    EXPECT_EQ(rc.right, 300);
    EXPECT_EQ(rc.bottom, 200);
    EXPECT_EQ(w->events, std::vector<std::string>{"init"});
    EXPECT_TRUE(IsWindowVisible(*w));
    auto* pm = w->GetPaintManager();
    EXPECT_EQ(pm->GetPaintWindow(), w->GetHWND());
    EXPECT_NE(pm->FindControl("btnA"), nullptr);
}

TEST_F(WindowTest, ClickReachesOnClickAfterTheNotificationsOfThePress) {
    TestWnd* w = Make();
    CTestDriver drv(*w);
    ASSERT_TRUE(drv.WaitForNotify(DUI_MSGTYPE_WINDOWINIT));
    drv.Clear();
    ASSERT_TRUE(drv.Click("btnA"));
    EXPECT_EQ(w->clicks, std::vector<std::string>{"btnA"});
    std::vector<std::string> order;
    for (const auto& n : drv.Notices())
        if (n.sender == "btnA")
            order.push_back(n.type);
    EXPECT_EQ(order, (std::vector<std::string>{"mouseenter", "setfocus", "buttondown", "click"}));

    // Pressing on one button and releasing over another clicks neither.
    drv.Clear();
    auto* pm = drv.GetManager();
    POINT a = drv.CenterOf("btnA"), b = drv.CenterOf("btnB");
    LRESULT r = 0;
    pm->MessageHandler(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y), r);
    pm->MessageHandler(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.x, b.y), r);
    pm->MessageHandler(WM_LBUTTONUP, 0, MAKELPARAM(b.x, b.y), r);
    EXPECT_EQ(w->clicks.size(), 1u);

    // Return on the focused button clicks it; double click clicks twice.
    drv.SendKey(VK_RETURN);
    EXPECT_EQ(w->clicks.size(), 2u);
    drv.DoubleClick("btnB");
    EXPECT_EQ(std::count(w->clicks.begin(), w->clicks.end(), "btnB"), 2);
}

TEST_F(WindowTest, DisabledAndHiddenButtonsAreNotClicked) {
    TestWnd* w = Make();
    CTestDriver drv(*w);
    drv.Find("btnA")->SetEnabled(false);
    drv.Click("btnA");
    drv.Find("btnB")->SetVisible(false);
    EXPECT_FALSE(drv.Click("btnB"));
    EXPECT_TRUE(w->clicks.empty());
}

TEST_F(WindowTest, ShowModalReturnsTheCloseValueAndFreesTheOwner) {
    TestWnd* owner = Make("DuiOwner");
    bool finished = false;
    auto* dialog = new TestWnd(kSkin, "DuiDialog");
    dialog->deleteOnFinal = true;
    dialog->finalFlag = &finished;
    ASSERT_NE(dialog->Create(*owner, "dialog", UI_WNDSTYLE_DIALOG, 0), nullptr);
    dialog->CenterWindow();
    HWND dh = *dialog;
    QTimer::singleShot(0, [dialog, owner, dh] {
        EXPECT_FALSE(IsWindowEnabled(*owner));  // the owner waits
        EXPECT_EQ(GetParent(dh), owner->GetHWND());
        dialog->Close(7);
    });
    UINT result = dialog->ShowModal();
    EXPECT_EQ(result, 7u);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(IsWindow(dh));
    EXPECT_TRUE(IsWindowEnabled(*owner));
}

TEST_F(WindowTest, ShowModalEndsWithTheDefaultCloseButton) {
    bool finished = false;
    auto* dialog = new TestWnd(kSkin, "DuiDialog");
    dialog->deleteOnFinal = true;
    dialog->finalFlag = &finished;
    ASSERT_NE(dialog->Create(nullptr, "dialog", UI_WNDSTYLE_DIALOG, 0), nullptr);
    HWND h = *dialog;
    QTimer::singleShot(0, [h] {
        CTestDriver drv(h);
        drv.Click("closebtn");
    });
    EXPECT_EQ(dialog->ShowModal(), UINT(IDOK));
    EXPECT_TRUE(finished);
}

TEST_F(WindowTest, OnCloseCanKeepTheWindowOpen) {
    TestWnd* w = Make();
    w->vetoClose = true;
    w->Close(1);
    CTestDriver::Pump(std::chrono::milliseconds(20));
    EXPECT_TRUE(IsWindow(*w));
    w->vetoClose = false;
    HWND h = *w;
    w->Close(1);
    EXPECT_TRUE(CTestDriver::WaitFor([h] { return !IsWindow(h); }));
    EXPECT_EQ(w->events, (std::vector<std::string>{"init", "close", "close", "final"}));
}

TEST_F(WindowTest, WorkerPostsReachHandleCustomMessageOnTheUiThreadAndHandledStopsThem) {
    TestWnd* w = Make();
    Recorder filter;
    w->GetPaintManager()->AddMessageFilter(&filter);
    std::vector<std::pair<UINT, WPARAM>> got;
    bool onUiThread = true;
    w->custom = [&](UINT m, WPARAM wp, LPARAM, BOOL& handled) -> LRESULT {
        if (m < WM_USER) {
            handled = FALSE;
            return 0;
        }
        onUiThread = onUiThread && QThread::currentThread() == qApp->thread();
        got.emplace_back(m, wp);
        handled = m == WM_USER + 1 ? TRUE : FALSE;
        return 0;
    };
    HWND h = *w;
    std::thread worker([h] {
        PostMessage(h, WM_USER + 1, 42, 0);
        PostMessage(h, WM_USER + 2, 43, 0);
    });
    worker.join();
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return got.size() == 2; }));
    EXPECT_TRUE(onUiThread);
    EXPECT_EQ(got[0], (std::pair<UINT, WPARAM>{WM_USER + 1, 42}));
    EXPECT_EQ(got[1], (std::pair<UINT, WPARAM>{WM_USER + 2, 43}));
    EXPECT_EQ(filter.seen, std::vector<UINT>{WM_USER + 2});
    w->GetPaintManager()->RemoveMessageFilter(&filter);
}

// A heap payload that counts its frees.
struct CountedText {
    std::string text;
    int* freed = nullptr;
    ~CountedText() { ++*freed; }
};
constexpr UINT WM_COUNTED = WM_USER + 9;
std::unique_ptr<CountedText> MakeCounted(const char* text, int* freed) {
    auto p = std::make_unique<CountedText>();
    p->text = text;
    p->freed = freed;
    return p;
}
}  // namespace
VT_MESSAGE_PAYLOAD(WM_COUNTED, CountedText);
namespace {

TEST_F(WindowTest, PostsPendingWhenTheWindowGoesAreFreedOnce) {
    int freed = 0;
    TestWnd* w = Make();
    HWND h = *w;
    ASSERT_TRUE(PostPayloadMessage<WM_COUNTED>(h, MakeCounted("one", &freed)));
    ASSERT_TRUE(PostPayloadMessage<WM_COUNTED>(h, MakeCounted("two", &freed)));
    w->DestroyWindow();
    EXPECT_EQ(freed, 2);
    EXPECT_FALSE(PostPayloadMessage<WM_COUNTED>(h, MakeCounted("three", &freed)));
    EXPECT_EQ(freed, 3);
}

TEST_F(WindowTest, APayloadReachesTheHandlerThatTakesIt) {
    int freed = 0;
    TestWnd* w = Make();
    std::string got;
    w->custom = [&](UINT m, WPARAM wp, LPARAM, BOOL& handled) -> LRESULT {
        if (m == WM_COUNTED) {
            got = TakeMessagePayload<WM_COUNTED>(wp)->text;
            EXPECT_EQ(freed, 1) << "taken objects are the handler's to free";
        }
        handled = FALSE;
        return 0;
    };
    ASSERT_TRUE(PostPayloadMessage<WM_COUNTED>(*w, MakeCounted("one", &freed)));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !got.empty(); }));
    EXPECT_EQ(got, "one");
    EXPECT_EQ(freed, 1);
    w->custom = nullptr;
}

TEST_F(WindowTest, ControlTimersFireAsTimerNotificationsWithTheirIds) {
    TestWnd* w = Make();
    CTestDriver drv(*w);
    auto* pm = w->GetPaintManager();
    CControlUI* lbl = pm->FindControl("lbl");
    CControlUI* btn = pm->FindControl("btnA");
    ASSERT_TRUE(pm->SetTimer(lbl, 3, 10));
    ASSERT_TRUE(pm->SetTimer(btn, 0x2015, 15));
    ASSERT_TRUE(drv.WaitFor([&] {
        bool a = false, b = false;
        for (const auto& n : drv.Notices()) {
            a = a || (n.type == "timer" && n.sender == "lbl" && n.wParam == 3);
            b = b || (n.type == "timer" && n.sender == "btnA" && n.wParam == 0x2015);
        }
        return a && b;
    }));
    // A window-level timer with the same id is the window's own, not the control's.
    bool ownTimer = false;
    w->custom = [&](UINT m, WPARAM id, LPARAM, BOOL& handled) -> LRESULT {
        if (m == WM_TIMER && id == 3)
            ownTimer = true;
        handled = FALSE;
        return 0;
    };
    SetTimer(*w, 3, 10);
    EXPECT_TRUE(drv.WaitFor([&] { return ownTimer; }));
    KillTimer(*w, 3);

    pm->KillTimer(lbl, 3);
    pm->KillTimer(btn);
    drv.Clear();
    CTestDriver::Pump(std::chrono::milliseconds(60));
    for (const auto& n : drv.Notices())
        EXPECT_NE(n.type, "timer");
    // A removed control's timers stop with it.
    ASSERT_TRUE(pm->SetTimer(lbl, 5, 10));
    static_cast<CContainerUI*>(pm->GetRoot()->GetInterface("Container"))->Remove(lbl);
    drv.Clear();
    CTestDriver::Pump(std::chrono::milliseconds(40));
    EXPECT_TRUE(drv.Notices().empty() || drv.Notices().back().type != "timer");
}

TEST_F(WindowTest, FindWindowByClassAndCaption) {
    TestWnd* one = Make("DuiFindA", "One");
    TestWnd* two = Make("DuiFindA", "Two");
    TestWnd* other = Make("DuiFindB", "One");
    EXPECT_EQ(FindWindow("DuiFindA", "Two"), two->GetHWND());
    EXPECT_EQ(FindWindow("DuiFindA", nullptr), one->GetHWND());
    EXPECT_EQ(FindWindow("DuiFindB", "One"), other->GetHWND());
    EXPECT_EQ(FindWindow(nullptr, "Two"), two->GetHWND());
    EXPECT_EQ(FindWindow("DuiFindC", nullptr), nullptr);
    SetWindowText(*two, "Renamed");
    EXPECT_EQ(FindWindow("DuiFindA", "Two"), nullptr);
    EXPECT_EQ(GetWindowText(*two), "Renamed");
    EXPECT_EQ(GetClassName(*two), "DuiFindA");
    int count = 0;
    EnumWindows(
        [](HWND, LPARAM p) -> BOOL {
            ++*reinterpret_cast<int*>(p);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    EXPECT_EQ(count, 3);
    HWND h = *one;
    one->DestroyWindow();
    EXPECT_EQ(FindWindow("DuiFindA", "One"), nullptr);
    EXPECT_FALSE(IsWindow(h));
    // CreateSingle hands back the existing window.
    auto* again = new TestWnd(kSkin, "DuiFindB");
    windows.push_back(again);
    EXPECT_EQ(again->CreateSingle(nullptr, "One", UI_WNDSTYLE_DIALOG, 0), other->GetHWND());
    EXPECT_EQ(again->GetHWND(), nullptr);
}

TEST_F(WindowTest, BroadcastReachesEveryTopLevelWindow) {
    TestWnd* a = Make("DuiCastA");
    TestWnd* b = Make("DuiCastB");
    int seen = 0;
    auto count = [&](UINT m, WPARAM, LPARAM, BOOL& handled) -> LRESULT {
        if (m == WM_USER + 77)
            ++seen;
        handled = FALSE;
        return 0;
    };
    a->custom = count;
    b->custom = count;
    EXPECT_EQ(BroadcastMessage(WM_USER + 77, 0, 0), 2);
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return seen == 2; }));
}

TEST_F(WindowTest, HitTestFindsCaptionSizeBoxAndControls) {
    auto* w = new TestWnd(R"(<Window size="300,200" caption="0,0,0,30" sizebox="4,4,4,4">
        <VerticalLayout><HorizontalLayout height="30"><Label name="title"/><Button name="closebtn" width="30"/></HorizontalLayout>
        <Control/></VerticalLayout></Window>)");
    windows.push_back(w);
    ASSERT_NE(w->Create(nullptr, "hit", UI_WNDSTYLE_DIALOG, 0), nullptr);
    CTestDriver drv(*w);
    auto hit = [&](int x, int y) {
        POINT p{x, y};
        ClientToScreen(*w, &p);
        return w->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
    };
    drv.Find("title");
    EXPECT_EQ(hit(100, 15), HTCAPTION);  // on the title label
    EXPECT_EQ(hit(285, 15), HTCLIENT);   // on the close button
    EXPECT_EQ(hit(100, 100), HTCLIENT);  // below the caption
    EXPECT_EQ(hit(1, 100), HTLEFT);
    EXPECT_EQ(hit(298, 198), HTBOTTOMRIGHT);
    EXPECT_EQ(hit(150, 1), HTTOP);
}

TEST_F(WindowTest, SystemCommandsChangeTheShowState) {
    TestWnd* w = Make();
    w->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return IsZoomed(*w) != FALSE; }));
    w->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsZoomed(*w); }));
    MoveWindow(*w, 40, 50, 320, 210, TRUE);
    RECT rc;
    GetClientRect(*w, &rc);
    EXPECT_EQ(rc.right, 320);
    CTestDriver drv(*w);
    EXPECT_EQ(drv.GetManager()->GetClientSize().cx, 320);
    EXPECT_EQ(drv.GetPos("btnA").right, 320);
}

}  // namespace

// A window object that deletes itself when it ends, made through CreateSelfDeleting.
class SelfDeletingWnd : public CWindowWnd {
public:
    enum class OnCreate { Open, Fail, EndInside };
    SelfDeletingWnd(OnCreate mode, int* deleted) : m_mode(mode), m_deleted(deleted) {}
    ~SelfDeletingWnd() override { ++*m_deleted; }
    const char* GetWindowClassName() const override { return "DuiSelfDeletingWnd"; }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        if (uMsg == WM_CREATE && m_mode == OnCreate::Fail)
            return -1;
        if (uMsg == WM_CREATE && m_mode == OnCreate::EndInside) {
            DestroyWindow();
            return 0;
        }
        return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
    }
    void OnFinalMessage(HWND) override { delete this; }

private:
    OnCreate m_mode;
    int* m_deleted;
};

TEST(SelfDeletingWindow, TheObjectIsDeletedOnceWhetherCreateSucceedsFailsOrEndsInside) {
    using Mode = SelfDeletingWnd::OnCreate;
    const struct {
        Mode mode;
        bool opens;
    } cases[] = {{Mode::Open, true}, {Mode::Fail, false}, {Mode::EndInside, false}};
    for (const auto& c : cases) {
        int deleted = 0;
        auto* wnd = new SelfDeletingWnd(c.mode, &deleted);
        HWND hwnd = CreateSelfDeleting(wnd, nullptr, "self", UI_WNDSTYLE_DIALOG, 0);
        EXPECT_EQ(hwnd != nullptr, c.opens) << int(c.mode);
        EXPECT_EQ(deleted, c.opens ? 0 : 1) << int(c.mode);
        if (hwnd) {
            wnd->DestroyWindow();
            CTestDriver::Pump(std::chrono::milliseconds(10));
            EXPECT_EQ(deleted, 1);
        }
    }
}
