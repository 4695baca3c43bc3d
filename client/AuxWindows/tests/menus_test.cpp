// Each menu posts the message of its row to the owner and closes; a menu that loses the focus
// closes and posts nothing.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "AuxTestUtil.h"
#include "Common/MsgPayloads.h"
#include "Records/MenuRecords.h"
#include "AuxWindows/Menus.h"
#include "Common/ConfigMgr.h"
#include "dui/PopupWnd.h"
#include "testing/TempEnv.h"

using namespace DuiLib;

namespace {

// Gives the menu tests a shared way to pick a row and a record of the payloads the owner receives.
// Messages that carry plain numbers are checked through owner.got, while those that carry a
// payload are unpacked by the hook into texts.
class MenusTest : public auxtest::MenuTestBase {
protected:
    void SetUp() override {
        MenuTestBase::SetUp();
        owner.take = [this](UINT m, WPARAM w, LPARAM) {
            switch (m) {
            case MSG_MENU_RESEND_MESSAGE:
                if (auto p = TakeMessagePayload<MSG_MENU_RESEND_MESSAGE>(w))
                    texts.push_back(*p);
                break;
            case MSG_MENU_SAVE_PICTURE_AS:
                if (auto p = TakeMessagePayload<MSG_MENU_SAVE_PICTURE_AS>(w))
                    texts.push_back(*p);
                break;
            case MSG_OPEN_CHAT:
                if (auto p = TakeMessagePayload<MSG_OPEN_CHAT>(w))
                    texts.push_back(*p);
                break;
            case MSG_MENU_SET_ROOM_ADMIN:
                if (auto p = TakeMessagePayload<MSG_MENU_SET_ROOM_ADMIN>(w))
                    texts.push_back(p->roomJid + "/" + p->memberId);
                break;
            case MSG_MENU_FORWARD:
                if (auto p = TakeMessagePayload<MSG_MENU_FORWARD>(w))
                    texts.push_back(std::to_string(p->index) + ":" + p->text);
                break;
            case MSG_MENTION_CHOSEN:
                if (auto p = TakeMessagePayload<MSG_MENTION_CHOSEN>(w))
                    texts.push_back(p->roomJid + "@" + p->memberId);
                break;
            // Unlike the cases above, a recall without a payload is recorded too, because it is
            // how the menu reports that the recall is refused.
            case MSG_MENU_RECALL:
                if (auto p = TakeMessagePayload<MSG_MENU_RECALL>(w))
                    texts.push_back("recall " + p->msgId);
                else
                    texts.push_back("no recall");
                break;
            default: break;
            }
        };
    }

    // Shows the menu, chooses the item and waits for the menu to end.
    void Choose(CMenuWnd* menu, const std::string& item, const std::string& shot = {}) {
        // The services go in before the menu is shown, so they are there for whatever the menu
        // does while opening.
        menu->SetServices(&services.bundle);
        HWND h = menu->ShowAt(120, 130);
        ASSERT_TRUE(IsWindow(h));
        if (!shot.empty())
            auxtest::Screenshot(h, shot);
        CTestDriver driver(h);
        ASSERT_TRUE(driver.Click(item)) << item;
        EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); })) << item;
        // The menu's message is posted, not sent, so it may still be queued when the window is
        // already gone. The short pump lets it reach the owner before the caller looks.
        CTestDriver::Pump(std::chrono::milliseconds(20));
    }

    // Filled by the owner's hook in order of arrival. A test that goes through several cases
    // clears it between them or compares the full list at the end.
    std::vector<std::string> texts;
};

