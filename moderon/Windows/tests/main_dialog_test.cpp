#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include "LiveTestSession.h"
#include "moderon_logic/ClientSettings.h"
#include "moderon_windows/CSystemTrayIcon.h"
#include "moderon_windows/MeetingCreate.h"
#include "moderon_windows/MeetingInfoList.h"
#include "moderon_windows/Moderon.h"
#include "moderon_windows/Setting.h"
#include "moderon_windows/WidgetUserInfo.h"
#include "moderon_windows/LoginTitle.h"
#include "qtutil/NBIniDatFile.h"
#include "testing/WindowWaits.h"

namespace {

using moderon_test::liveRecord;
using moderon_test::LiveSession;
using moderon_test::ModalCloser;

// The user area as the plug-in fills it: the user's head with the title strip bound to the dialog.
moderon::WidgetUserInfo* fillUserArea(moderon::Moderon& dialog) {
    auto* info = new moderon::WidgetUserInfo(dialog.userInfoArea());
    dialog.userInfoArea()->layout()->addWidget(info);
    info->titleBar()->setDialog(&dialog);
    dialog.setTitleStrip(info->titleBar());
    QObject::connect(info->titleBar(), &moderon::LoginTitle::s_setting, &dialog,
                     &moderon::Moderon::slot_btnMoreClicked);
    return info;
}

class MainDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.loggedIn);
        qtutil::NBIniDatFile::instance().setFile(session.settingsDir.filePath("UserCfg.ini"));
        moderon::clientSettings() = moderon::ClientSettings();
        saved = moderon::Moderon::hooks();
        auto& hooks = moderon::Moderon::hooks();
        hooks.changeUser = [this] { ++changeUser; };
        hooks.applyNetSetting = [this] { ++applied; };
        hooks.quitApp = [this] { ++quits; };
        screen = QGuiApplication::primaryScreen()->geometry().size();
    }
    void TearDown() override {
        moderon::Moderon::hooks() = saved;
        moderon::clientSettings() = moderon::ClientSettings();
    }
    QString stored(const char* key) { return qtutil::NBIniDatFile::instance().readString(key, "CFG"); }

    LiveSession session;
    moderon::Moderon::Hooks saved;
    int changeUser = 0;
    int applied = 0;
    int quits = 0;
    QSize screen;
};

TEST_F(MainDialog, PositionFromFileThenFromMemory) {
    {
        moderon::Moderon dialog;
        EXPECT_EQ(dialog.size(), QSize(336, 716));
        EXPECT_EQ(dialog.pos(), QPoint(screen.width() - 336 - 50, 50));
        dialog.move(120, 130);
    }
    EXPECT_EQ(stored("mgrDlgPos"), "120,130");
    EXPECT_EQ(moderon::clientSettings().mgrDlgPos, QPoint(120, 130));

    qtutil::NBIniDatFile::instance().writeString("mgrDlgPos", "5000,300", "CFG");
    {
        // Logging in again within the run restores the place from memory.
        moderon::Moderon dialog;
        EXPECT_EQ(dialog.pos(), QPoint(120, 130));
    }
    moderon::clientSettings().mgrDlgPos = QPoint();
    qtutil::NBIniDatFile::instance().writeString("mgrDlgPos", "5000,300", "CFG");
    moderon::Moderon dialog;
    EXPECT_EQ(dialog.pos(), QPoint(screen.width() - 336 - 50, 300));
}

TEST_F(MainDialog, OneRefreshPerHold) {
    moderon::Moderon dialog;
    dialog.setRefreshHold(60);
    session.calls("getMeeting");
    MeetingMgrControl::instance().clearCalls();
    QTest::mouseClick(dialog.refreshButton(), Qt::LeftButton);
    QTest::mouseClick(dialog.refreshButton(), Qt::LeftButton);
    EXPECT_EQ(session.calls("getMeeting").size(), 1);
    EXPECT_FALSE(dialog.refreshButton()->isEnabled());
    ASSERT_TRUE(vt::test::PumpUntil([&] { return dialog.refreshButton()->isEnabled(); }));
    QTest::mouseClick(dialog.refreshButton(), Qt::LeftButton);
    EXPECT_EQ(session.calls("getMeeting").size(), 2);
}

