// The main menu's and the "+" menu's rows that open windows of other folders: each reaches the
// program's opener with the main window as owner; without openers they do nothing. The screenshot
// key's tool, with the window hidden meanwhile when the user chose so. What an exit or a sign-out
// asks first while work of the modules or files of the chat pages are in transfer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QImage>
#include <QTimer>

#include <string>
#include <vector>

#include "Logic/AccountValues.h"
#include "AuxWindows/CommonWindows.h"
#include "Common/ConfigMgr.h"
#include "Common/MsgDefine.h"
#include "Common/MsgPayloads.h"
#include "Logic/GroupMgr.h"
#include "Common/ProcessValues.h"
#include "MainWnd/FileTransUI.h"
#include "MainWnd/JsBridgeHandlers.h"
#include "testing/FakeServices.h"
#include "testing/FakeWindows.h"
#include "signedin/SignedInMainWnd.h"
#include "dui/RichEditUI.h"
#include "dui/TestDriver.h"

namespace {

class RecordingOpeners : public CFakeWindowsBesideCommon, public CCommonWindows {
public:
    void OpenDocuments(HWND owner) override { Add("documents", owner); }
    void OpenMoments(HWND owner) override { Add("moments", owner); }
    void StartMeeting(HWND owner) override { Add("meeting", owner); }
    void OpenSchoolCreation(HWND owner) override { Add("school", owner); }
    void OpenProjection(HWND owner) override { Add("projection", owner); }
    void OpenAccount(HWND owner) override { Add("account", owner); }
    bool DocumentTasksRunning() override { return documentsRunning; }
    void CloseModuleWindows(HWND owner) override { closedModules.push_back(owner); }
    bool StartScreenshot(HWND owner, int delayMs, std::function<void(bool)> done) override {
        ++screenshots;
        ownerShownAtScreenshot = IsWindowVisible(owner) != FALSE;
        screenshotDelay = delayMs;
        screenshotDone = std::move(done);
        return screenshotTool;
    }

    UINT ShowBindPhoneNumberWnd(HWND parent) override {
        Add("bind phone", parent);
        return 0;
    }
    void ShowOwnDevicePresence(HWND owner, const std::string& resource, int kind) override {
        Add(("phone " + resource + " " + std::to_string(kind)).c_str(), owner);
    }
    void ShowOrgMgrWnd(HWND parent) override { Add("organisations", parent); }
    void ShowAddWnd(HWND owner, const std::string& url, int page) override {
        Add(("add " + std::to_string(page) + url).c_str(), owner);
    }
    void ShowSendNoticeWnd(HWND owner, const std::string& roomJid) override {
        Add(("send notice" + roomJid).c_str(), owner);
    }
    void ShowMemberCard(const std::string& id, bool byProfileId) override {
        cards.push_back(id + (byProfileId ? ":profile" : ":mobile"));
    }
    std::vector<std::string> cards;

    bool documentsRunning = false;
    bool screenshotTool = true;
    int screenshots = 0;
    bool ownerShownAtScreenshot = false;
    int screenshotDelay = -1;
    std::function<void(bool)> screenshotDone;
    std::vector<HWND> closedModules;

    std::vector<std::string> opened;
    std::vector<HWND> owners;

private:
    void Add(const char* what, HWND owner) {
        opened.push_back(what);
        owners.push_back(owner);
    }
};

class MainMenuOpenersTest : public mainwndtest::SignedInMainWndTest {
protected:
    MainMenuOpenersTest() : SignedInMainWndTest(std::string(VT_TEST_SOURCE_DIR) + "/../", "u1001") {}
    ClientWindows& Windows() override { return openers; }
    RecordingOpeners openers;
};

TEST_F(MainMenuOpenersTest, TheOwnAvatarOpensTheOwnCard) {
    DuiLib::CTestDriver d(hwnd);
    ASSERT_TRUE(d.Click("selfIcon"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !openers.cards.empty(); }));
    EXPECT_EQ(openers.cards, std::vector<std::string>{"u1001:profile"});
}

