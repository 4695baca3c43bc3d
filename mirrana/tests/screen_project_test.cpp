// The exported facade over the real wrapper.
#include <gtest/gtest.h>

#include <QThread>

#include "ReflectTestUtil.h"
#include "carvolink/Carvolink.h"
#include "mirrana/ScreenProject.h"
#include "testing/EventLoop.h"

using namespace mirrana_test;
using vt::test::PumpUntil;

TEST(ScreenProjectTest, ShowingTheSearchWindowInitialisesTheWrapperOnce) {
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