TEST_F(MenusTest, EachMenuPostsItsTabledMessage) {
    // Each case holds a factory instead of a menu, so a menu comes into being just before it is
    // shown and none is left over if an earlier case ends the test.
    struct Case {
        std::function<CMenuWnd*()> make;
        const char* item;
        UINT msg;
        WPARAM w;
        LPARAM l;
        const char* shot;
    };
    HWND o = owner.GetHWND();
    // The expected messages are written as plain numbers, so a changed constant fails here. Rows
    // that share a message are told apart by a parameter: "dnd" and "leave" both post 0xA004, with
    // lParam 3 and 4, while "m2" and "m3" both post 0xA138, with wParam 2 and 3.
    const Case cases[] = {
        {[o] { return new CUserStatusMenu(o); }, "dnd", 0xA004, 0, 3, "menu-userstatus"},
        {[o] { return new CTrayMenu(o); }, "leave", 0xA004, 0, 4, "menu-tray"},
        {[o] { return new CTrayMenu(o); }, "open_panel", 0xA025, 0, 0, nullptr},
        {[o] { return new CTrayMenu(o); }, "logout", 0xA008, 0x2015, 0, nullptr},
        {[o] { return new CTrayMenu(o); }, "exitNimbrel", WM_CLOSE, 0, 0, nullptr},
        {[o] { return new CSessionMouseRButtonMenu(o, false, false, false); }, "ignoremsg", 0xA058, 0, 0,
         "menu-session"},
        {[o] { return new CSessionMouseRButtonMenu(o, true, false, false); }, "down", 0xA084, 0, 0, nullptr},
        {[o] { return new CSessionMouseRButtonMenu(o, false, true, false); }, "remove", 0xA021, 0, 0,
         nullptr},
        {[o] { return new CMainMenu(o); }, "m2", 0xA138, 2, 0, "menu-main"},
        {[o] { return new CMainMenu(o); }, "m3", 0xA138, 3, 0, nullptr},
        {[o] { return new CMainMenu(o, true); }, "m1", 0xA138, 1, 0, nullptr},
        {[o] { return new CMainMenu(o, true); }, "logout", 0xA008, 0x2015, 0, "menu-main-tray-rows"},
        {[o] { return new CMainMenu(o, true); }, "exitNimbrel", WM_CLOSE, 0, 0, nullptr},
        {[o] { return new CSendFileMenu(o); }, "f1", 0xA096, 1, 0, "menu-sendfile"},
        {[o] { return new CPlusSignMenu(o); }, "p3", 0xA056, 3, 0, "menu-plus"},
    };
    for (const auto& c : cases) {
        // Messages of the case before must go, or the count of exactly one below would fail.
        owner.got.clear();
        // A null shot is turned into an empty string first, since a std::string must not be built
        // from a null pointer.
        Choose(c.make(), c.item, c.shot ? c.shot : "");
        // This has to be an ASSERT, as the lines below read element 0. A count of one also rules
        // out a row that posts twice.
        ASSERT_EQ(owner.got.size(), 1u) << c.item;
        EXPECT_EQ(owner.got[0].msg, c.msg) << c.item;
        EXPECT_EQ(owner.got[0].wParam, c.w) << c.item;
        EXPECT_EQ(owner.got[0].lParam, c.l) << c.item;
    }
}

TEST_F(MenusTest, PayloadsTravelAsCopies) {
    // texts is not cleared between the four menus, so the comparison at the end checks the order
    // and the number of the payloads as well as their content.
    Choose(new CMenuSendFail(owner.GetHWND(), "MSG1"), "resend", "menu-sendfail");
    Choose(new CPicRButtonMenu(owner.GetHWND(), "/p/a.png"), "save_as", "menu-picture");
    Choose(new CMucMemListMenuWnd(owner.GetHWND(), "u42", true, "room@group.z", 3, 2), "SetAdmin",
           "menu-member");
    Choose(new CRichTextTransmitMenu(owner.GetHWND(), "rich-1"), "t1", "menu-transmit");
    EXPECT_EQ(texts, (std::vector<std::string>{"MSG1", "/p/a.png", "room@group.z/u42", "1:rich-1"}));
}