TEST_F(MainMenuOpenersTest, EachRowReachesItsOpener) {
    const struct {
        UINT msg;
        WPARAM row;
        const char* opened;  // nullptr: a row that opens nothing here
    } cases[] = {
        {MSG_MENU_MAIN, 0, "documents"},     {MSG_MENU_MAIN, 1, "moments"},
        {MSG_MENU_MAIN, 3, "projection"},    {MSG_MENU_PLUS, 4, "meeting"},
        {MSG_MENU_PLUS, 6, "school"},        {MSG_MENU_PLUS, 5, "send notice"},
        {MSG_MENU_PLUS, 1, "add 0"},         {MSG_MENU_PLUS, 2, "organisations"},
        {MSG_MENU_PLUS, 3, "organisations"},
    };
    for (const auto& c : cases) {
        openers.opened.clear();
        PostMessage(hwnd, c.msg, c.row, 0);
        // a marker message after it: once the marker is through, the row has been handled
        PostMessage(hwnd, MSG_MENU_MAIN, 0, 0);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return openers.opened.size() == (c.opened ? 2u : 1u); }));
        std::vector<std::string> expected;
        if (c.opened)
            expected.push_back(c.opened);
        expected.push_back("documents");
        EXPECT_EQ(openers.opened, expected) << std::hex << c.msg << " row " << c.row;
    }
    for (HWND owner : openers.owners)
        EXPECT_EQ(owner, hwnd);
}

TEST_F(MainMenuOpenersTest, ThePlusButtonsMenuOpensTheAddWindowAndTheOrganisationManager) {
    const struct {
        const char* row;
        const char* opened;
    } cases[] = {{"p1", "add 0"}, {"p2", "organisations"}, {"p3", "organisations"}};
    for (const auto& c : cases) {
        openers.opened.clear();
        ASSERT_TRUE(DuiLib::CTestDriver(hwnd).Click("btnPlus"));
        HWND menu = nullptr;
        ASSERT_TRUE(vt::test::PumpUntil([&] {
            HWND h = FindWindow("VeltisVTGuiFrame", nullptr);
            if (h && IsWindowVisible(h) && DuiLib::CTestDriver(h).Find("PlusSignMenu"))
                menu = h;
            return menu != nullptr;
        }));
        ASSERT_TRUE(DuiLib::CTestDriver(menu).Click(c.row)) << c.row;
        ASSERT_TRUE(vt::test::PumpUntil([&] { return !openers.opened.empty(); })) << c.row;
        EXPECT_EQ(openers.opened, std::vector<std::string>{c.opened}) << c.row;
        EXPECT_TRUE(vt::test::PumpUntil([&] { return !IsWindow(menu); })) << c.row;
    }
    for (HWND owner : openers.owners)
        EXPECT_EQ(owner, hwnd);
}

TEST_F(MainMenuOpenersTest, AGuestsClickOpensTheBindingAndTheOwnPhoneThePopup) {
    ASSERT_TRUE(PostPayloadMessage<MSG_OTHER_DEVICE_PRESENCE>(
        hwnd, std::make_unique<stOwnDevicePresence>(stOwnDevicePresence{"iOS", 5})));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !openers.opened.empty(); }));
    EXPECT_EQ(openers.opened, std::vector<std::string>{"phone iOS 5"});

    DuiLib::CTestDriver d(hwnd);
    core->AccountValues().SetOwnProfile(core->AccountValues().OwnProfileId(), true);
    ASSERT_TRUE(d.Click("btnMainMenu"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return openers.opened.size() == 2; }));
    EXPECT_EQ(openers.opened.back(), "bind phone");
    core->AccountValues().SetOwnProfile(core->AccountValues().OwnProfileId(), false);
    for (HWND owner : openers.owners)
        EXPECT_EQ(owner, hwnd);
}

TEST_F(MainMenuOpenersTest, TheAccountButtonOpensTheAccountWindow) {
    DuiLib::CTestDriver d(hwnd);
    ASSERT_TRUE(d.Click("myAccount"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !openers.opened.empty(); }));
    EXPECT_EQ(openers.opened, std::vector<std::string>{"account"});
    EXPECT_EQ(openers.owners.back(), hwnd);
}

