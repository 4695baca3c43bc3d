// The login window and the disconnected page over the engine stand-in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "confera_shared/CProductInfo.h"
#include "moderon_logic/CApp.h"
#include "moderon_logic/LoginMgr.h"
#include "moderon_logic/LoginRules.h"
#include "moderon_windows/LineOffPage.h"
#include "moderon_windows/Login.h"
#include "moderon_windows/LoginTitle.h"
#include "plenovamgr/MeetingMgrControl.h"
#include "plugin_api/LaunchetModule.h"
#include "qtutil/AppFolder.h"
#include "qtutil/CustomTextTable.h"
#include "qtutil/NBIniDatFile.h"
#include "LiveTestSession.h"
#include "testing/EventLoop.h"
#include "testing/TempEnv.h"
#include "testing/WindowWaits.h"
#include "ui_controls/NBMsgBox.h"

namespace {

// The application object of the window tests: records what the windows ask of it.
class LoginTestApp : public moderon::CApp {
public:
    void quitApp() override { ++quits; }
    QString productName() const override { return QStringLiteral("Veltis Manager"); }
    QString language() const override { return QStringLiteral("en_US"); }
    QString launcherPath() const override { return QStringLiteral("/opt/app/launchet"); }
    void setMainWndInfo() override { ++recorded; }
    void clearMainWndInfo() override { ++cleared; }
    bool isMgrExistWhenUpdate() const override { return mgrExisted; }

    int quits = 0;
    int recorded = 0;
    int cleared = 0;
    bool mgrExisted = false;
};

// Answers the next message box with button and keeps its text.
void answerNextLoginBox(QStringList& texts, int button) {
    auto* timer = new QTimer();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &texts, button] {
        auto* box = qobject_cast<ui_controls::NBMsgBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        texts << box->messageLabel()->text();
        timer->stop();
        timer->deleteLater();
        box->button(button)->click();
    });
    timer->start();
}

class LoginWindowTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        app_ = env.path("app").string() + "/";
        launcher_ = app_ + "launchet";
        module_.magic = LAUNCHET_MODULE_MAGIC;
        module_.size = sizeof(LaunchetModule);
        module_.path = launcher_.c_str();
        for (auto& s : module_.strings)
            s = "";
        module_.strings[0] = "Veltis Manager";
        module_.strings[2] = "http://web.example";
        module_.strings[3] = "NIMBREL";
        module_.strings[5] = "mgr1.example:80;mgr2.example:80";
        module_.strings[13] = "NBMeeting";
        qtutil::setModuleHandle(&module_);
        qtutil::NBIniDatFile::instance().setFile(QString::fromStdString(app_ + "UserCfg.ini"));
        qtutil::CustomTextTable::instance().initFromText("en_US", "");
        // The product texts of this module, whichever case built them first.
        confera::CProductInfo::instance() = confera::CProductInfo();
        moderon::CApp::setInstance(&testApp_);
        MeetingMgrControl::instance().reset();
        ASSERT_TRUE(GetMeetingMgr()->init(nullptr, QString::fromStdString(app_ + "UserCfg.ini")));
        MeetingMgrControl::instance().setAccount("alice", moderon::hashPassword("secret"),
                                                 {"17", "Alice", 1, {}, {}});
        moderon::LoginMgr::instance().setRetryDelay(10);
        moderon::Login::setMainDialogFactory([this] {
            ++dialogs_;
            auto* dialog = new QWidget();
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            return dialog;
        });
        moderon::Login::setServerHooks([this] { servers_ << "start"; }, [this] { servers_ << "stop"; });
        moderon::Login::setUrlOpener([this](const QString& url) {
            urls_ << url;
            return 42;
        });
    }
    void TearDown() override {
        moderon::Login::setMainDialogFactory(nullptr);
        moderon::Login::setServerHooks(nullptr, nullptr);
        moderon::Login::setUrlOpener(nullptr);
        moderon::LoginMgr::instance().logout();
        moderon::LoginMgr::instance().setRetryDelay(3000);
        GetMeetingMgr()->uninit();
        MeetingMgrControl::instance().reset();
        moderon::CApp::setInstance(nullptr);
        qtutil::setModuleHandle(nullptr);
    }
    void writeSettings(const std::string& cfg) { vt::test::WriteFile(app_ + "UserCfg.ini", "[CFG]\n" + cfg); }
    QString setting(const char* key) { return qtutil::NBIniDatFile::instance().readString(key, "CFG"); }

    std::string app_;
    std::string launcher_;
    LaunchetModule module_{};
    LoginTestApp testApp_;
    int dialogs_ = 0;
    QStringList servers_;
    QStringList urls_;
};

