// The exported facade over the real wrapper.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include "ReflectTestUtil.h"
#include "carvokit/CarvoSDK.h"
#include "carvolink/Carvolink.h"
#include "dui/PaintManagerUI.h"
#include "dui/WindowApi.h"
#include "mirrana/ScreenProject.h"
#include "testing/EventLoop.h"
#include "win/Module.h"

using namespace mirrana_test;
using vt::test::PumpUntil;

namespace {

// Box searches and the manager's broadcast stay on loopback.
void UseLoopbackProjection() {
    CARVOSDK::NetSettings net = CARVOSDK::GetNetSettings();
    net.broadcastAddress = "127.0.0.1";
    net.bindAddress = "127.0.0.1";
    net.localDiscoveryPort = 0;
    CARVOSDK::SetNetSettings(net);
}

}  // namespace

TEST(ScreenProjectTest, ShowingTheSearchWindowInitialisesTheWrapperOnce) {
    UseLoopbackProjection();
    auto* wrapper = dynamic_cast<QThread*>(CARVOLINK::GetCarvolinkInstance());
    ASSERT_NE(wrapper, nullptr);
    ScreenProject& facade = ScreenProject::GetInstance();
    facade.ShowSearchWindow(nullptr);
    EXPECT_TRUE(wrapper->isRunning());
    EXPECT_EQ(dynamic_cast<QObject*>(CARVOLINK::GetTransCtrlEngine())->thread(), wrapper);

    // Ended behind the facade's back: a second show does not initialise again.
    CARVOLINK::GetCarvolinkInstance()->Uninit();
    facade.ShowSearchWindow(nullptr);
    EXPECT_TRUE(wrapper->isFinished());

    facade.Uninitialize();
    facade.ShowSearchWindow(nullptr);
    EXPECT_TRUE(wrapper->isRunning());
    facade.CloseWindow();  // no projection window: nothing to do
    facade.Uninitialize();
    EXPECT_TRUE(wrapper->isFinished());
}

TEST(ScreenProjectTest, NotifiesTheMainWindow) {
    ScreenProject& facade = ScreenProject::GetInstance();
    {
        RecordingWindow main;
        facade.SetMainWnd(main.hwnd);
        EXPECT_TRUE(facade.NotifyMainWnd(0x8001, 5, 6));
        ASSERT_TRUE(PumpUntil([&] { return !main.received.empty(); }));
        EXPECT_EQ(main.received[0].msg, 0x8001u);
        EXPECT_EQ(main.received[0].wParam, 5u);
        EXPECT_EQ(main.received[0].lParam, 6);
    }
    EXPECT_FALSE(facade.NotifyMainWnd(0x8001, 0, 0));
}

TEST(ScreenProjectTest, ShowsOneSearchWindowAndClosesIt) {
    UseLoopbackProjection();
    DuiLib::CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/");

    ScreenProject& facade = ScreenProject::GetInstance();
    facade.ShowSearchWindow(nullptr);
    HWND search = ::FindWindow("VeltisSCREENPROJECT", "Veltis");
    ASSERT_NE(search, nullptr);
    facade.ShowSearchWindow(nullptr);
    EXPECT_EQ(::FindWindow("VeltisSCREENPROJECT", "Veltis"), search);

    facade.CloseWindow();
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(search); }));
    EXPECT_EQ(::FindWindow("VeltisSCREENPROJECT", "Veltis"), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    facade.Uninitialize();
}

// The program's way in: the library's entry point, found in the program folder, hands out the
// facade, which sets the box network of the SDK.
TEST(ScreenProjectTest, TheEntryPointHandsOutTheFacade) {
    CModuleFacade<IScreenProjection> module(kProjectionModule, kProjectionEntry);
    IScreenProjection* projection = module.Get();
    ASSERT_EQ(projection, static_cast<IScreenProjection*>(&ScreenProject::GetInstance()));
    EXPECT_EQ(module.Loaded(), projection);
    projection->SetBoxNetwork("127.0.0.1", 45001, 45002);
    const CARVOSDK::NetSettings net = CARVOSDK::GetNetSettings();
    EXPECT_EQ(net.broadcastAddress, "127.0.0.1");
    EXPECT_EQ(net.bindAddress, "127.0.0.1");
    EXPECT_EQ(net.discoveryPort, 45001);
    EXPECT_EQ(net.localDiscoveryPort, 0);
    EXPECT_EQ(net.transferPort, 45002);
}