// The browser bridge's guest query asks the account service; its binding query opens the binding
// window through the factory over the browser window and succeeds only after a binding.
TEST(ClientBridgeHost, GuestAndBindingGoThroughTheServices) {
    class BindingWindows : public CFakeClientWindows {
    public:
        UINT ShowBindPhoneNumberWnd(HWND parent) override {
            parents.push_back(parent);
            return result;
        }
        void ShowAddWnd(HWND owner, const std::string& url, int page) override {
            adds.push_back(std::to_string(page) + " " + url);
            parents.push_back(owner);
        }
        UINT result = 1;
        std::vector<HWND> parents;
        std::vector<std::string> adds;
    } windows;
    FakeAccountService account;
    CClientBridgeHost host;
    EXPECT_FALSE(host.IsGuestAccount()) << "no account service";
    EXPECT_FALSE(host.BindMobile(nullptr)) << "no factory";
    host.SetAccount(&account);
    host.SetWindows(&windows);
    EXPECT_FALSE(host.IsGuestAccount());
    account.guest = true;
    EXPECT_TRUE(host.IsGuestAccount());
    const HWND browser = reinterpret_cast<HWND>(0x42);
    EXPECT_TRUE(host.BindMobile(browser));
    windows.result = 2;  // closed by the user
    EXPECT_FALSE(host.BindMobile(browser));
    EXPECT_EQ(windows.parents, (std::vector<HWND>{browser, browser}));

    // "veltis.openAddWindow" opens the add window on the page it names
    host.OpenAddWindow(browser, 1, "http://a.example/s");
    host.OpenAddWindow(browser, 7, "");
    EXPECT_EQ(windows.adds, (std::vector<std::string>{"1 http://a.example/s", "0 "}));
}

TEST_F(MainMenuOpenersTest, WithoutOpenersTheRowsDoNothing) {
    wnd->DestroyWindow();
    ASSERT_TRUE(vt::test::PumpUntil([this] { return mainWindow.Window() == nullptr; }));
    ASSERT_TRUE(mainWindow.Open(services->Bundle(), [this] { ++signedOut; }));
    wnd = mainWindow.Window();
    hwnd = wnd->GetHWND();
    PostMessage(hwnd, MSG_MENU_MAIN, 1, 0);
    PostMessage(hwnd, MSG_MENU_PLUS, 6, 0);
    // the window goes on: a settings row after them still opens its window
    PostMessage(hwnd, MSG_MENU_MAIN, 2, 0);
    EXPECT_TRUE(vt::test::PumpUntil([] { return FindWindow("VeltisSETTINGWND", nullptr) != nullptr; }));
}

// "hideMainWnd" (absent reads 0): the window is off the screen while the tool runs and back when it
// is done (at once when there is no tool); a minimised window is left as it is.
TEST_F(MainMenuOpenersTest, TheScreenshotHidesTheWindowOnlyWhenTheUserChoseIt) {
    const struct {
        const char* stored;  // nullptr: never stored
        bool minimised;
        bool tool;
        bool shownDuring;
    } cases[] = {
        {nullptr, false, true, true}, {"1", false, true, false},  {"0", false, true, true},
        {"1", true, true, true},      {"1", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "absent") + (c.minimised ? " minimised" : "") +
                     (c.tool ? "" : " no tool"));
        if (c.stored)
            ASSERT_TRUE(config->WriteString("u1001", c.stored, "hideMainWnd"));
        ShowWindow(hwnd, c.minimised ? SW_MINIMIZE : SW_RESTORE);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return (IsIconic(hwnd) != FALSE) == c.minimised; }));
        openers.screenshotTool = c.tool;
        const int before = openers.screenshots;
        PostMessage(hwnd, WM_HOTKEY, GetProcessValues().screenShotHotKeyId, 0);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return openers.screenshots == before + 1; }));
        EXPECT_EQ(openers.ownerShownAtScreenshot, c.shownDuring);
        // a hidden window is given the time to leave the screen before the screen is taken
        EXPECT_EQ(openers.screenshotDelay > 0, !c.shownDuring);
        if (c.tool) {
            EXPECT_EQ(IsWindowVisible(hwnd) != FALSE, c.shownDuring) << "the window waits for the tool";
            openers.screenshotDone(false);
        }
        EXPECT_TRUE(IsWindowVisible(hwnd)) << "back after the screenshot";
        EXPECT_EQ(IsIconic(hwnd) != FALSE, c.minimised);
    }
    ShowWindow(hwnd, SW_RESTORE);
    // the close button closes, whatever the screenshot option says
    QTimer::singleShot(0, [this] { DuiLib::CTestDriver(hwnd).Click("closebtn"); });
    QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(IsWindow(hwnd));
}

