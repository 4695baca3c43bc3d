// The message boxes: run modally over an owner, they end with 1 on their confirm button and 0 on
// every other way out (close, cancel, back, their own timer, a system close); the owners get the
// boxes' notices; the boxes delete themselves. UTILIX_SHOT_DIR, when set, receives a picture of
// each box.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <QColor>
#include <QImage>
#include <QTimer>
#include <gtest/gtest.h>

#include "dui/TestDriver.h"
#include "dui/UIlib.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;
using namespace std::chrono_literals;

namespace {

// A success box posts this to its owner when its own timer ends it; ending it by a button sends
// nothing. Like the notice below it lies above WM_USER, so the owner window records it.
constexpr UINT kSelfClosedNotice = 0xA086;
constexpr UINT kCallWarnConfirmed = 0xA120;
// WhenShown and TearDown look windows up by these class names alone. A box left over from one step
// would therefore be taken for the box of the next, so each has to be gone before another of its
// class opens.
constexpr const char* kRemClass = "VeltisCOMMONREMWND";
constexpr const char* kDialogClass = "VeltisDIALOGWND";
constexpr const char* kCallWarnClass = "VeltisCALLWARNWND";

// The window the boxes are shown over; records the private messages posted to it.
class OwnerWnd : public WindowImplBase {
public:
    OwnerWnd()
        : WindowImplBase("UtilixBoxOwner",
                         R"(<Window size="640,420"><VerticalLayout bkcolor="#FFDDE3EA"/></Window>)", true) {}
    // The messages in order of arrival, with duplicates kept, so that a test can tell one notice
    // from two. A test that runs several boxes clears it in between when it counts for each box.
    std::vector<UINT> posted;
    int Count(UINT msg) const { return int(std::count(posted.begin(), posted.end(), msg)); }

protected:
    LRESULT HandleCustomMessage(UINT m, WPARAM, LPARAM, BOOL& handled) override {
        // Window messages of the system lie below WM_USER and would only fill the list.
        if (m >= WM_USER)
            posted.push_back(m);
        // The message is only noted here; leaving it unhandled lets the base class go on with it
        // as usual.
        handled = FALSE;
        return 0;
    }
};

// What a test does with a box while it runs, and what it saw there.
struct Seen {
    // Stays set after the box has ended, so a test can check with IsWindow that the window was
    // really destroyed.
    HWND box = nullptr;
    // Has to be read while the box runs, because the owner is enabled again by the time the call
    // returns.
    bool ownerDisabled = false;
    std::string title;
    RECT rect{};
};

// Once a window of the class is shown, runs act on it (from inside the box's modal loop). A box
// that is still open after 20 s is closed with 99 so that a broken test ends.
void WhenShown(const char* cls, std::function<void(HWND)> act) {
    auto* poll = new QTimer;
    auto started = std::chrono::steady_clock::now();
    QObject::connect(poll, &QTimer::timeout, [poll, cls, act, started] {
        HWND h = FindWindow(cls, nullptr);
        if (h && IsWindowVisible(h)) {
            // Stopped before act runs, since act may pump messages and a timer still running would
            // start act a second time.
            poll->stop();
            poll->deleteLater();
            act(h);
        } else if (std::chrono::steady_clock::now() - started > 20s) {
            poll->stop();
            poll->deleteLater();
            if (h)
                PostMessage(h, WM_CLOSE, 99, 0);
        }
    });
    poll->start(10);
}

// Does nothing when the variable is unset or empty. A picture that can't be saved is reported as a
// failure, but the test goes on and still closes its box.
void Shot(const CTestDriver& drv, const std::string& name) {
    const char* dir = std::getenv("UTILIX_SHOT_DIR");
    if (dir && *dir) {
        // Gives the box time to finish painting before it is grabbed.
        CTestDriver::Pump(50ms);
        EXPECT_TRUE(drv.SaveGrab(std::string(dir) + "/" + name + ".png")) << name;
    }
}

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The client's resource path is its program folder, where the skins are copied.
        const char* bin = std::getenv("VT_BIN_DIR");
        // Without VT_BIN_DIR the folder is taken relative to the test program. The path is set
        // before a window is created, so that the boxes find their skins.
        CPaintManagerUI::SetResourcePath(bin ? bin : CPaintManagerUI::GetInstancePath() + "../bin");
        owner = new OwnerWnd;
        // A failure here skips the test body but not TearDown, which is why TearDown checks for a
        // window before it destroys one.
        ASSERT_NE(owner->Create(nullptr, "owner", UI_WNDSTYLE_FRAME, 0), nullptr);
        owner->CenterWindow();
        // Lets the messages of creating and centring be handled before a test measures the owner
        // or opens a box.
        CTestDriver::Pump(20ms);
    }
    void TearDown() override {
        // Every box has ended and freed itself.
        for (const char* cls : {kRemClass, kDialogClass, kCallWarnClass})
            EXPECT_EQ(FindWindow(cls, nullptr), nullptr) << cls;
        if (owner->GetHWND())
            owner->DestroyWindow();
        // The owner does not delete itself as the boxes do, so the fixture frees it, after its
        // window is destroyed.
        delete owner;
        CPaintManagerUI::SetResourcePath("");
        CTestDriver::Pump(10ms);
    }
    // Records the box's state, then lets act drive it.
    void Expect(const char* cls, Seen& seen, std::function<void(CTestDriver&)> act) {
        // Call this directly before the box function. It only arms the timer; seen and everything
        // act captures by reference are written during the modal call and may be read after it.
        // Unless the box ends by its own timer, act has to close it, because the box function
        // returns only then.
        HWND ownerHwnd = owner->GetHWND();
        WhenShown(cls, [&seen, act, ownerHwnd](HWND h) {
            // The state is taken before act runs, since act usually closes the box and its handle
            // is then no use for these calls.
            seen.box = h;
            seen.ownerDisabled = !IsWindowEnabled(ownerHwnd);
            seen.title = GetWindowText(h);
            GetWindowRect(h, &seen.rect);
            CTestDriver drv(h);
            act(drv);
        });
    }
    OwnerWnd* owner = nullptr;
};

