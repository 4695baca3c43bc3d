// The whole projection road as a user walks it: the module's windows over the real manager, wrapper
// and box SDK, against a box emulator on 127.0.0.1 that asks for a connection code; and a search
// that finds two boxes.
#include <QCoreApplication>
#include <QHostAddress>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProjectWndLogic/SearchPages.h"
#include "DemoBoxScreen.h"
#include "boxemu/BoxEmulator.h"
#include "boxemu/BroadcastRelay.h"
#include "carvokit/CarvoSDK.h"
#include "dui/PaintManagerUI.h"
#include "dui/TestDriver.h"
#include "dui/UIlib.h"
#include "dui/WindowApi.h"
#include "mirrana/ScreenProject.h"
#include "testing/TempEnv.h"
#include "testing/WindowWaits.h"

using DuiLib::CTestDriver;

namespace {

constexpr auto kFlowWait = std::chrono::seconds(30);

// The module's window (the search, the connection, the share options or a question) that holds a
// control of this name; its windows live in the module, so they are found as a user finds them.
HWND FlowWindowWith(const char* control) {
    struct Search {
        const char* control;
        HWND found;
    } search{control, nullptr};
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            if (GetClassName(h) != "VeltisSCREENPROJECT" || !IsWindowVisible(h) ||
                !CTestDriver(h).Find(s->control))
                return TRUE;
            s->found = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}
HWND FlowSearchWindow() { return FlowWindowWith("box_list"); }
HWND FlowConnectingWindow() { return FlowWindowWith("check_code_btn"); }
HWND FlowShareWindow() { return FlowWindowWith("start_share_btn"); }

// Answers the next confirmation dialog with the button named answer.
void AnswerNextDialog(const std::string& answer) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        HWND dialog = FlowWindowWith(answer.c_str());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        CTestDriver driver(dialog);
        CTestDriver::WaitFor([&] { return driver.GetPos(answer).right > 0; });
        driver.Click(answer);
    });
    timer->start(20);
}

// Closes the module's windows and ends the module after each case.
class ModuleWindowsTest : public ::testing::Test {
protected:
    void TearDown() override {
        ScreenProject::GetInstance().CloseWindow();
        CTestDriver::WaitFor([] { return !FlowShareWindow() && !FlowSearchWindow(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenProject::GetInstance().Uninitialize();
    }

    // The SDK searches and connects on the loopback at the box's ports; the skins are the module's.
    static void UseBox(const vt::test::BoxEmulator& box) {
        CARVOSDK::NetSettings net = CARVOSDK::GetNetSettings();
        net.broadcastAddress = net.bindAddress = "127.0.0.1";
        net.localDiscoveryPort = 0;
        net.discoveryPort = box.udpPort();
        net.transferPort = box.tcpPort();
        CARVOSDK::SetNetSettings(net);
        DuiLib::CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/");
    }

    vt::test::TempEnv env;
};

class ProjectionFlowTest : public ModuleWindowsTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(box.Start());
        box.connectAnswer = {{"RspCode", 0}, {"NeedCode", 1}, {"SessionID", 77}};
        box.codeAnswers.insert("4711", QVariantMap{{"RspCode", 0}});
        UseBox(box);
    }
    vt::test::BoxEmulator box;
};

// The demo's box as scripts/run.sh starts it, with its screen: free, it connects without its code.
class DemoBoxFlowTest : public ModuleWindowsTest {
protected:
    void SetUp() override {
        ConfigureDemoBox(box, "4711");
        ASSERT_TRUE(box.Start());
        UseBox(box);
    }

    vt::test::BoxEmulator box;
    DemoBoxScreen screen{box, "4711"};
};

// Two boxes of one network: the second on 127.0.0.2 (the loopback holds all of 127/8) at the
// first one's ports. One datagram on the loopback reaches one socket, so the search is pointed at a
// relay that copies it to both boxes and passes each answer back from its box's address.
class TwoBoxSearchTest : public ModuleWindowsTest {
protected:
    void SetUp() override {
        bool started = false;
        // The second address may have the first one's free ports taken; then both start afresh.
        for (int attempt = 0; attempt < 5 && !started; ++attempt) {
            first = std::make_unique<vt::test::BoxEmulator>();
            second = std::make_unique<vt::test::BoxEmulator>();
            started = first->Start() &&
                      second->Start(QHostAddress("127.0.0.2"), first->udpPort(), first->tcpPort());
        }
        ASSERT_TRUE(started);
        second->discoveryAnswer = {{"DispName", "Room 202"}, {"BoxID", "BX-0002"}};
        ASSERT_TRUE(relay.Start());
        ASSERT_TRUE(relay.AddBox(first->address(), first->udpPort()));
        ASSERT_TRUE(relay.AddBox(second->address(), second->udpPort()));
        CARVOSDK::NetSettings net = CARVOSDK::GetNetSettings();
        net.broadcastAddress = net.bindAddress = "127.0.0.1";
        net.localDiscoveryPort = 0;
        net.discoveryPort = relay.port();
        net.transferPort = first->tcpPort();
        CARVOSDK::SetNetSettings(net);
        DuiLib::CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/");
    }