TEST_F(MainDialog, MinimiseAndCloseHideToTray) {
    moderon::CSystemTrayIcon::setAvailabilityCheck([] { return true; });
    moderon::Moderon dialog;
    ASSERT_TRUE(vt::test::ShowAndWait(&dialog));
    dialog.showMinimized();
    EXPECT_FALSE(dialog.isVisible());
    QPointer<QLabel> flying = dialog.findChild<QLabel*>("flyToTray");
    ASSERT_TRUE(flying);
    EXPECT_TRUE(vt::test::WaitDeleted(flying));

    // The tray shows it again and hides it.
    emit moderon::CSystemTrayIcon::instance()->s_showNormal();
    EXPECT_TRUE(dialog.isVisible());
    emit moderon::CSystemTrayIcon::instance()->s_hide();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(quits, 0);
    emit moderon::CSystemTrayIcon::instance()->s_exitApp();
    EXPECT_EQ(quits, 1);
    moderon::CSystemTrayIcon::setAvailabilityCheck(nullptr);
}

// A desktop without a tray (this test's X server has none): the more menu ends the client, and so
// does closing the dialog; minimising is the desktop's.
TEST_F(MainDialog, WithoutATrayTheMenuAndTheCloseButtonEndTheClient) {
    ASSERT_FALSE(moderon::CSystemTrayIcon::available());
    moderon::Moderon dialog;
    fillUserArea(dialog);
    ASSERT_TRUE(vt::test::ShowAndWait(&dialog));
    QStringList rows;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        answer.stop();
        for (QToolButton* row : menu->findChildren<QToolButton*>())
            rows << row->text();
        for (QToolButton* row : menu->findChildren<QToolButton*>())
            if (row->text() == "Exit")
                row->click();
    });
    answer.start();
    auto* more = dialog.findChild<QToolButton*>("btnSetting");
    ASSERT_TRUE(more);
    QTest::mouseClick(more, Qt::LeftButton);
    EXPECT_TRUE(rows.contains("Exit")) << rows.join(',').toStdString();
    EXPECT_TRUE(rows.contains("Change user"));
    EXPECT_TRUE(rows.contains("Net Set"));
    EXPECT_EQ(quits, 1) << "Exit of the more menu";

    auto* minimise = dialog.findChild<QToolButton*>("titleMinBtn");
    ASSERT_TRUE(minimise);
    minimise->click();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(dialog.findChild<QLabel*>("flyToTray")) << "nothing flies to a tray that is not there";
    dialog.showNormal();
    ASSERT_TRUE(vt::test::ShowAndWait(&dialog));
    auto* close = dialog.findChild<QToolButton*>("titleCloseBtn");
    ASSERT_TRUE(close);
    close->click();
    EXPECT_EQ(quits, 2) << "closing the last window";
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(MainDialog, ChangedSettingsAskForNewLogin) {
    const struct {
        const char* name;
        std::function<void(moderon::Setting*)> edit;
        int relogins;
    } cases[] = {
        {"proxy", [](moderon::Setting* s) { s->proxyBox()->setCurrentIndex(1); }, 1},
        {"protocol only", [](moderon::Setting* s) { s->protocolBox()->setCurrentIndex(2); }, 0},
        {"cancelled", [](moderon::Setting* s) { s->proxyBox()->setCurrentIndex(2); }, 0},
    };
    for (const auto& c : cases) {
        changeUser = 0;
        applied = 0;
        moderon::clientSettings() = moderon::ClientSettings();
        const bool cancel = std::string(c.name) == "cancelled";
        moderon::Moderon::hooks().runDialog = [&](QDialog* dialog) {
            auto* setting = qobject_cast<moderon::Setting*>(dialog);
            ASSERT_TRUE(setting);
            c.edit(setting);
            (cancel ? setting->cancelButton() : setting->okButton())->click();
        };
        moderon::Moderon dialog;
        ModalCloser closer;
        emit moderon::CSystemTrayIcon::instance()->s_showSetting();
        EXPECT_EQ(changeUser, c.relogins) << c.name;
        EXPECT_EQ(applied, c.relogins) << c.name;
        EXPECT_EQ(closer.titles.size(), c.relogins) << c.name;
    }
}