TEST_F(MenusTest, RecallAskedOfTheServerTime) {
    // The server time is text without a zone, and the expected seconds are right for it only when
    // it is read as UTC: 2024-01-02 03:04:05 UTC is 1704164645.
    vt::test::TempEnv utc("UTC");
    // The two cases sit on either side of the limit. A message sent 119 seconds before the server
    // time may be recalled, and one sent exactly 120 seconds before may not.
    struct Case {
        const char* serverTime;
        int32_t sent;
        const char* result;
    } cases[] = {{"20240102030405", 1704164645 - 119, "recall M"},
                 {"20240102030405", 1704164645 - 120, "no recall"}};
    for (const auto& c : cases) {
        texts.clear();
        stMenuMsgInfo info{"M", "a@z", "b@z", c.sent};
        // This test cannot use Choose, which expects the menu to close on the click. Here the menu
        // first asks for the server time and waits for the answer.
        auto* menu = new CRichTextMsgRecallMenu(owner.GetHWND(), info);
        menu->SetServices(&services.bundle);
        HWND h = menu->ShowAt(100, 100);
        if (c.sent == cases[0].sent)
            auxtest::Screenshot(h, "menu-recall");
        CTestDriver driver(h);
        ASSERT_TRUE(driver.Click("textRBMU_RecallMsg"));
        // The request has to name the menu's own window, because that is where the answer is
        // posted. Comparing with a list of one also shows that the time was asked once.
        ASSERT_TRUE(
            CTestDriver::WaitFor([&] { return services.account.timeRequesters == std::vector<HWND>{h}; }));
        EXPECT_TRUE(IsWindow(h));  // open until the answer
        // The test plays the server here. On this answer the menu works out the age of the
        // message, posts its result to the owner and closes.
        PostPayloadMessage<MSG_SYSTEM_CONFIG_VALUES>(h, std::make_unique<std::string>(c.serverTime));
        EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
        CTestDriver::Pump(std::chrono::milliseconds(20));
        EXPECT_EQ(texts, (std::vector<std::string>{c.result}));
        // The wait above compares with a list of one window, so the handle of this menu must not
        // stay in it for the next case.
        services.account.timeRequesters.clear();
    }
}

TEST_F(MenusTest, ClosesOnFocusLossAndPostsNothing) {
    auto* menu = new CUserStatusMenu(owner.GetHWND());
    HWND h = menu->ShowAt(120, 130);
    ASSERT_TRUE(IsWindow(h));
    ASSERT_NE(menu->GetShadow(), nullptr);
    // The menu must really be in the foreground first. Otherwise the next step would take no focus
    // from it, and the test would wait for a close that has no cause.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return GetForegroundWindow() == h; }));
    // another window takes the focus
    SetForegroundWindow(owner.GetHWND());
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
    // Closing by loss of focus must not count as a choice, so even the plain status message may
    // not show up.
    EXPECT_TRUE(owner.got.empty());
}

TEST_F(MenusTest, SetUpByState) {
    // a message that cannot be recalled loses the last row
    auto* pic = new CPicRButtonMenu(owner.GetHWND(), "/p/a.png");
    HWND h = pic->ShowAt(100, 100);
    RECT rc{};
    GetWindowRect(h, &rc);
    // Three rows of 24 pixels and 2 more make 74. The hidden recall row takes 24 away, which
    // leaves 50.
    EXPECT_EQ(rc.bottom - rc.top, 3 * 24 + 2 - 24);
    pic->Close(1);

    // the room's reminder mode and its change
    auto* rem = new CMsgRemMuen(owner.GetHWND(), "room@group.z", 1);
    rem->SetServices(&services.bundle);
    h = rem->ShowAt(100, 100);
    CTestDriver d(h);
    EXPECT_TRUE(d.IsSelected("RemWithVoice"));
    auxtest::Screenshot(h, "menu-reminder");
    ASSERT_TRUE(d.Click("AcpMsg_without_Rem"));
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
    // The list must hold this one pair, so opening the menu and showing the current mode may not
    // write anything.
    EXPECT_EQ(services.rooms.noticeFlags, (std::vector<std::pair<std::string, int>>{{"room@group.z", 0}}));

    // the send key
    CConfigMgr config((env.root() / "config.ini").string());
    SetConfigMgr(&config);
    auto* send = new CSendMsgMenu(owner.GetHWND());
    send->SetServices(&services.bundle);
    h = send->ShowAt(100, 100);
    CTestDriver sd(h);
    EXPECT_TRUE(sd.IsSelected("EnterSendOpt"));
    auxtest::Screenshot(h, "menu-sendkey");
    ASSERT_TRUE(sd.Click("CtrlEnterBtn"));
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
    // Starting from 0 keeps the check honest: if nothing was stored under that key, v does not
    // turn into 1 by itself.
    int32_t v = 0;
    config.ReadInt("me", v, kSendMsgHKSection);  // the user part of the account's own JID
    EXPECT_EQ(v, 1);

    // turning every sound off twice restores the setting, from the tray menu and from the main
    // menu's tray rows
    bool before = config.GetSoundTip();
    const HWND o = owner.GetHWND();
    for (const std::function<CMenuWnd*()>& make : std::vector<std::function<CMenuWnd*()>>{
             [o] { return new CTrayMenu(o); }, [o] { return new CMainMenu(o, true); }}) {
        // The first click must flip the setting and the second must bring it back. With a start
        // value of true the config reads false and then true, and the next menu begins from the
        // same state.
        for (int i = 0; i < 2; ++i) {
            h = make()->ShowAt(100, 100);
            CTestDriver td(h);
            ASSERT_TRUE(td.Click("turnOff_allVoice"));
            EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
            EXPECT_EQ(config.GetSoundTip(), i == 0 ? !before : before);
        }
    }
    // config is a local of this test, so the installed pointer has to be taken back before it is
    // destroyed.
    SetConfigMgr(nullptr);
}