using BoxFn = int (*)(const std::string&, HWND, const std::string&, uint32_t);

// One run of a reminder box: which function opens it, the flags passed, the button clicked inside
// it and the return value that click must give.
struct ReminderCase {
    const char* name;
    BoxFn fn;
    uint32_t flags;
    const char* button;  // clicked
    int expected;
};

TEST_F(MessageBoxTest, ReminderBoxesReturnOneOnlyForConfirm) {
    // Flags 0 gives the one-button form and any other value here the form with a cancel button;
    // the cases with 4 show that the value is not compared with 1 alone.
    const ReminderCase cases[] = {
        {"common one button: close", NimbrelMessageBox, 0, "closeBtn", 0},
        {"common one button: confirm", NimbrelMessageBox, 0, "confirmBtn", 1},
        {"common two buttons: cancel", NimbrelMessageBox, 1, "cancelBtn", 0},
        {"common two buttons: close", NimbrelMessageBox, 1, "closeBtn", 0},
        {"common two buttons: confirm", NimbrelMessageBox, 1, "confirmBtn", 1},
        {"common, flags above 1: cancel", NimbrelMessageBox, 4, "cancelBtn", 0},
        {"common, flags above 1: confirm", NimbrelMessageBox, 4, "confirmBtn", 1},
        {"product one button: close", VeltisMessageBox, 0, "closeBtn", 0},
        {"product one button: confirm", VeltisMessageBox, 0, "confirmBtn", 1},
        {"product two buttons: cancel", VeltisMessageBox, 1, "cancelBtn", 0},
        {"product two buttons: confirm", VeltisMessageBox, 1, "confirmBtn", 1},
        {"tip one button: confirm", ShowPasswordUpdateTipBox, 0, "confirmBtn", 1},
        {"tip two buttons: cancel", ShowPasswordUpdateTipBox, 1, "cancelBtn", 0},
        {"tip two buttons: close", ShowPasswordUpdateTipBox, 1, "closeBtn", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        std::string caption, text;
        bool cancelShown = false, clicked = false;
        // The texts are copied out while the controls exist. They are checked after the call, when
        // the box and its controls are gone.
        Expect(kRemClass, seen, [&](CTestDriver& drv) {
            caption = drv.GetText("caption");
            text = drv.GetText("text");
            cancelShown = drv.IsVisible("cancelBtn");
            clicked = drv.Click(c.button);
        });
        int r = c.fn("密码已修改 text", *owner, "提示 caption", c.flags);
        EXPECT_EQ(r, c.expected);
        EXPECT_TRUE(clicked);
        EXPECT_EQ(caption, "提示 caption");
        EXPECT_EQ(text, "密码已修改 text");
        // Flags 0 expects the cancel button hidden, 1 and 4 expect it visible.
        EXPECT_EQ(cancelShown, c.flags != 0);
        // The window title is fixed and differs from the caption passed in, which goes to a
        // control inside the box.
        EXPECT_EQ(seen.title, "Veltis");
        EXPECT_TRUE(seen.ownerDisabled);
        // The box is already destroyed when its function returns, and the owner takes input again.
        EXPECT_FALSE(IsWindow(seen.box));
        EXPECT_TRUE(IsWindowEnabled(*owner));
    }
}

TEST_F(MessageBoxTest, ReminderBoxIgnoresAllButItsButtonsAndEndsWithZeroOnASystemClose) {
    Seen seen;
    bool stillOpen = false;
    Expect(kRemClass, seen, [&](CTestDriver& drv) {
        // Neither a click on the label nor Escape may end the box. The pump after them gives a
        // close that was merely posted time to take effect before the box is looked at.
        drv.Click("text");
        drv.SendKey(VK_ESCAPE);
        CTestDriver::Pump(50ms);
        stillOpen = IsWindowVisible(seen.box) != FALSE;
        // Sent rather than posted, so the system close is handled before act returns.
        SendMessage(seen.box, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(NimbrelMessageBox("text", *owner, "caption", 1), 0);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(IsWindow(seen.box));
}

TEST_F(MessageBoxTest, BoxesArePicturedWithTheirTexts) {
    // One picture: its file name without folder or ending, the function with its arguments, and
    // the window class to wait for, as the boxes do not share one class.
    struct Pic {
        const char* file;
        BoxFn fn;
        const char* cls;
        uint32_t flags;
        const char* text;
        const char* caption;
    };
    const Pic pics[] = {
        {"utilix-commonRemWnd-one-button", NimbrelMessageBox, kRemClass, 0,
         "您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录", "提示"},
        {"utilix-commonRemWnd-two-buttons", NimbrelMessageBox, kRemClass, 1, "确定要删除这条消息吗？",
         "提示"},
        {"utilix-VeltisCommonRemWnd", VeltisMessageBox, kRemClass, 1, "确定要退出Veltis吗？", "Veltis"},
        {"utilix-password-update-tip", ShowPasswordUpdateTipBox, kRemClass, 0,
         "您的密码已修改，请使用新密码重新登录", "提示"},
        {"utilix-DialogWnd-failure", NimbrelDialogBox, kDialogClass, 0, "保存失败，请稍后重试", "提示"},
        {"utilix-DialogWnd-success", NimbrelDialogBox, kDialogClass, 1, "保存成功", "提示"},
        {"utilix-DialogWnd-back", NimbrelDialogBox, kDialogClass, 2, "加入群组失败，该群组已解散", "提示"},
        {"utilix-callWarnWnd", NimbrelCallWarnBox, kCallWarnClass, 0, "", ""},
    };
    for (const auto& p : pics) {
        SCOPED_TRACE(p.file);
        Seen seen;
        QImage image;
        Expect(p.cls, seen, [&](CTestDriver& drv) {
            CTestDriver::Pump(30ms);
            // Grabbed in every run, even when no picture folder is set, because the check below
            // needs the image.
            image = drv.Grab();
            Shot(drv, p.file);
            // Posted, so the box closes only after act has returned and the driver is finished
            // with it. It also ends the success box well before its own timer.
            PostMessage(seen.box, WM_CLOSE, 0, 0);
        });
        p.fn(p.text, *owner, p.caption, p.flags);
        // Also catches an act that never ran, as the image would then still be null.
        ASSERT_FALSE(image.isNull());
        // Drawn: more than the background colour.
        QColor bg(image.pixel(image.width() / 2, image.height() / 2));
        // Counts the samples that differ from the centre pixel, taking every second pixel both
        // ways. A picture of 360 by 180 gives 180 x 90 = 16200 samples, of which more than 200
        // must differ; a box painted in a single colour gives 0. If the centre happens to lie on a
        // letter, the background itself counts as different and the check still holds.
        int other = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                other += QColor(image.pixel(x, y)) != bg;
        EXPECT_GT(other, 200);
    }
}

TEST_F(MessageBoxTest, PasswordTipBoxIsResizedWhereCentringPutIt) {
    // The common box is the yardstick: it shows where centring puts a window of the skin's size,
    // and the tip box must have the same top left corner.
    Seen centred, tip;
    Expect(kRemClass, centred, [](CTestDriver& drv) { drv.Click("confirmBtn"); });
    // An assertion, because without a proper run the rectangle compared below would mean nothing.
    ASSERT_EQ(NimbrelMessageBox("text", *owner, "caption", 0), 1);
    Expect(kRemClass, tip, [](CTestDriver& drv) { drv.Click("confirmBtn"); });
    ASSERT_EQ(ShowPasswordUpdateTipBox("text", *owner, "caption", 0), 1);

    // The common box keeps its skin's size, centred over the owner.
    RECT o;
    GetWindowRect(*owner, &o);
    EXPECT_EQ(centred.rect.right - centred.rect.left, 360);
    EXPECT_EQ(centred.rect.bottom - centred.rect.top, 180);
    // Equal margins on both sides mean centred. For an owner of 640 by 420 they are (640 - 360) /
    // 2 = 140 at the sides and (420 - 180) / 2 = 120 above and below.
    EXPECT_EQ(centred.rect.left - o.left, o.right - centred.rect.right);
    EXPECT_EQ(centred.rect.top - o.top, o.bottom - centred.rect.bottom);
    // The size changes after centring and the corner stays, so the tip box reaches 15 further
    // right and ends 20 higher than the common box: 375 against 360 and 160 against 180. It is not
    // centred itself.
    EXPECT_EQ(tip.rect.left, centred.rect.left);
    EXPECT_EQ(tip.rect.top, centred.rect.top);
    EXPECT_EQ(tip.rect.right - tip.rect.left, 375);
    EXPECT_EQ(tip.rect.bottom - tip.rect.top, 160);
}

TEST_F(MessageBoxTest, FailureDialogBoxesShowTheFailIconAndEndWithZero) {
    // Kinds 0 and 2 both show a failure and differ only in the text of the back button. Each is
    // ended once by either button, and both ways give 0.
    struct Case {
        uint32_t kind;
        const char* button;
        const char* backText;
    };
    const Case cases[] = {
        {0, "backBtn", "确定"}, {0, "cancelBtn", "确定"}, {2, "backBtn", "返回"}, {2, "cancelBtn", "返回"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.button);
        Seen seen;
        std::string icon, back, caption, text;
        bool clicked = false;
        Expect(kDialogClass, seen, [&](CTestDriver& drv) {
            icon = drv.Find("icon")->GetBkImage();
            back = drv.GetText("backBtn");
            caption = drv.GetText("caption");
            text = drv.GetText("text");
            clicked = drv.Click(c.button);
        });
        EXPECT_EQ(NimbrelDialogBox("操作失败", *owner, "提示", c.kind), 0);
        EXPECT_TRUE(clicked);
        EXPECT_EQ(icon, "file='failIcon.png'");
        EXPECT_EQ(back, c.backText);
        EXPECT_EQ(caption, "提示");
        EXPECT_EQ(text, "操作失败");
        EXPECT_EQ(seen.title, "Veltis");
        EXPECT_TRUE(seen.ownerDisabled);
    }
    // The record is not cleared between the runs, so this covers all four boxes.
    EXPECT_EQ(owner->Count(kSelfClosedNotice), 0);
}

TEST_F(MessageBoxTest, SuccessDialogBoxClosesItselfAndTellsItsOwnerOnce) {
    Seen seen;
    std::string icon;
    // Only reads the icon and clicks nothing, which leaves the box to its timer.
    Expect(kDialogClass, seen, [&](CTestDriver& drv) { icon = drv.Find("icon")->GetBkImage(); });
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(NimbrelDialogBox("保存成功", *owner, "提示", 1), 0);
    auto waited = std::chrono::steady_clock::now() - start;
    // The bound lies 200 ms under the timer, so a slightly early tick passes while an immediate
    // close does not.
    EXPECT_GE(waited, 2800ms);  // its 3 s timer, not a click
    EXPECT_NE(icon.find("successIcon.png"), std::string::npos);
    // The notice is posted and may still be in the queue when the box function returns, hence the
    // wait.
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return owner->Count(kSelfClosedNotice) > 0; }, 2s));
    // Leaves room for a second notice to arrive; without this pause the count of exactly 1 would
    // prove little.
    CTestDriver::Pump(50ms);
    EXPECT_EQ(owner->Count(kSelfClosedNotice), 1);
    EXPECT_TRUE(IsWindowEnabled(*owner));

    // Closed by hand before its timer: no notice.
    owner->posted.clear();
    Expect(kDialogClass, seen, [](CTestDriver& drv) { drv.Click("backBtn"); });
    EXPECT_EQ(NimbrelDialogBox("保存成功", *owner, "提示", 1), 0);
    CTestDriver::Pump(50ms);
    EXPECT_EQ(owner->Count(kSelfClosedNotice), 0);
}

TEST_F(MessageBoxTest, SuccessDialogBoxClosesItselfWhenItsOwnerIsGone) {
    auto* gone = new OwnerWnd;
    ASSERT_NE(gone->Create(nullptr, "gone", UI_WNDSTYLE_FRAME, 0), nullptr);
    // The handle is saved while the window exists and is stale when it is passed to the box.
    HWND h = *gone;
    gone->DestroyWindow();
    delete gone;
    // No driver is set up here, so nothing clicks; the call has to come back with 0 on its own
    // although its owner no longer exists.
    EXPECT_EQ(NimbrelDialogBox("保存成功", h, "提示", 1), 0);
}

TEST_F(MessageBoxTest, CallWarnBoxShowsItsSkinTextsAndOnlyTellsTheOwner) {
    // Both buttons return 0, so the notice to the owner is the only thing that tells confirm from
    // cancel.
    struct Case {
        const char* button;
        int notices;
    };
    for (const Case& c : {Case{"confirmBtn", 1}, Case{"cancelBtn", 0}}) {
        SCOPED_TRACE(c.button);
        // The confirm run leaves one notice behind, which would spoil the count of 0 expected for
        // cancel.
        owner->posted.clear();
        Seen seen;
        std::string text, title;
        bool clicked = false;
        Expect(kCallWarnClass, seen, [&](CTestDriver& drv) {
            text = drv.GetText("text");
            title = drv.GetText("title");
            clicked = drv.Click(c.button);
        });
        EXPECT_EQ(NimbrelCallWarnBox("passed text", *owner, "passed caption", 1), 0);
        EXPECT_TRUE(clicked);
        EXPECT_EQ(seen.title, "提醒");
        EXPECT_TRUE(seen.ownerDisabled);
        // Needed beside the next check: an empty text would not contain the passed words either.
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find("passed"), std::string::npos);
        EXPECT_EQ(title, "提醒");
        // The notice is posted, so the owner's queue has to run before it can be counted.
        CTestDriver::Pump(50ms);
        EXPECT_EQ(owner->Count(kCallWarnConfirmed), c.notices);
    }
}

TEST_F(MessageBoxTest, OffTheUiThreadNothingIsShown) {
    std::vector<int> results;
    // Only the worker touches the results until join returns, so they need no lock. The main
    // thread handles no messages while it waits, so the five calls must return without its help.
    std::thread worker([&] {
        results.push_back(NimbrelMessageBox("t", nullptr, "c", 1));
        results.push_back(VeltisMessageBox("t", nullptr, "c", 1));
        results.push_back(ShowPasswordUpdateTipBox("t", nullptr, "c", 1));
        results.push_back(NimbrelDialogBox("t", nullptr, "c", 1));
        results.push_back(NimbrelCallWarnBox("t", nullptr, "c", 1));
    });
    worker.join();
    // Parentheses make this five zeros; braces would make a list of the two numbers 5 and 0.
    EXPECT_EQ(results, std::vector<int>(5, 0));
}

}  // namespace