TEST_F(LoginWindowTest, SavedUsersFillTheFormInOrder) {
    writeSettings("loginUsers=bob,h2;;,h0;alice,;carol\nautoLogin=0\nsavePswd=1\n");
    moderon::Login login;
    ASSERT_EQ(login.userBox()->count(), 3);
    EXPECT_EQ(login.userBox()->itemText(0), "bob");
    EXPECT_EQ(login.userBox()->itemText(2), "carol");
    EXPECT_EQ(login.passwordEdit()->text(), "h2");
    EXPECT_EQ(login.passwordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(login.savePswdBox()->isChecked());
    EXPECT_FALSE(login.autoLoginBox()->isChecked());
    EXPECT_FALSE(login.autoLoginScheduled());
    login.userBox()->setCurrentIndex(1);
    EXPECT_EQ(login.passwordEdit()->text(), "");
    login.userBox()->setEditText("someone");
    EXPECT_EQ(login.passwordEdit()->text(), "");
    EXPECT_EQ(login.windowTitle(), "Veltis Manager");
    EXPECT_EQ(login.accountTitleBar()->titleText()->text(), "Veltis Manager");
    EXPECT_TRUE(login.registerButton()->isVisibleTo(&login));

    writeSettings("autoLogin=1\nsavePswd=1\n");
    moderon::Login empty;
    EXPECT_EQ(empty.userBox()->count(), 0);
    EXPECT_FALSE(empty.savePswdBox()->isChecked());
    EXPECT_FALSE(empty.autoLoginBox()->isChecked());
    EXPECT_FALSE(empty.autoLoginScheduled());

    writeSettings("loginUsers=bob,h2;\nautoLogin=0\nsavePswd=1\n");
    testApp_.mgrExisted = true;
    moderon::Login restarted;
    EXPECT_TRUE(restarted.autoLoginScheduled()) << "saved password after a stopped client";
}

TEST_F(LoginWindowTest, CheckBoxesAreCoupledAndWebPagesOpen) {
    writeSettings("");
    moderon::Login login;
    ASSERT_TRUE(vt::test::ShowAndWait(&login));
    QTest::mouseClick(login.autoLoginBox(), Qt::LeftButton);
    EXPECT_TRUE(login.autoLoginBox()->isChecked());
    EXPECT_TRUE(login.savePswdBox()->isChecked());
    QTest::mouseClick(login.savePswdBox(), Qt::LeftButton);
    EXPECT_FALSE(login.savePswdBox()->isChecked());
    EXPECT_FALSE(login.autoLoginBox()->isChecked());
    login.registerButton()->click();
    login.resetButton()->click();
    EXPECT_EQ(urls_, (QStringList{"http://web.example/register.html?regType=live",
                                  "http://web.example/findpassword.html"}));
}

// The window as the client starts it: Chinese, each field marked with its picture, every text
// painted on an opaque background of another colour (without the style sheet the frame was
// transparent: black on a bare X server, the check boxes' texts black on black).
TEST_F(LoginWindowTest, InTheClientsLooksTheFormIsChineseMarkedAndReadable) {
    moderon_test::ClientLooks looks;
    ASSERT_TRUE(looks.loaded) << "Res/ of the program folder lacks a file the client loads";
    moderon::Login login;
    ASSERT_TRUE(vt::test::ShowAndWait(&login));
    login.userBox()->setEditText("demo");
    EXPECT_EQ(login.savePswdBox()->text(), "记住密码");
    EXPECT_EQ(login.autoLoginBox()->text(), "自动登录");
    EXPECT_EQ(login.loginButton()->text(), "登录");
    EXPECT_TRUE(moderon_test::readable(login.savePswdBox(), QPoint(login.savePswdBox()->width() - 2, 2)));
    EXPECT_TRUE(moderon_test::readable(login.autoLoginBox(), QPoint(login.autoLoginBox()->width() - 2, 2)));
    EXPECT_TRUE(moderon_test::readable(login.loginButton(), QPoint(4, login.loginButton()->height() / 2)));
    EXPECT_TRUE(moderon_test::readable(login.userBox()->lineEdit(),
                                       QPoint(login.userBox()->lineEdit()->width() - 2, 2)));
    // The fields' marks: a picture at the left of each field, the typed text beside it.
    for (QWidget* field :
         {static_cast<QWidget*>(login.userBox()), static_cast<QWidget*>(login.passwordEdit())}) {
        auto* mark =
            field->findChild<QWidget*>(field == login.userBox() ? "loginUserWidget" : "loginPwdWidget");
        ASSERT_TRUE(mark);
        EXPECT_GE(mark->width(), 16) << mark->objectName().toStdString();
        EXPECT_LE(mark->width(), 40) << mark->objectName().toStdString();
        const QImage picture = login.grab().toImage();
        const QColor centre = picture.pixelColor(mark->mapTo(&login, mark->rect().center()));
        const QColor edge = picture.pixelColor(mark->mapTo(&login, QPoint(1, 1)));
        EXPECT_NE(centre, edge) << mark->objectName().toStdString() << ": no picture";
    }
    EXPECT_GE(login.userBox()->lineEdit()->x(),
              login.userBox()->findChild<QWidget*>("loginUserWidget")->width() - 2);
    vt::test::SaveGrab(&login, QStringLiteral("moderon-login-chinese"));
}

TEST_F(LoginWindowTest, SuccessHashesTheTypedPasswordSavesTheUserAndOpensTheMainDialog) {
    writeSettings("loginUsers=bob,h2;alice,old;\n");
    QPixmap productIcon(128, 128);
    productIcon.fill(QColor(33, 126, 218));
    QApplication::setWindowIcon(QIcon(productIcon));
    moderon::Login login;
    ASSERT_TRUE(vt::test::ShowAndWait(&login));
    login.userBox()->setEditText("alice");
    login.passwordEdit()->clear();
    login.passwordEdit()->setFocus();
    QTest::keyClicks(login.passwordEdit(), "secret");
    login.savePswdBox()->setChecked(true);
    vt::test::SaveGrab(&login, QStringLiteral("moderon-login"));
    QTest::keyClick(&login, Qt::Key_Return);
    EXPECT_EQ(login.pages()->currentIndex(), 1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return dialogs_ == 1; }));
    EXPECT_EQ(MeetingMgrControl::instance().calls().filter("login(").first(),
              QStringLiteral("login(alice,%1)").arg(moderon::hashPassword("secret")));
    EXPECT_EQ(setting("loginUsers"), QStringLiteral("alice,%1;bob,h2;").arg(moderon::hashPassword("secret")));
    EXPECT_EQ(setting("savePswd"), "1");
    EXPECT_EQ(setting("autoLogin"), "0");
    EXPECT_FALSE(login.isVisible());
    EXPECT_EQ(testApp_.recorded, 1);
    EXPECT_EQ(servers_, QStringList{"start"});

    // Another id's kick-out changes nothing; the own id's logs out and asks.
    MeetingMgrControl::instance().kickOut("99");
    vt::test::PumpFor(std::chrono::milliseconds(0));  // it is posted
    EXPECT_TRUE(login.mainDialog());
    QStringList boxes;
    answerNextLoginBox(boxes, ui_controls::NBMsgBox::No);
    MeetingMgrControl::instance().kickOut("17");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return boxes.size() == 1; }));
    EXPECT_EQ(boxes.first(), "Your account login at another place,You forced offline.\nrelogin?");
    EXPECT_FALSE(login.mainDialog());
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(testApp_.cleared, 1);
    EXPECT_EQ(servers_, (QStringList{"start", "stop"}));
}

