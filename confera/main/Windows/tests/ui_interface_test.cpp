/*
 * Checks the defaults of the UIInterface base class through a minimal subclass that registers
 * itself as the current instance and implements just what the base leaves open. The path tests
 * first point the shared settings object at a file in a temporary folder, then compare
 * lastSavePath() with an empty and with a stored setting.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include "confera_services/UIInterface.h"
#include "qtutil/AppFolder.h"
#include "qtutil/NBIniDatFile.h"

namespace {

// Overrides only what has no base behaviour, so the base defaults show.
class BareMainWindow : public UIInterface {
public:
    // The base constructor does not register the object, so a subclass has to do it; once the
    // object is destroyed, instance() is null again.
    BareMainWindow() { setInstance(this); }
    QWidget* mainWidget() override { return nullptr; }
    void showMainWnd() override {}
    void hideMainWnd() override {}
    void activateMainWnd() override {}
    void askExitMeeting() override {}
    void askExitMeeting2() override {}
};

class UiInterfaceSettings : public ::testing::Test {
protected:
    // A new empty file for each test means that no lastSavePath stored earlier can hide the
    // documents default.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qtutil::NBIniDatFile::instance().setFile(dir.filePath("UserCfg.ini"));
    }
    QTemporaryDir dir;
};

}  // namespace

TEST(UiInterface, InstanceFollowsTheMainWindow) {
    EXPECT_EQ(UIInterface::instance(), nullptr);
    {
        BareMainWindow main;
        EXPECT_EQ(UIInterface::instance(), &main);
        EXPECT_EQ(main.uiKind(), 0);
        EXPECT_TRUE(main.isUiFollowing());
        EXPECT_TRUE(main.getSaveDir(0).isEmpty());
        main.setLastOpenDir("/tmp/pictures");
        EXPECT_EQ(main.lastOpenDir(), "/tmp/pictures");
    }
    EXPECT_EQ(UIInterface::instance(), nullptr);
}

TEST_F(UiInterfaceSettings, LastSavePathDefaultsToDocuments) {
    BareMainWindow main;
    QString docs = QDir::fromNativeSeparators(qtutil::getDocumentsDir());
    if (!docs.endsWith('/'))
        docs += '/';
    EXPECT_EQ(main.lastSavePath(), docs);
}

TEST_F(UiInterfaceSettings, LastSavePathGetsOneTrailingSeparator) {
    BareMainWindow main;
    const struct {
        const char* stored;
        const char* expected;
    } cases[] = {
        {"/home/u/meetings", "/home/u/meetings/"},
        {"/home/u/meetings/", "/home/u/meetings/"},
        {"\\home\\u\\meetings", "/home/u/meetings/"},
    };
    // The value is read afresh on each call, so one window serves all cases. Backslashes become
    // slashes, and a separator is added only where none ends the path.
    for (const auto& c : cases) {
        qtutil::NBIniDatFile::instance().writeString("lastSavePath", c.stored, "CFG");
        EXPECT_EQ(main.lastSavePath(), c.expected) << c.stored;
    }
}