// A picture taken goes into the open conversation's input, once; a cancelled screenshot or one
// without a conversation open puts nothing anywhere.
TEST_F(MainMenuOpenersTest, TheScreenshotsPictureGoesIntoTheOpenConversationsInput) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const auto shoot = [&](bool taken) {
        QApplication::clipboard()->setImage(picture);
        const int before = openers.screenshots;
        PostMessage(hwnd, WM_HOTKEY, GetProcessValues().screenShotHotKeyId, 0);
        EXPECT_TRUE(vt::test::PumpUntil([&] { return openers.screenshots == before + 1; }));
        openers.screenshotDone(taken);
    };
    shoot(true);  // no conversation open: nothing happens
    wnd->ChatPages()->UpdateChatLayout("u1002@z", "Bob", ConversationKind::Chat);
    DuiLib::CControlUI* page = wnd->ChatPages()->FindChatPage("u1002@z");
    ASSERT_NE(page, nullptr);
    auto* input = static_cast<DuiLib::CRichEditUI*>(
        wnd->GetPaintManager()->FindSubControlByName(page, "richeditInputMsg"));
    ASSERT_NE(input, nullptr);
    shoot(false);
    EXPECT_EQ(input->GetObjectCount(), 0);
    shoot(true);
    EXPECT_EQ(input->GetObjectCount(), 1);
}

// Answers the next reminder box with the button named answer; counts the boxes answered.
void AnswerNextReminder(const std::string& answer, int* answered) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer, answered] {
        HWND box = FindWindow("VeltisCOMMONREMWND", nullptr);
        if (!box || !IsWindowVisible(box))
            return;
        poll->stop();
        poll->deleteLater();
        ++*answered;
        DuiLib::CTestDriver(box).Click(answer);
    });
    poll->start(10);
}

TEST_F(MainMenuOpenersTest, ExitAsksWhileDocumentTasksRunAndStopsThemOnlyWhenTheUserAgrees) {
    openers.documentsRunning = true;
    // the question's skin is the shared boxes', copied beside the program
    const char* bin = std::getenv("VT_BIN_DIR");
    DuiLib::CPaintManagerUI::SetResourcePath(bin ? bin
                                                 : DuiLib::CPaintManagerUI::GetInstancePath() + "../bin");
    int answered = 0;
    AnswerNextReminder("cancelBtn", &answered);
    PostMessage(hwnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return answered == 1; }));
    DuiLib::CTestDriver::Pump(std::chrono::milliseconds(50));
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_TRUE(openers.closedModules.empty());

    AnswerNextReminder("confirmBtn", &answered);
    QTimer::singleShot(0, [this] { PostMessage(hwnd, WM_CLOSE, 0, 0); });
    // the guard only stops a broken build from hanging
    QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(answered, 2);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(openers.closedModules, std::vector<HWND>{hwnd});
}

// A file a chat page lists in its transfer panel (an upload through the file server) holds a
// sign-out until the user agrees: staying keeps the account signed in and the file's row.
TEST_F(MainMenuOpenersTest, SignOutAsksWhileAChatPageHasAFileInTransfer) {
    const std::string peer = "u1002@z";
    wnd->ChatPages()->UpdateChatLayout(peer, "Peer", ConversationKind::Chat);
    DuiLib::CControlUI* page = wnd->ChatPages()->FindChatPage(peer);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(wnd->ChatPages()->FilesInTransfer(), 0);
    ASSERT_NE(wnd->ChatPages()->GetFileTransUI()->AddFileTransItem(page, "/tmp/report.pdf", "report.pdf", 10),
              nullptr);
    EXPECT_EQ(wnd->ChatPages()->FilesInTransfer(), 1);
    const char* bin = std::getenv("VT_BIN_DIR");
    DuiLib::CPaintManagerUI::SetResourcePath(bin ? bin
                                                 : DuiLib::CPaintManagerUI::GetInstancePath() + "../bin");
    int answered = 0;
    AnswerNextReminder("cancelBtn", &answered);
    PostMessage(hwnd, MSG_MAINWND_REQUEST, 0x2015, 0);
    // the box is modal: once it is answered the sign-out has decided
    ASSERT_TRUE(vt::test::PumpUntil([&] { return answered == 1; }));
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(signedOut, 0);
    EXPECT_TRUE(core->IsOnline());
    EXPECT_EQ(wnd->ChatPages()->FilesInTransfer(), 1);

    AnswerNextReminder("confirmBtn", &answered);
    PostMessage(hwnd, MSG_MAINWND_REQUEST, 0x2015, 0);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return signedOut == 1; }));
    EXPECT_EQ(answered, 2);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(MainMenuOpenersTest, ExitWithoutDocumentTasksAsksNothingAndClosesTheModules) {
    QTimer::singleShot(0, [this] { PostMessage(hwnd, WM_CLOSE, 0, 0); });
    QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(FindWindow("VeltisCOMMONREMWND", nullptr), nullptr);
    EXPECT_EQ(openers.closedModules, std::vector<HWND>{hwnd});
}

}  // namespace
