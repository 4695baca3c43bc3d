// The tray icon's picture through icon changes and blinking.
#include <gtest/gtest.h>

#include <QImage>

#include "WindowParts/TrayIcon.h"
#include "testing/TempEnv.h"

namespace {

TEST(TrayIcon, ShowsThePictureOfTheLastFileSetAndBlinksBackToIt) {
    vt::test::TempEnv env;
    const std::string online = env.path("tray.png").string(), offline = env.path("tray_offline.png").string();
    for (const auto& [file, colour] : {std::pair{online, Qt::green}, std::pair{offline, Qt::gray}}) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QString::fromStdString(file)));
    }
    CTrayIcon tray;
    tray.Create(nullptr, 1, online, "Veltis");
    const int64_t onlineKey = tray.ShownIconKey();
    ASSERT_NE(onlineKey, 0);

    tray.SetIcon(online);  // set again with every stanza: the tray keeps what it shows
    EXPECT_EQ(tray.ShownIconKey(), onlineKey);
    tray.SetIcon(offline);
    const int64_t offlineKey = tray.ShownIconKey();
    EXPECT_NE(offlineKey, onlineKey);

    tray.AddBlinkSource("a@z");
    tray.Blink();
    const int64_t blankKey = tray.ShownIconKey();
    EXPECT_NE(blankKey, offlineKey);
    tray.SetIcon(online);  // while the blank picture shows, the change waits for the next step
    EXPECT_EQ(tray.ShownIconKey(), blankKey);
    tray.Blink();
    const int64_t back = tray.ShownIconKey();
    EXPECT_NE(back, blankKey);
    EXPECT_NE(back, offlineKey);

    tray.RemoveBlinkSource("a@z");
    tray.Blink();
    EXPECT_EQ(tray.ShownIconKey(), back);
    tray.SetIcon(offline);
    EXPECT_NE(tray.ShownIconKey(), back);
}

}  // namespace