    std::unique_ptr<vt::test::BoxEmulator> first, second;
    vt::test::BroadcastRelay relay;
};

}  // namespace

TEST_F(ProjectionFlowTest, FindConnectWithACodeShareAFrameStopAndLeave) {
    ScreenProject::GetInstance().ShowSearchWindow(nullptr);
    ASSERT_NE(FlowSearchWindow(), nullptr);
    CTestDriver search(FlowSearchWindow());
    auto boxItem = [&] { return search.Find("127.0.0.1"); };
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return boxItem() != nullptr; }, kFlowWait));
    EXPECT_EQ(search.GetManager()->FindSubControlByName(boxItem(), "name")->GetText(), "Room 101");
    EXPECT_EQ(static_cast<DuiLib::CTabLayoutUI*>(search.Find("page_switch"))->GetCurSel(), kSearchPageList);

    // The box asks for its code; a wrong one fails, connecting again asks anew, the right one connects.
    search.GetManager()->SendNotify(boxItem(), DUI_MSGTYPE_ITEMCLICK);
    ASSERT_TRUE(CTestDriver::WaitFor([] { return FlowConnectingWindow() != nullptr; }));
    CTestDriver connecting(FlowConnectingWindow());
    auto page = [&] {
        return static_cast<DuiLib::CTabLayoutUI*>(connecting.Find("page_switch"))->GetCurSel();
    };
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return page() == kConnectPageCode; }, kFlowWait));
    connecting.Find("connect_code_edt")->SetText("0000");
    connecting.Click("check_code_btn");
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return page() == kConnectPageFailed; }, kFlowWait));
    EXPECT_EQ(connecting.GetText("error_describe"), "连接码错误");
    EXPECT_EQ(box.Last(4)->json.value("ConnCode").toString(), "0000");
    connecting.Click("reconnect_btn");
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return page() == kConnectPageCode; }, kFlowWait));
    connecting.Find("connect_code_edt")->SetText("4711");
    connecting.Click("check_code_btn");
    ASSERT_TRUE(CTestDriver::WaitFor([] { return !FlowSearchWindow() && FlowShareWindow(); }, kFlowWait));

    // Whole screen: the box is told, and a frame it asks for arrives whole.
    CTestDriver share(FlowShareWindow());
    EXPECT_EQ(share.GetText("title"), "Room 101");
    // chosen from the list, the box is known by its name alone
    EXPECT_EQ(share.GetText("connect_box_lbl"), "已连接：Room 101");
    share.Click("start_share_btn");
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return box.Count(6) == 1; }, kFlowWait));
    box.Send(81, QVariantMap{{"SN", 1}, {"IFrame", 1}});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return box.frames.size() == 1; }, kFlowWait));
    EXPECT_TRUE(box.refusedFrames.isEmpty()) << box.refusedFrames.join("; ").toStdString();
    EXPECT_GT(box.screen.width, 0);
    EXPECT_GT(box.screen.height, 0);

    // Stopping asks first; confirmed, the box hears of it; closing the options disconnects.
    AnswerNextDialog("confirmBtn");
    share.Click("stop_share_btn");
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return box.Count(7) == 1; }, kFlowWait));
    share.Click("closebtn");
    ASSERT_TRUE(CTestDriver::WaitFor([] { return !FlowShareWindow(); }, kFlowWait));
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !box.connected(); }, kFlowWait));
}

