/*
 * Drives the manager client's settings dialog, about box and tray icon through their own widgets
 * and checks what comes out. The settings tests follow one path: a dialog fills its widgets from
 * the record behind clientSettings(), and OK writes to the ini file and back to that record.
 * Record, ini file, tray icon and window services are shared by the whole process. The fixture
 * therefore renews the first two around each test, while the tray tests put back what they changed
 * themselves.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include "confera_shared/CProductInfo.h"
#include "moderon_logic/ClientSettings.h"
#include "moderon_windows/CSystemTrayIcon.h"
#include "moderon_windows/DlgAbout.h"
#include "moderon_windows/Setting.h"
#include "moderon_windows/WindowServices.h"
#include "qtutil/NBIniDatFile.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"

namespace {

// gtest builds a new fixture for each test, so each one gets its own empty folder and ini file,
// and no stored value reaches the next test.
class ManagerDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp at once and gtest skips the test body, so nothing is
        // written under a folder that could not be made.
        ASSERT_TRUE(dir.isValid());
        // Has to come before a dialog is built or loadConfig runs, since both work on this one
        // process-wide ini object.
        qtutil::NBIniDatFile::instance().setFile(dir.filePath("UserCfg.ini"));
        moderon::clientSettings() = moderon::ClientSettings();
    }
    void TearDown() override { moderon::clientSettings() = moderon::ClientSettings(); }
    // Reads through the same object the dialogs write with. The key comes first and the section
    // second; a key that was not written is expected to read as empty, which the cancel test
    // relies on.
    QString stored(const char* key) { return qtutil::NBIniDatFile::instance().readString(key, "CFG"); }
    QTemporaryDir dir;
};

// Builds two dialogs, one over a default record and one over a filled one, to show that the
// constructor copies the record into the widgets.
TEST_F(ManagerDialogs, SettingsStartsFromTheRecordWithPasswordEcho) {
    moderon::Setting dialog;
    EXPECT_EQ(dialog.proxyBox()->currentIndex(), 0);
    // Entry 0 of the proxy box locks the host field; entry 2 opens it, as the next test shows.
    EXPECT_FALSE(dialog.proxyHostEdit()->isEnabled());
    EXPECT_EQ(dialog.serverBox()->currentText(), "default server");
    EXPECT_EQ(dialog.protocolBox()->currentIndex(), 0);
    EXPECT_EQ(dialog.proxyPasswordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.clientWidget()->size(), QSize(460, 330));
    EXPECT_FALSE(dialog.isChanged());

    // The record must be filled before the second dialog is constructed, because the values are
    // expected right after construction with no further call.
    moderon::clientSettings().proxyType = 2;
    moderon::clientSettings().proxyHost = "proxy.example";
    moderon::clientSettings().proxyPassword = "pw";
    // The flag and the list belong together: with the flag set, the box shows the stored address
    // in place of "default server".
    moderon::clientSettings().useCfgMeetSvr = true;
    moderon::clientSettings().cfgMeetSvr = "a.example:80";
    moderon::clientSettings().netProtocol = 2;
    moderon::Setting filled;
    EXPECT_EQ(filled.proxyBox()->currentIndex(), 2);
    EXPECT_EQ(filled.proxyHostEdit()->text(), "proxy.example");
    EXPECT_EQ(filled.proxyPasswordEdit()->text(), "pw");
    EXPECT_EQ(filled.serverBox()->currentText(), "a.example:80");
    EXPECT_EQ(filled.protocolBox()->currentIndex(), 2);
}

// Follows a proxy change from the widgets through OK into both stores, and expects isChanged() to
// report it.
TEST_F(ManagerDialogs, SettingsHttpProxyAsksForNewLogin) {
    moderon::Setting dialog;
    // The type is chosen before the fields are typed, because a type switch empties them.
    dialog.proxyBox()->setCurrentIndex(2);
    EXPECT_TRUE(dialog.proxyHostEdit()->isEnabled());
    dialog.proxyHostEdit()->setText("proxy.example");
    dialog.proxyPortEdit()->setText("3128");
    dialog.proxyUserEdit()->setText("user");
    dialog.proxyPasswordEdit()->setText("p@ss");
    dialog.okButton()->click();
    EXPECT_TRUE(dialog.isChanged());
    // The fields are type;host;port;user;password;, each closed by a semicolon. User and password
    // are stored as Base64, whose alphabet has no semicolon: "user" becomes dXNlcg== and "p@ss"
    // becomes cEBzcw==.
    EXPECT_EQ(stored("cfgProxy"), "2;proxy.example;3128;dXNlcg==;cEBzcw==;");
    EXPECT_EQ(moderon::clientSettings().proxyHost, "proxy.example");
    // The record holds the plain text; the encoding exists in the ini value only.
    EXPECT_EQ(moderon::clientSettings().proxyPassword, "p@ss");
}

// isChanged() does not mean "something was stored": a protocol change alone is saved as "1" but
// leaves it false, unlike a change of proxy or server.
TEST_F(ManagerDialogs, SettingsProtocolAloneAsksNothing) {
    moderon::clientSettings().mgrDlgPos = QPoint(10, 20);
    moderon::Setting dialog;
    dialog.protocolBox()->setCurrentIndex(1);
    dialog.okButton()->click();
    EXPECT_FALSE(dialog.isChanged());
    EXPECT_EQ(stored("netProtocol"), "1");
    EXPECT_EQ(moderon::clientSettings().netProtocol, 1);
    // OK must update single fields of the record. Replacing the record as a whole would lose the
    // window position set above.
    EXPECT_EQ(moderon::clientSettings().mgrDlgPos, QPoint(10, 20));
}

// Each dialog lives in its own block, so the second one is built from the record that OK of the
// first one has written.
TEST_F(ManagerDialogs, SettingsServersTypedAndDefaultRestored) {
    {
        moderon::Setting dialog;
        dialog.serverBox()->setCurrentIndex(1);
        // The text is set after the index, since choosing an entry of an editable combo box
        // replaces the text in its edit field.
        dialog.serverBox()->setEditText("a.example:80;b.example:80");
        dialog.okButton()->click();
        EXPECT_TRUE(dialog.isChanged());
    }
    EXPECT_EQ(stored("useCfgMeetSvr"), "1");
    EXPECT_EQ(stored("cfgMeetSvr"), "a.example:80;b.example:80");
    // The typed list must also reach the product info object, not just the ini file and the
    // record.
    EXPECT_EQ(confera::CProductInfo::instance().meetSvr(), "a.example:80;b.example:80");
    EXPECT_TRUE(moderon::clientSettings().useCfgMeetSvr);
    {
        moderon::Setting dialog;
        EXPECT_EQ(dialog.serverBox()->currentIndex(), 1);
        dialog.serverBox()->setCurrentIndex(0);
        dialog.okButton()->click();
        EXPECT_TRUE(dialog.isChanged());
    }
    // Going back to entry 0 stores the flag as "0" and also empties the list in the record, so no
    // old address stays behind the cleared flag.
    EXPECT_EQ(stored("useCfgMeetSvr"), "0");
    EXPECT_FALSE(moderon::clientSettings().useCfgMeetSvr);
    EXPECT_TRUE(moderon::clientSettings().cfgMeetSvr.isEmpty());
}

// The type goes from 2 to 0 and back to 2. The host "h" is gone from the field, but the record
// still has it because only OK writes back.
TEST_F(ManagerDialogs, SettingsTypeSwitchEmptiesFieldsAndCancelStoresNothing) {
    moderon::clientSettings().proxyType = 2;
    moderon::clientSettings().proxyHost = "h";
    moderon::Setting dialog;
    dialog.proxyBox()->setCurrentIndex(0);
    dialog.proxyBox()->setCurrentIndex(2);
    EXPECT_TRUE(dialog.proxyHostEdit()->text().isEmpty());
    dialog.cancelButton()->click();
    EXPECT_FALSE(dialog.isChanged());
    EXPECT_TRUE(stored("cfgProxy").isEmpty());
    EXPECT_EQ(moderon::clientSettings().proxyHost, "h");
}

// The reverse of the OK path, without a dialog: loadConfig takes the stored line apart and decodes
// it, so dQ== arrives in the record as "u" and cA== as "p".
TEST_F(ManagerDialogs, SettingsLoadConfigAtStartup) {
    qtutil::NBIniDatFile::instance().writeString("cfgProxy", "2;h.example;8080;dQ==;cA==;", "CFG");
    qtutil::NBIniDatFile::instance().writeString("netProtocol", "2", "CFG");
    moderon::Setting::loadConfig();
    EXPECT_EQ(moderon::clientSettings().proxyType, 2);
    EXPECT_EQ(moderon::clientSettings().proxyUser, "u");
    EXPECT_EQ(moderon::clientSettings().proxyPassword, "p");
    EXPECT_EQ(moderon::clientSettings().netProtocol, 2);
}

// With the client's looks the caption and the close button show on the title (before, white on
// the white frame).
TEST_F(ManagerDialogs, SettingsScreenshot) {
    // Declared ahead of the dialog so that it is destroyed after it and the looks last as long as
    // the dialog does.
    vt::test::PluginLooks looks(QStringLiteral("NBLiveMgrClient"));
    ASSERT_TRUE(looks.loaded) << "Res/ of the program folder lacks a file the client loads";
    moderon::clientSettings().proxyType = 2;
    moderon::clientSettings().proxyHost = "proxy.example";
    moderon::clientSettings().proxyPort = "3128";
    moderon::clientSettings().proxyUser = "user";
    moderon::clientSettings().proxyPassword = "secret";
    moderon::Setting dialog;
    ASSERT_TRUE(vt::test::ShowAndWait(&dialog));
    auto* caption = dialog.findChild<QLabel*>(QStringLiteral("titleText"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), QString::fromUtf8("网络设置"));
    EXPECT_TRUE(vt::test::Readable(caption));
    EXPECT_TRUE(vt::test::MarkShown(dialog.findChild<QWidget*>(QStringLiteral("titleCloseBtn"))));
    vt::test::SaveGrab(&dialog, "moderon-settings");
}

TEST_F(ManagerDialogs, AboutTextsAndClose) {
    moderon::DlgAbout dialog;
    // Only the fixed beginnings are compared; the product name, version and address after them may
    // change without breaking the test.
    EXPECT_TRUE(dialog.windowTitle().startsWith("About "));
    EXPECT_TRUE(dialog.versionLabel()->text().startsWith("Version: "));
    EXPECT_TRUE(dialog.urlLabel()->text().startsWith("<a href= http://"));
    EXPECT_TRUE(dialog.urlLabel()->openExternalLinks());
    // The dialog must really be on screen first, otherwise the check that OK hides it would pass
    // without a click doing anything.
    ASSERT_TRUE(vt::test::ShowAndWait(&dialog));
    vt::test::SaveGrab(&dialog, "moderon-about");
    dialog.okButton()->click();
    EXPECT_FALSE(dialog.isVisible());
}

// The tray only emits signals here and the test counts them. The text of entry 0 follows the
// visibility of the main window at the moment the menu is about to show.
TEST_F(ManagerDialogs, TrayEntriesEmitAndRestoreFollowsTheWindow) {
    auto* tray = moderon::CSystemTrayIcon::instance();
    ASSERT_EQ(tray->menu()->objectName(), "trayMenu");
    QSignalSpy shown(tray, &moderon::CSystemTrayIcon::s_showNormal);
    QSignalSpy hidden(tray, &moderon::CSystemTrayIcon::s_hide);
    QSignalSpy setting(tray, &moderon::CSystemTrayIcon::s_showSetting);
    QSignalSpy change(tray, &moderon::CSystemTrayIcon::s_changeUser);
    QSignalSpy exits(tray, &moderon::CSystemTrayIcon::s_exitApp);

    // Before a main window: "show" and s_showNormal.
    tray->setMainWindow(nullptr);
    // Called directly in place of opening the menu, which refreshes the text of entry 0 before it
    // is read.
    tray->slot_trayMenuAboutToShow();
    EXPECT_EQ(tray->entryButton(0)->text(), "show manager client");
    tray->entryButton(0)->click();
    EXPECT_EQ(shown.count(), 1);

    QWidget main;
    tray->setMainWindow(&main);
    main.show();
    tray->slot_trayMenuAboutToShow();
    EXPECT_EQ(tray->entryButton(0)->text(), "hide manager client");
    tray->entryButton(0)->click();
    EXPECT_EQ(hidden.count(), 1);

    EXPECT_EQ(tray->entryButton(1)->text(), "Net &Set");
    tray->entryButton(1)->click();
    tray->entryButton(2)->click();
    tray->entryButton(3)->click();
    EXPECT_EQ(setting.count(), 1);
    EXPECT_EQ(change.count(), 1);
    EXPECT_EQ(exits.count(), 1);

    // A click or double click always asks to show; the context click does not.
    tray->iconActivated(QSystemTrayIcon::Trigger);
    tray->iconActivated(QSystemTrayIcon::DoubleClick);
    tray->iconActivated(QSystemTrayIcon::Context);
    // One signal came from the menu entry earlier; Trigger and DoubleClick add one each and
    // Context none, which gives 3.
    EXPECT_EQ(shown.count(), 3);
    // The tray object outlives the local window, so it has to let go of it before the window is
    // destroyed.
    tray->setMainWindow(nullptr);
}

TEST_F(ManagerDialogs, TrayStatusPictures) {
    auto& services = moderon::windowServices();
    // Kept because the services object is shared by the process; the original icon source goes
    // back in at the end. The checks in between are EXPECTs, so a failing one does not leave the
    // test before that.
    const auto saved = services.productIcon;
    QPixmap logo(64, 64);
    logo.fill(Qt::blue);
    services.productIcon = [logo] { return QIcon(logo); };
    auto* tray = moderon::CSystemTrayIcon::instance();
    QPixmap badge(16, 16);
    badge.fill(Qt::red);
    tray->setStatusIcon(1, 2, badge);
    QImage badged = tray->currentIcon().pixmap(32, 32).toImage();
    // The badge covers the lower right corner of the 32 by 32 picture: pixel (31,31) is red while
    // (0,0) still shows the blue logo.
    EXPECT_EQ(QColor(badged.pixel(31, 31)), QColor(Qt::red));
    EXPECT_EQ(QColor(badged.pixel(0, 0)), QColor(Qt::blue));
    tray->setStatusIcon(1, 0, badge);
    EXPECT_EQ(QColor(tray->currentIcon().pixmap(32, 32).toImage().pixel(31, 31)), QColor(Qt::blue));
    tray->setStatusIcon(0, 0, badge);
    // With 0 as first argument the middle pixel of the 24 by 24 picture is no longer the logo's
    // blue, so the picture itself differs and not just its corner.
    EXPECT_NE(QColor(tray->currentIcon().pixmap(24, 24).toImage().pixel(12, 12)), QColor(Qt::blue));
    services.productIcon = saved;
}

}  // namespace