TEST_F(LoginWindowTest, WrongPasswordGivesOneBoxAfterTheRetry) {
    writeSettings("");
    moderon::Login login;
    ASSERT_TRUE(vt::test::ShowAndWait(&login));
    login.userBox()->setEditText("alice");
    QTest::keyClicks(login.passwordEdit(), "wrong");
    QStringList boxes;
    answerNextLoginBox(boxes, ui_controls::NBMsgBox::Ok);
    login.loginButton()->click();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return boxes.size() == 1; }));
    EXPECT_EQ(boxes.first(), "login failed!(account password is incorrect)");
    EXPECT_EQ(MeetingMgrControl::instance().count("login"), 2);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return login.pages()->currentIndex() == 0; }));
    EXPECT_EQ(dialogs_, 0);
    EXPECT_EQ(setting("loginUsers"), "");

    boxes.clear();
    answerNextLoginBox(boxes, ui_controls::NBMsgBox::Ok);
    login.userBox()->setEditText("  ");
    login.loginButton()->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first(), "User name or password can not be empty!");
}

TEST_F(LoginWindowTest, CancelWhileLoggingInLogsOut) {
    writeSettings("");
    moderon::Login login;
    login.userBox()->setEditText("alice");
    QTest::keyClicks(login.passwordEdit(), "secret");
    MeetingMgrControl::instance().queueLoginCode(PLENOVAMGR_ERR_NETWORK);
    moderon::LoginMgr::instance().setRetryDelay(60000);
    login.loginButton()->click();
    ASSERT_TRUE(vt::test::PumpUntil([] { return moderon::LoginMgr::instance().retryPending(); }));
    login.cancelWaitButton()->click();
    EXPECT_EQ(login.pages()->currentIndex(), 0);
    EXPECT_FALSE(moderon::LoginMgr::instance().retryPending());
    EXPECT_EQ(MeetingMgrControl::instance().count("logout"), 1);
    EXPECT_EQ(servers_, QStringList{"stop"});
}

