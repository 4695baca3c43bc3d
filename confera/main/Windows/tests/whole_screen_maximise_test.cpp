// The main dialog of the brand whose settings file may ask for the whole screen: maximised, it
// covers the screen's top band that the work area leaves out, and only when CFG/type says "atm".
// A suite of its own: the product information is read once per process, here with that brand.
#include <QAbstractButton>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include "MeetingWindowsFixture.h"
#include "confera_logic/MainDlgRules.h"
#include "confera_shared/CProductInfo.h"
#include "confera_windows/CMainTitleBar.h"
#include "confera_windows/meetingMainDlg.h"
#include "qtutil/AppFolder.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"

// Last: X's macros would break the Qt headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using meetingwindowstest::MeetingWindowsTest;

namespace {

class WholeScreenMaximiseTest : public MeetingWindowsTest {
protected:
    // The work area a desktop panel leaves: the top 40 pixels are the panel's.
    static bool setWorkArea(long top) {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return false;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        long area[4] = {0, top, screen.width(), screen.height() - top};
        XChangeProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_WORKAREA", False),
                        XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(area), 4);
        XCloseDisplay(display);
        return vt::test::PumpUntil(
            [top] { return QGuiApplication::primaryScreen()->availableGeometry().top() == top; });
    }
    void writeBrandType(const char* type) {
        QFile file(qtutil::getAppDirPath() + QStringLiteral("atms.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[CFG]\ntype=") + type + "\n");
    }
    // Maximises the dialog through its title bar; its top-left corner on the screen then.
    static QPoint maximisedCorner(meetingMainDlg& dlg) {
        auto* maximise = dlg.mainTitleBar()->findChild<QAbstractButton*>("titleMaxBtn");
        auto* restore = dlg.mainTitleBar()->findChild<QAbstractButton*>("titleRestoreBtn");
        if (!maximise || !restore)
            return QPoint(-1, -1);
        maximise->click();
        vt::test::PumpUntil([&] { return dlg.isMaximized(); });
        vt::test::PumpFor(std::chrono::milliseconds(100));
        const QPoint corner = dlg.mapToGlobal(QPoint(0, 0));
        restore->click();
        vt::test::PumpUntil([&] { return !dlg.isMaximized(); });
        return corner;
    }
};

}  // namespace

TEST_F(WholeScreenMaximiseTest, TheBrandsSettingDecidesWhetherTheTopBandIsCovered) {
    m_module.strings[3] = confera::kBrandWholeScreen;
    ASSERT_EQ(confera::CProductInfo::instance().skinKey(), confera::kBrandWholeScreen);
    ASSERT_TRUE(setWorkArea(40));
    meetingMainDlg dlg;
    ASSERT_TRUE(vt::test::ShowAndWait(&dlg));

    writeBrandType("kiosk");
    EXPECT_EQ(maximisedCorner(dlg), QPoint(0, 40));
    writeBrandType("ATM");
    EXPECT_EQ(maximisedCorner(dlg), QPoint(0, 0));
    setWorkArea(0);
}
