// The whole projection road as a user walks it: the module's windows over the real manager, wrapper
// and box SDK, against a box emulator on 127.0.0.1 that asks for a connection code.
#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProjectWndLogic/SearchPages.h"
#include "boxemu/BoxEmulator.h"
#include "carvokit/CarvoSDK.h"
#include "dui/PaintManagerUI.h"
#include "dui/TestDriver.h"
#include "dui/UIlib.h"
#include "dui/WindowApi.h"
#include "mirrana/ScreenProject.h"
#include "testing/TempEnv.h"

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

class ProjectionFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(box.Start());
        box.connectAnswer = {{"RspCode", 0}, {"NeedCode", 1}, {"SessionID", 77}};
        box.codeAnswers.insert("4711", QVariantMap{{"RspCode", 0}});
        CARVOSDK::NetSettings net = CARVOSDK::GetNetSettings();
        net.broadcastAddress = net.bindAddress = "127.0.0.1";
        net.localDiscoveryPort = 0;
        net.discoveryPort = box.udpPort();
        net.transferPort = box.tcpPort();
        CARVOSDK::SetNetSettings(net);
        DuiLib::CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/");
    }
    void TearDown() override {
        ScreenProject::GetInstance().CloseWindow();
        CTestDriver::WaitFor([] { return !FlowShareWindow() && !FlowSearchWindow(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenProject::GetInstance().Uninitialize();
    }
    // Answers the next confirmation dialog with the button named answer.
    static void AnswerNextDialog(const std::string& answer) {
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

    vt::test::TempEnv env;
    vt::test::BoxEmulator box;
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