TEST_F(LoginWindowTest, ClosingEndsTheClient) {
    writeSettings("");
    moderon::Login login;
    ASSERT_TRUE(vt::test::ShowAndWait(&login));
    login.accountTitleBar()->closeButton()->click();
    EXPECT_EQ(testApp_.quits, 1);
    moderon::LoginTitle unbound;
    int settings = 0;
    QObject::connect(&unbound, &moderon::LoginTitle::s_setting, [&] { ++settings; });
    unbound.settingButton()->click();
    EXPECT_EQ(settings, 0);
    unbound.setDialog(&login);
    unbound.settingButton()->click();
    EXPECT_EQ(settings, 1);
}

TEST_F(LoginWindowTest, DisconnectedPageCountsDownRetriesAndResets) {
    writeSettings("");
    moderon::LineOffPage page;
    int lineOffs = 0;
    int successes = 0;
    QObject::connect(&page, &moderon::LineOffPage::s_lineoff, [&] { ++lineOffs; });
    QObject::connect(&page, &moderon::LineOffPage::s_loginSuccess, [&] { ++successes; });
    MeetingMgrControl::instance().lineOff(PLENOVAMGR_ERR_NETWORK);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return lineOffs == 1; }));
    EXPECT_TRUE(page.timer().isActive());
    EXPECT_EQ(page.timer().interval(), 1000);
    EXPECT_EQ(
        page.label()->text(),
        "Disconnected from the server(network communication error), automatic reconnect after 30 seconds.");
    page.slot_retryTimeout();
    EXPECT_EQ(page.countdown().secondsLeft(), 29);

    moderon::LoginMgr::instance().SetLoginInfo("alice", moderon::hashPassword("wrong"));
    page.retryNowButton()->click();
    EXPECT_EQ(page.label()->text(), "Reconnecting the server...");
    EXPECT_FALSE(page.timer().isActive());
    EXPECT_TRUE(page.progressBar()->isVisibleTo(&page));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return page.timer().isActive(); }));
    EXPECT_EQ(
        page.label()->text(),
        "Disconnected from the server(account password is incorrect), automatic reconnect after 30 seconds.");

    moderon::LoginMgr::instance().SetLoginInfo("alice", moderon::hashPassword("secret"));
    page.retryNowButton()->click();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return successes == 1; }));
    EXPECT_EQ(page.label()->text(), "Disconnected from the server.");
    EXPECT_FALSE(page.timer().isActive());
}

}  // namespace