// The main menu shows the tray menu's rows below its own only when it carries them, and is as
// much taller.
TEST_F(MenusTest, TheMainMenuShowsTheTrayRowsOnlyWhenItCarriesThem) {
    // Indexed by the bool of the loop: 0 holds the height without the tray rows and 1 the height
    // with them.
    int heights[2] = {0, 0};
    for (bool rows : {false, true}) {
        HWND h = (new CMainMenu(owner.GetHWND(), rows))->ShowAt(100, 100);
        CTestDriver driver(h);
        for (const char* row : {"turnOff_allVoice", "logout", "exitNimbrel"})
            EXPECT_EQ(driver.IsVisible(row), rows) << row;
        // The menu's own row has to be there in both runs, so the tray rows are added and do not
        // replace it.
        EXPECT_TRUE(driver.IsVisible("m3"));
        RECT rc{};
        ASSERT_TRUE(GetWindowRect(h, &rc));
        heights[rows] = rc.bottom - rc.top;
        DestroyWindow(h);
    }
    // The difference alone is fixed here, so a change to the menu's own rows does not break this
    // check.
    EXPECT_EQ(heights[1] - heights[0], 73);
}

// The menus of a message show their rows whole, without a scroll bar: the recall row only for a
// message that may be recalled, the window one row lower without it.
TEST_F(MenusTest, MessageMenusFitTheirRows) {
    HWND o = owner.GetHWND();
    const struct Case {
        const char* title;
        std::function<CMenuWnd*()> make;
        bool recallable;
        const char* first;  // the first row
    } cases[] = {
        {"text", [&] { return new CTextRBWnd(o, nullptr); }, false, "textRBMU_copy"},
        {"text, recallable", [&] { return new CTextRBWnd(o, nullptr); }, true, "textRBMU_copy"},
        {"picture", [&] { return new CPicRButtonMenu(o, "/p/a.png"); }, false, "copy"},
        {"picture, recallable", [&] { return new CPicRButtonMenu(o, "/p/a.png"); }, true, "copy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        CMenuWnd* menu = c.make();
        // Whether the message may be recalled is set before the menu is shown, so the size and the
        // rows read below already reflect it.
        menu->SetMsgInfo(stMenuMsgInfo{}, c.recallable);
        HWND h = menu->ShowAt(100, 100);
        CTestDriver d(h);
        CControlUI* first = d.Find(c.first);
        ASSERT_NE(first, nullptr);
        // The rows are reached through the parent of the first one, so the test needs no name for
        // the list. GetInterface gives null when the parent is not a container, which the next
        // line catches.
        auto* rows = static_cast<CContainerUI*>(first->GetParent()->GetInterface("Container"));
        ASSERT_NE(rows, nullptr);
        // A list without a scroll bar passes, and so does one whose bar is hidden.
        EXPECT_FALSE(rows->GetVerticalScrollBar() && rows->GetVerticalScrollBar()->IsVisible());
        EXPECT_EQ(d.IsVisible("textRBMU_RecallMsg"), c.recallable);
        RECT rc{};
        GetClientRect(h, &rc);
        // With the recall row the client area is 3 * 24 + 2 = 74 pixels high, and without it 2 *
        // 24 + 2 = 50.
        EXPECT_EQ(rc.bottom - rc.top, (c.recallable ? 3 : 2) * 24 + 2);
        for (int i = 0; i < rows->GetCount(); ++i) {
            CControlUI* row = rows->GetItemAt(i);
            // Hidden rows are skipped, as they take no room. A visible row must end at least one
            // pixel above the bottom of the client area, at 73 or less in a window of 74.
            if (row->IsVisible())
                EXPECT_LE(row->GetPos().bottom, rc.bottom - 1) << row->GetName();
        }
        menu->Close(1);
        EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
    }
}

TEST_F(MenusTest, TrayMenuAtTheScreenCornerOpensInsideTheWorkArea) {
    const RECT work = CPopupWnd::WorkAreaAt(POINT{0, 0});
    // The point is 5 pixels from the right edge and 20 below the work area, as with a click in a
    // taskbar at the bottom. A menu that opened right there would leave the work area on both
    // sides.
    HWND h = (new CTrayMenu(owner.GetHWND()))->ShowAt(work.right - 5, work.bottom + 20);
    RECT rc{};
    ASSERT_TRUE(GetWindowRect(h, &rc));
    EXPECT_GE(rc.left, work.left);
    EXPECT_GE(rc.top, work.top);
    EXPECT_LE(rc.right, work.right);
    EXPECT_LE(rc.bottom, work.bottom);
    EXPECT_LT(rc.bottom, work.bottom + 20);
    DestroyWindow(h);
}

// A window with an input box, the control the text and input menus are opened on.
class InputWnd : public WindowImplBase {
public:
    InputWnd()
        : WindowImplBase(
              "AuxTestInput",
              R"(<Window size="300,80"><VerticalLayout><RichEdit name="input" text="你好"/></VerticalLayout></Window>)",
              true) {}
};

TEST_F(MenusTest, TextAndInputMenusNameTheirControl) {
    InputWnd wnd;
    wnd.Create(nullptr, "input", WS_VISIBLE, 0, 400, 100, 300, 80);
    CTestDriver iw(wnd.GetHWND());
    auto* input = static_cast<CRichEditUI*>(iw.Find("input"));
    ASSERT_NE(input, nullptr);
    // The menus name their control by its address in lParam, so the expected value is the pointer
    // as a number.
    const LPARAM control = reinterpret_cast<LPARAM>(input);
    HWND o = owner.GetHWND();
    const struct Case {
        std::function<CMenuWnd*()> make;
        const char* item;
        UINT msg;
        const char* shot;
    } cases[] = {
        {[&] { return new CTextRBWnd(o, input); }, "textRBMU_copy", 0xA022, "menu-text"},
        {[&] { return new CTextRBWnd(o, input); }, "textRBMU_selectAll", 0xA023, nullptr},
        {[&] { return new CInputEdtPasteWnd(o, input, "/p/a.png"); }, "inputEdt_paste", 0xA020, "menu-input"},
    };
    for (const auto& c : cases) {
        owner.got.clear();
        Choose(c.make(), c.item, c.shot ? c.shot : "");
        ASSERT_EQ(owner.got.size(), 1u) << c.item;
        EXPECT_EQ(owner.got[0].msg, c.msg) << c.item;
        EXPECT_EQ(owner.got[0].lParam, control) << c.item;
    }

    // nothing selected: copy and cut off, paste on; no picture: no "save as"
    input->SetSelNone();
    // The empty path stands for an input without a picture, which hides "save as". The three other
    // rows stay and are checked for being enabled.
    auto* menu = new CInputEdtPasteWnd(o, input, "");
    HWND h = menu->ShowAt(100, 100);
    CTestDriver d(h);
    EXPECT_FALSE(d.IsEnabled("inputEdt_copy"));
    EXPECT_FALSE(d.IsEnabled("inputEdt_cut"));
    EXPECT_TRUE(d.IsEnabled("inputEdt_paste"));
    EXPECT_FALSE(d.IsVisible("inputEdt_saveAs"));
    menu->Close(1);
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));

    // the mention menu posts on a selection of its list
    owner.got.clear();
    Choose(new CMUCMemAtMenu(o, "room@group.z", "u7@z"), "atMember", "menu-mention");
    ASSERT_EQ(owner.got.size(), 1u);
    EXPECT_EQ(owner.got[0].msg, 0xA078u);
    EXPECT_EQ(texts, std::vector<std::string>{"room@group.z@u7@z"});
    // wnd is a local object, so its window is destroyed before the object goes out of scope.
    wnd.DestroyWindow();
}

}  // namespace