TEST_F(MainDialog, StartAnswerRunsTheMeetingApplication) {
    moderon::Moderon dialog;
    // Lines come back in key order behind the same prefix.
    const QString answer = "nbmeeting:" + QString::fromLatin1(QByteArray("-ROLE=1\n-MEET=5\n").toBase64());
    ModalCloser closer;
    emit GetMeetingMgr()->s_startMeetingRsp(answer, QVariant());
    const QStringList runs = session.calls("runMeetingApp");
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.at(0), "runMeetingApp(nbmeeting:" +
                              QString::fromLatin1(QByteArray("-MEET=5\n-ROLE=1\n").toBase64()) + ")");
    // The stand-in finds no meeting program here: the warning box.
    EXPECT_EQ(closer.titles, QStringList{"warning"});
}

TEST_F(MainDialog, StartFailureWarnsAndRefreshes) {
    moderon::Moderon dialog;
    MeetingMgrControl::instance().clearCalls();
    ModalCloser closer;
    emit GetMeetingMgr()->s_startMeetingEx(PLENOVAMGR_ERR_MEET_PSWD, QVariant());
    EXPECT_EQ(closer.titles, QStringList{"warning"});
    EXPECT_EQ(session.calls("getMeeting").size(), 1);
}

TEST_F(MainDialog, CreatePageAndAccountPage) {
    moderon::Moderon dialog;
    dialog.createForm()->subjectEdit()->setText("left over");
    dialog.addLiveButton()->click();
    EXPECT_EQ(dialog.livePages()->currentIndex(), 1);
    EXPECT_TRUE(dialog.createForm()->subjectEdit()->text().isEmpty());
    dialog.createForm()->cancelButton()->click();
    EXPECT_EQ(dialog.livePages()->currentIndex(), 0);

    dialog.userManagerButton()->click();
    ASSERT_EQ(session.opened.size(), 1);
    EXPECT_EQ(session.opened.at(0),
              "http://web.example/account_management?name=alice%26co&accesskey="
              "0123456789abcdef0123456789abcdef");
    // Kick-out of the engine is relayed.
    QSignalSpy kicked(&dialog, &moderon::Moderon::s_notifyKickoutUser);
    emit GetMeetingMgr()->s_notifyKickoutUser("7");
    ASSERT_EQ(kicked.count(), 1);
    EXPECT_EQ(kicked.at(0).at(0).toString(), "7");
    dialog.slot_lineOff();
    EXPECT_EQ(dialog.pages()->currentWidget(), dialog.lineOffArea());
    dialog.slot_loginSuccess();
    EXPECT_EQ(dialog.pages()->currentIndex(), 0);
}

TEST_F(MainDialog, Screenshot) {
    MeetingMgrControl::instance().setLives({liveRecord(1, "Weekly review", "Alice", 7, 1),
                                            liveRecord(2, "Product launch", "Bob", 9, 0, 1, "x"),
                                            liveRecord(3, "Town hall", "Mia", 9, 2)});
    moderon::Moderon dialog;
    moderon::WidgetUserInfo* info = fillUserArea(dialog);
    info->setUserName("Alice");
    info->setUserStatus(1);
    ASSERT_TRUE(vt::test::ShowAndWait(&dialog));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return dialog.liveList()->rows().size() == 3; }));
    vt::test::SaveGrab(&dialog, "moderon-main-dialog");
}

}  // namespace
