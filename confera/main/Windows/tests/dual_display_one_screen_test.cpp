// The second-screen display on a desktop with one screen: nothing opens, the setting stays.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "confera_windows/DualDisplayMgr.h"
#include "qtutil/NBIniDatFile.h"

// With one screen, opening item 3 is refused without a window or an announcement and the stored 3
// stays, so the choice is still there for a desktop with two screens; closing needs no second
// screen and stores 0. The manager is a single shared object, which is why the item is
// unregistered at the end.
TEST(DualDisplayOneScreen, NothingOpensAndTheSettingStays) {
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qtutil::NBIniDatFile::instance().setFile(dir.filePath("UserCfg.ini"));
    qtutil::NBIniDatFile::instance().writeString("OpenDualDisplay", "3", "CFG");
    auto* manager = static_cast<DualDisplayMgr_impl*>(DualDisplayMgr::instance());
    manager->registerItem(3, "Video wall");
    int announced = 0;
    QObject guard;
    QObject::connect(manager, &DualDisplayMgr::s_duralDisplayStart, &guard, [&] { ++announced; });
    EXPECT_FALSE(manager->setDualDisplay(3));
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(manager->displayWindow(), nullptr);
    EXPECT_EQ(manager->savedItem(), 3);
    EXPECT_TRUE(manager->setDualDisplay(0)) << "closing needs no second screen";
    EXPECT_EQ(manager->savedItem(), 0);
    manager->unregisterItem(3);
}