TEST_F(TwoBoxSearchTest, BothBoxesAreListedAnAnswerAgainChangesItsItemAndTheChosenBoxIsConnected) {
    ScreenProject::GetInstance().ShowSearchWindow(nullptr);
    ASSERT_NE(FlowSearchWindow(), nullptr);
    CTestDriver search(FlowSearchWindow());
    auto* list = static_cast<DuiLib::CListUI*>(search.Find("box_list"));
    ASSERT_NE(list, nullptr);
    auto name = [&](const char* address) {
        DuiLib::CControlUI* item = search.Find(address);
        DuiLib::CControlUI* label = item ? search.GetManager()->FindSubControlByName(item, "name") : nullptr;
        return label ? label->GetText() : std::string();
    };
    ASSERT_TRUE(CTestDriver::WaitFor(
        [&] { return name("127.0.0.1") == "Room 101" && name("127.0.0.2") == "Room 202"; }, kFlowWait));
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(static_cast<DuiLib::CTabLayoutUI*>(search.Find("page_switch"))->GetCurSel(), kSearchPageList);
    EXPECT_EQ(first->searches.size(), 1);
    EXPECT_EQ(second->searches.size(), 1);

    // The first box answers again under a new name: its item changes where it is.
    DuiLib::CControlUI* item = search.Find("127.0.0.1");
    const int index = list->GetItemIndex(item);
    first->discoveryAnswer["DispName"] = "Room 103";
    ASSERT_TRUE(first->AnswerAgain());
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return name("127.0.0.1") == "Room 103"; }, kFlowWait));
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(search.Find("127.0.0.1"), item);
    EXPECT_EQ(list->GetItemIndex(item), index);
    EXPECT_EQ(name("127.0.0.2"), "Room 202");

    // A refresh searches once more, and again both answer.
    search.Click("refresh_btn");
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return list->GetCount() == 2; }, kFlowWait));
    EXPECT_EQ(first->searches.size(), 2);
    EXPECT_EQ(second->searches.size(), 2);

    // The chosen box is connected at its own address; the other hears nothing.
    ASSERT_EQ(search.Find("127.0.0.2")->GetTag(), first->tcpPort());
    search.GetManager()->SendNotify(search.Find("127.0.0.2"), DUI_MSGTYPE_ITEMCLICK);
    ASSERT_TRUE(CTestDriver::WaitFor([] { return !FlowSearchWindow() && FlowShareWindow(); }, kFlowWait));
    EXPECT_EQ(CTestDriver(FlowShareWindow()).GetText("title"), "Room 202");
    EXPECT_EQ(second->connections, 1);
    EXPECT_EQ(second->Count(2), 1);
    EXPECT_EQ(first->connections, 0);
}

// The demo box found free: connected at once (no code page, nobody else's use told), and each
// button of the options does its part: every kind of share with either priority starts on the box
// and shows there; the stop asks first, cancelled it goes on, confirmed the box waits again.
TEST_F(DemoBoxFlowTest, AFreeBoxConnectsAtOnceAndEachButtonDoesItsPart) {
    ScreenProject::GetInstance().ShowSearchWindow(nullptr);
    ASSERT_NE(FlowSearchWindow(), nullptr);
    CTestDriver search(FlowSearchWindow());
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return search.Find("127.0.0.1") != nullptr; }, kFlowWait));
    search.GetManager()->SendNotify(search.Find("127.0.0.1"), DUI_MSGTYPE_ITEMCLICK);
    ASSERT_TRUE(CTestDriver::WaitFor([] { return !FlowSearchWindow() && FlowShareWindow(); }, kFlowWait));
    EXPECT_EQ(box.Count(2), 1);
    EXPECT_EQ(box.Count(4), 0);
    EXPECT_TRUE(box.sessionHeld());

    CTestDriver share(FlowShareWindow());
    EXPECT_EQ(share.GetText("title"), "演示投屏盒子");
    EXPECT_EQ(share.GetText("connect_box_lbl"), "已连接：演示投屏盒子");
    share.SaveDocGrab("projection-connected");

    const struct Case {
        const char* kind;
        const char* priority;
    } cases[] = {{"share_whole", "priority_picture"},
                 {"share_part", "priority_speed"},
                 {"share_whole", "priority_speed"}};
    int shares = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.priority);
        ASSERT_TRUE(share.Click(c.kind));
        ASSERT_TRUE(share.Click(c.priority));
        ASSERT_TRUE(share.Click("start_share_btn"));
        ++shares;
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return box.Count(6) == shares && box.sharing(); }, kFlowWait));
        ASSERT_TRUE(CTestDriver::WaitFor(
            [&] {
                screen.Tick();
                return screen.ShowsPicture();
            },
            kFlowWait));
        EXPECT_TRUE(box.refusedFrames.isEmpty()) << box.refusedFrames.join("; ").toStdString();
        if (shares == 1) {
            screen.view().resize(640, 360);
            screen.Tick();
            vt::test::SaveGrab(&screen.view(), "projection-demo-box");
        }
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return share.IsVisible("stop_share_btn"); }, kFlowWait));
        EXPECT_FALSE(share.IsVisible("start_share_btn"));
        EXPECT_FALSE(share.IsEnabled(c.kind));

        AnswerNextDialog("cancelBtn");
        ASSERT_TRUE(share.Click("stop_share_btn"));
        EXPECT_EQ(box.Count(7), shares - 1);
        EXPECT_TRUE(box.sharing());

        AnswerNextDialog("confirmBtn");
        ASSERT_TRUE(share.Click("stop_share_btn"));
        ASSERT_TRUE(
            CTestDriver::WaitFor([&] { return box.Count(7) == shares && !box.sharing(); }, kFlowWait));
        ASSERT_TRUE(CTestDriver::WaitFor(
            [&] {
                screen.Tick();
                return !screen.ShowsPicture();
            },
            kFlowWait));
        EXPECT_TRUE(share.IsVisible("start_share_btn"));
        EXPECT_TRUE(share.IsEnabled(c.kind));
    }

    ASSERT_TRUE(share.Click("closebtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([] { return !FlowShareWindow(); }, kFlowWait));
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !box.sessionHeld(); }, kFlowWait));
}
