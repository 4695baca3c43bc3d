// The settings dialog and its hot-key page: pages by role, the device tip, closing, the About
// text, the page hooks; hot keys off in a fresh file, enabling, editing a key, the stored text,
// and a combination another X client holds.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QToolButton>
#include <QSignalSpy>
#include <QTextEdit>

#include "MeetingWindowsFixture.h"
#include "confera_services/LiveLayout.h"
#include "confera_windows/HotKeySet.h"
#include "confera_windows/meetingMainDlg.h"
#include "confera_windows/systemSettingDlg.h"
#include "confera_windows/tabBase.h"
#include "plenova/CBroadCast.h"
#include "plenova/CLoginMgr.h"
#include "plenova/CMeetRecord.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "qtutil/AppFolder.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/NBMTCmdLineAnalyse.h"
#include "testing/EventLoop.h"
#include "testing/FileDialogs.h"
#include "testing/TempEnv.h"
#include "testing/WindowWaits.h"
#include "ui_controls/CTabWidget.h"
#include "ui_controls/CToolTip.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/QClickedLabel.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// Xlib's event names would hide the key events' names.
#undef KeyPress
#undef KeyRelease

using meetingwindowstest::MeetingWindowsTest;

namespace {

// Another X client: presses keys as a user would, and can hold a grab of its own.
class SettingsOtherXClient {
public:
    // XOpenDisplay(nullptr) connects to the display named by the DISPLAY variable and gives null
    // on failure. press() and grab() use the pointer without a check, so a test asserts ok()
    // first.
    SettingsOtherXClient() : m_dpy(XOpenDisplay(nullptr)) {}
    ~SettingsOtherXClient() {
        // The X server drops a client's key grabs when its connection closes, so a combination
        // held in one test is free again for the next.
        if (m_dpy)
            XCloseDisplay(m_dpy);
    }
    bool ok() const { return m_dpy != nullptr; }
    // Keys go down in the given order and up in reverse, so modifiers must come first in the list.
    // For Control, Shift, M the M key is struck while both modifiers are held, and is the first to
    // be released.
    void press(const std::vector<KeySym>& keys) {
        for (KeySym k : keys)
            XTestFakeKeyEvent(m_dpy, XKeysymToKeycode(m_dpy, k), True, CurrentTime);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            XTestFakeKeyEvent(m_dpy, XKeysymToKeycode(m_dpy, *it), False, CurrentTime);
        // Xlib only buffers the fake events. Without the flush they could stay in this client
        // while the test waits in Qt's event loop, which serves another connection.
        XFlush(m_dpy);
    }
    // Grabbing on the root window claims the combination whichever window has the focus. The
    // modifiers must match exactly, so Ctrl+M does not cover Ctrl+Shift+M.
    void grab(KeySym key, unsigned modifiers) {
        XGrabKey(m_dpy, XKeysymToKeycode(m_dpy, key), modifiers, DefaultRootWindow(m_dpy), True,
                 GrabModeAsync, GrabModeAsync);
        // XSync waits until the server has handled the grab. A mere flush would leave open whether
        // this grab or a later one from the application's own connection comes first.
        XSync(m_dpy, False);
    }

private:
    Display* m_dpy;
};

// A page controller that records its hooks.
class RecordingSettingPage : public tabBase {
public:
    // The log is borrowed, not owned. Several pages write to the same list, so the order of its
    // entries is the order of the hooks across pages.
    RecordingSettingPage(systemSettingDlg* dialog, QString name, QStringList* log)
        : tabBase(dialog), m_name(std::move(name)), m_log(log) {}
    void initUI() override {}
    void initConnect() override {}
    void enterPage() override { m_log->append(QStringLiteral("enter ") + m_name); }
    void leavePage() override { m_log->append(QStringLiteral("leave ") + m_name); }

private:
    QString m_name;
    QStringList* m_log;
};

// The dialog, the key set, the page makers, the settings and the command line are all
// process-wide, so whatever a test changes in them has to be undone before the next one runs.
class SettingsDialogTest : public MeetingWindowsTest {
protected:
    void TearDown() override {
        // The dialog goes before the key set because it shows the key set's form in one of its
        // pages. When a test opened no dialog, instance() is null and the delete does nothing.
        delete systemSettingDlg::instance();
        delete HotKeySet::existing();
        // The makers can be lambdas that capture a test's locals by reference, so they must not
        // outlive that test and be called for a later dialog.
        for (int page = 0; page < systemSettingDlg::PageCount; ++page)
            systemSettingDlg::setPageMaker(page, nullptr);
        qtutil::NBMTCmdLineAnalyse::instance().clear();
        MeetingWindowsTest::TearDown();
    }
    static QString cfgText(const char* key) {
        return qtutil::NBIniDatFile::instance().readString(QString::fromLatin1(key), QStringLiteral("CFG"));
    }
    // The default of -1 tells a missing entry apart from a stored 0 (off) or 1 (on).
    static int cfgInt(const char* key) {
        return qtutil::NBIniDatFile::instance().readInt(QString::fromLatin1(key), -1, QStringLiteral("CFG"));
    }
    // A key event as the X server gives it: the keysym as the native virtual key.
    static void sendKey(QWidget* to, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers,
                        unsigned long keysym) {
        // The scan code and the native modifiers stay 0; the key is described by the Qt key, the
        // Qt modifiers and the keysym alone.
        QKeyEvent event(type, key, modifiers, 0, quint32(keysym), 0);
        // sendEvent() delivers before it returns and needs no keyboard focus, so a test can check
        // the widget right after each key.
        QCoreApplication::sendEvent(to, &event);
    }
    // The live page makes its default folder under the documents folder of this home.
    vt::test::TempEnv m_env;
};

// The same request for the live page is made once as host and once as ordinary member. Only the
// host gets it; the member lands on the camera page and the tab is hidden.
TEST_F(SettingsDialogTest, HostOpensOnTheLivePageOthersOnTheCameraPage) {
    makeLocalMember(7, CMemberMgr::kHost);
    systemSettingDlg* host = systemSettingDlg::showDlg(nullptr, systemSettingDlg::LivePage, 0);
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(host->tabWidget()->currentIndex(), systemSettingDlg::LivePage);
    EXPECT_FALSE(host->liveTabHidden());
    EXPECT_TRUE(host->tabWidget()->tabButton(systemSettingDlg::LivePage)->isVisible());
    EXPECT_EQ(host->windowTitle(), QStringLiteral("system setting"));
    EXPECT_EQ(host->size(), QSize(598, 486));
    EXPECT_EQ(host->tabWidget()->count(), 5);
    // The hot-key form sits in its page.
    EXPECT_TRUE(
        host->pageWidget(systemSettingDlg::HotKeyPage)->isAncestorOf(HotKeySet::instance()->formWidget()));
    // The dialog is deleted rather than closed, because close() only hides it and the next
    // showDlg() would bring back the one built for the host.
    delete host;

    getMemberInstance()->clearMembers();
    makeLocalMember(8, 0);
    systemSettingDlg* member = systemSettingDlg::showDlg(nullptr, systemSettingDlg::LivePage, 0);
    EXPECT_EQ(member->tabWidget()->currentIndex(), systemSettingDlg::CameraPage);
    EXPECT_TRUE(member->liveTabHidden());
    EXPECT_FALSE(member->tabWidget()->tabButton(systemSettingDlg::LivePage)->isVisible());
    // Going to About first makes the next check meaningful: ending on the camera page then shows
    // that the request for the hidden live page was redirected, not merely ignored.
    member->setCurPage(systemSettingDlg::AboutPage, 0);
    member->setCurPage(systemSettingDlg::LivePage, 0);
    EXPECT_EQ(member->tabWidget()->currentIndex(), systemSettingDlg::CameraPage);
    // The hot-key form survived the first dialog.
    EXPECT_TRUE(
        member->pageWidget(systemSettingDlg::HotKeyPage)->isAncestorOf(HotKeySet::instance()->formWidget()));
}

// The last argument of showDlg() decides about the device tip: 0 opens the page without it, 1
// makes it pending and shows it after the delay.
TEST_F(SettingsDialogTest, DeviceTipAfter200MsAndCloseOnlyHides) {
    QStringList hooks;
    // The makers are set before the first showDlg(), since the page controllers are made along
    // with the dialog. Only the audio and camera pages record hooks here.
    systemSettingDlg::setPageMaker(systemSettingDlg::AudioPage, [&](systemSettingDlg* d) {
        return new RecordingSettingPage(d, QStringLiteral("audio"), &hooks);
    });
    systemSettingDlg::setPageMaker(systemSettingDlg::CameraPage, [&](systemSettingDlg* d) {
        return new RecordingSettingPage(d, QStringLiteral("camera"), &hooks);
    });
    systemSettingDlg* dlg = systemSettingDlg::showDlg(nullptr, systemSettingDlg::AudioPage, 0);
    EXPECT_FALSE(dlg->tipPending());
    EXPECT_EQ(hooks, QStringList({"enter audio"}));  // built on the camera page, not entered

    // The clock starts before the call that starts the delay, so the measured time cannot come out
    // shorter than the real one.
    QElapsedTimer clock;
    clock.start();
    // A second call reuses the open dialog and returns the same pointer; the page is already
    // current, and no second "enter audio" is recorded.
    EXPECT_EQ(systemSettingDlg::showDlg(nullptr, systemSettingDlg::AudioPage, 1), dlg);
    EXPECT_TRUE(dlg->tipPending());
    EXPECT_EQ(ui_controls::CToolTip::current(), nullptr);
    ASSERT_TRUE(vt::test::PumpUntil([] { return ui_controls::CToolTip::current() != nullptr; }));
    // Qt's coarse timers may be off by 5%, and 5% of 200 ms is 10 ms, so 190 is the lowest time
    // that a correct delay can give.
    EXPECT_GE(clock.elapsed(), 190);
    EXPECT_EQ(ui_controls::CToolTip::current()->label()->text(),
              QStringLiteral("You can select device here."));

    // Leaving the audio page for About runs its leave hook before the next page's enter hook.
    dlg->tabWidget()->setCurrentIndex(systemSettingDlg::AboutPage);
    // The About page has no recording controller in this test, so the leave entry is the only one
    // added.
    EXPECT_EQ(hooks, QStringList({"enter audio", "leave audio"}));

    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
    // The instance survives close(), and the next showDlg() shows the same object on the newly
    // requested page and runs that page's enter hook.
    EXPECT_EQ(systemSettingDlg::instance(), dlg);
    EXPECT_EQ(systemSettingDlg::showDlg(nullptr, systemSettingDlg::CameraPage, 0), dlg);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->tabWidget()->currentIndex(), systemSettingDlg::CameraPage);
    EXPECT_EQ(hooks.last(), QStringLiteral("enter camera"));
}

// The hotline is shown in both rounds, while the command line appears only in the round where
// showNBMTStr is 1.
TEST_F(SettingsDialogTest, AboutShowsRedactedParametersOnlyWhenAsked) {
    Plenova::StringStringMap info;
    info["hotline"] = "400-800-1234";
    getMemberInstance()->setMeetInfo(info);
    qtutil::NBMTCmdLineAnalyse::instance().set(QStringLiteral("-ACNT"), QStringLiteral("13800000000"));
    qtutil::NBMTCmdLineAnalyse::instance().set(QStringLiteral("-NAME"), QStringLiteral("Li"));
    // Each round writes the setting first, then builds a dialog and deletes it at the end, so the
    // second dialog is a new one made under the value 1.
    for (int setting : {0, 1}) {
        qtutil::NBIniDatFile::instance().writeInt(QStringLiteral("showNBMTStr"), setting,
                                                  QStringLiteral("CFG"));
        systemSettingDlg* dlg = systemSettingDlg::showDlg(nullptr, systemSettingDlg::AboutPage, 0);
        auto* text = dlg->findChild<QTextEdit*>(QStringLiteral("textState"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(dlg->findChild<QLabel*>(QStringLiteral("label_phone"))->text(),
                  QStringLiteral("400-800-1234"));
        // The product's picture (before, the placeholder of a missing picture).
        const QImage logo =
            dlg->findChild<QLabel*>(QStringLiteral("label_logo"))->pixmap(Qt::ReturnByValue).toImage();
        // This is an ASSERT because the two pixel positions below make sense only in a picture of
        // exactly this size.
        ASSERT_EQ(logo.size(), QSize(256, 256));
        EXPECT_EQ(logo.pixelColor(128, 20), QColor(83, 138, 216));
        EXPECT_EQ(logo.pixelColor(60, 80), QColor(Qt::white));
        if (setting) {
            EXPECT_TRUE(text->isVisible());
            // The text is the program folder, an empty line, then one line for each parameter. The
            // account number is masked as ***, while the name stays readable.
            EXPECT_EQ(text->toPlainText(),
                      qtutil::appDirPath() + QStringLiteral("\n\n-ACNT=***\n-NAME=Li\n"));
        } else {
            EXPECT_FALSE(text->isVisible());
            EXPECT_TRUE(text->toPlainText().isEmpty());
        }
        delete dlg;
    }
}

// This follows the hot keys from a fresh settings file through enabling, a real key press and
// disabling, checking the table, the stored text and the row labels at each stage.
TEST_F(SettingsDialogTest, HotKeysOffInAFreshFileThenEnabledAndPressed) {
    SettingsOtherXClient other;
    ASSERT_TRUE(other.ok());
    // The main dialog has to exist while keys are pressed, since a registered hot key ends up as
    // one of its signals.
    meetingMainDlg main;
    HotKeySet* keys = HotKeySet::instance();
    EXPECT_FALSE(keys->isEnabledHotKeys());
    EXPECT_FALSE(keys->enableBox()->isChecked());
    EXPECT_FALSE(keys->findChild<QGroupBox*>(QStringLiteral("groupBox"))->isEnabled());
    EXPECT_EQ(keys->keyEdit(3)->text(), QStringLiteral("CTRL + SHIFT + M"));
    EXPECT_EQ(keys->keyEdit(1)->text(), QStringLiteral("CTRL + SHIFT + S"));
    // These rows are hidden from the user, yet their entries remain in the table and in the stored
    // text.
    for (int id : {0, 2, 4})
        EXPECT_TRUE(keys->keyEdit(id)->isHidden()) << id;
    // With hot keys off the call returns true although nothing gets registered: true means there
    // is no failure to report, not that keys are active.
    EXPECT_TRUE(keys->registerAllHotKeys());
    for (const auto& [id, entry] : keys->table())
        EXPECT_FALSE(entry.registered) << id;
    // Showing the defaults and calling registerAllHotKeys() while off writes nothing; the text is
    // first stored when the box is clicked.
    EXPECT_TRUE(cfgText("hotKeyCfg").isEmpty());

    keys->enableBox()->click();
    // Each entry is id:modifiers:key. The modifiers add up from Alt 1, Ctrl 2 and Shift 4, so
    // 3:6:77 is row 3 with 2+4, Ctrl+Shift, and 77, the code of the letter M.
    EXPECT_EQ(cfgText("hotKeyCfg"), QStringLiteral("0:6:88;1:6:83;2:6:65;3:6:77;4:6:86;"));
    EXPECT_EQ(cfgInt("HotKeyEnable"), 1);
    EXPECT_TRUE(keys->table().at(1).registered);
    EXPECT_TRUE(keys->table().at(3).registered);
    // Hidden rows are stored with their defaults but never claimed from the X server here, so
    // their combinations stay free for other programs.
    EXPECT_FALSE(keys->table().at(0).registered);
    EXPECT_EQ(keys->tipLabel(3)->text(), QStringLiteral("Register Success!"));

    // Pressed while another program has the focus, the key reaches the main dialog.
    QSignalSpy mic(&main, &meetingMainDlg::s_hotkey_mic);
    // The press comes over a separate X connection, and no widget is given the focus, so the
    // signal can only come through the global registration. The spy is already listening at this
    // point.
    other.press({XK_Control_L, XK_Shift_L, XK_m});
    EXPECT_TRUE(mic.wait(5000));

    keys->enableBox()->click();
    // Switching off stores 0, gives the registered key back and clears the row's message, so no
    // stale "Register Success!" remains.
    EXPECT_EQ(cfgInt("HotKeyEnable"), 0);
    EXPECT_FALSE(keys->table().at(3).registered);
    EXPECT_TRUE(keys->tipLabel(3)->text().isEmpty());
}

// While a combination is being typed the row's old key is unregistered. The new one is registered
// and stored only when the last held modifier is released.
TEST_F(SettingsDialogTest, EditingAKeyRegistersOnceTheLastModifierIsUp) {
    meetingMainDlg main;
    HotKeySet* keys = HotKeySet::instance();
    // A fresh settings file has hot keys off, so they are switched on before any edit can register
    // a key.
    keys->enableBox()->click();
    QLineEdit* edit = keys->keyEdit(3);
    sendKey(edit, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, XK_Control_L);
    sendKey(edit, QEvent::KeyPress, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier, XK_Alt_L);
    sendKey(edit, QEvent::KeyPress, Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier, XK_F5);
    // The text follows the keys as they go down, but the row is unregistered and has no message
    // until the typing is finished.
    EXPECT_EQ(edit->text(), QStringLiteral("CTRL + ALT + F5"));
    EXPECT_FALSE(keys->table().at(3).registered);
    EXPECT_TRUE(keys->tipLabel(3)->text().isEmpty());
    sendKey(edit, QEvent::KeyRelease, Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier, XK_F5);
    // As X reports the state from before the event, the release of Alt still lists Alt among its
    // modifiers. Ctrl is held as well, so the edit is not finished here.
    sendKey(edit, QEvent::KeyRelease, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier, XK_Alt_L);
    EXPECT_FALSE(keys->table().at(3).registered);
    sendKey(edit, QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier, XK_Control_L);
    // The modifiers are Ctrl 2 + Alt 1 = 3, and 116 is the key code for F5. The flag shows that
    // the registration took place on this last release.
    EXPECT_EQ(keys->table().at(3), (confera::HotKeyEntry{3, 116, true}));
    EXPECT_EQ(keys->tipLabel(3)->text(), QStringLiteral("Register Success!"));
    EXPECT_TRUE(cfgText("hotKeyCfg").contains(QStringLiteral("3:3:116;")));

    // Space is no hot key: the key part stays empty, and on release both texts are emptied.
    sendKey(edit, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, XK_space);
    // The press alone already takes the earlier Ctrl+Alt+F5 registration away, before it is known
    // whether a usable key follows.
    EXPECT_FALSE(keys->table().at(3).registered);
    EXPECT_EQ(edit->text(), QString());
    sendKey(edit, QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, XK_space);
    EXPECT_EQ(keys->table().at(3), (confera::HotKeyEntry{0, 0, false}));
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_TRUE(keys->tipLabel(3)->text().isEmpty());
    // An emptied row stays in the stored text as zeros rather than disappearing from it.
    EXPECT_TRUE(cfgText("hotKeyCfg").contains(QStringLiteral("3:0:0;")));

    // Restore Default registers the defaults again.
    keys->findChild<QPushButton*>(QStringLiteral("btn_restoreDef"))->click();
    // The defaults replace the emptied row in the table and in the edit field, and since hot keys
    // are still on, the key is registered in the same step.
    EXPECT_EQ(keys->table().at(3), (confera::HotKeyEntry{6, 77, true}));
    EXPECT_EQ(edit->text(), QStringLiteral("CTRL + SHIFT + M"));
}

// Two things are covered: how damaged stored text is read, and what happens when the X server
// refuses a combination because another client has it.
TEST_F(SettingsDialogTest, StoredTextAndAKeyAnotherClientHolds) {
    // Only 3:2:77 is usable, and it gives row 3 Ctrl+M. Id 9 is no known row, "x" has no fields
    // and "1:6" lacks its key, so row 1 keeps the default Ctrl+Shift+S.
    qtutil::NBIniDatFile::instance().writeString(
        QStringLiteral("hotKeyCfg"), QStringLiteral("3:2:77;9:6:70;x;1:6"), QStringLiteral("CFG"));
    // Both values are written before the main dialog and the key set are made, so these start from
    // them.
    qtutil::NBIniDatFile::instance().writeInt(QStringLiteral("HotKeyEnable"), 1, QStringLiteral("CFG"));
    SettingsOtherXClient other;
    ASSERT_TRUE(other.ok());
    // The server lets one client at a time grab a combination, so holding Ctrl+M first makes the
    // application's own attempt fail.
    other.grab(XK_m, ControlMask);
    meetingMainDlg main;
    HotKeySet* keys = HotKeySet::instance();
    EXPECT_TRUE(keys->isEnabledHotKeys());
    EXPECT_EQ(keys->keyEdit(3)->text(), QStringLiteral("CTRL + M"));
    EXPECT_EQ(keys->keyEdit(1)->text(), QStringLiteral("CTRL + SHIFT + S"));
    EXPECT_EQ(keys->table().at(0), (confera::HotKeyEntry{6, 88, false}));

    // Not asked to be reminded: the failure shows on the row only.
    EXPECT_TRUE(keys->registerAllHotKeys());
    EXPECT_EQ(keys->tipLabel(3)->text(), QStringLiteral("Register Fail!"));
    EXPECT_EQ(keys->tipLabel(3)->styleSheet(), QStringLiteral("color:red;"));
    EXPECT_FALSE(keys->table().at(3).registered);
    // One refused key does not stop the others: row 1 is registered although row 3 failed.
    EXPECT_TRUE(keys->table().at(1).registered);
    // The text is rewritten whole: the unusable parts are gone and missing rows have their
    // defaults. The refused 3:2:77 stays, so a failed registration does not lose the user's
    // choice.
    EXPECT_EQ(cfgText("hotKeyCfg"), QStringLiteral("0:6:88;1:6:83;2:6:65;3:2:77;4:6:86;"));

    // Asked to be reminded: the login opens the hot-key page a second later.
    keys->remindBox()->setChecked(true);
    // The same failure now returns false, because the result depends on the remind box as well as
    // on the registration.
    EXPECT_FALSE(keys->registerAllHotKeys());
    emit getLoginMgrInstance()->s_loginSuccess();
    // The signal only starts the delay, so directly after it there is still no dialog; the wait
    // below runs the event loop until it appears.
    EXPECT_EQ(systemSettingDlg::instance(), nullptr);
    ASSERT_TRUE(vt::test::PumpUntil(
        [] { return systemSettingDlg::instance() && systemSettingDlg::instance()->isVisible(); }));
    EXPECT_EQ(systemSettingDlg::instance()->tabWidget()->currentIndex(), systemSettingDlg::HotKeyPage);
}

// The live page over the engine's broadcast and record managers, for a host.
class LiveSettingsTest : public SettingsDialogTest {
protected:
    // The local member is made a host, since the live page is hidden from others. The engine
    // managers are shared by all tests, so their live and record state is set explicitly.
    void SetUp() override {
        SettingsDialogTest::SetUp();
        makeLocalMember(7, CMemberMgr::kHost);
        getBroadCastInstance()->setLiveDefinition(10);
        getBroadCastInstance()->setPushStream(false);
        GetMeetRecordInstance()->setLocalRecordCfg({});
        GetMeetRecordInstance()->setLocalRecording(false);
    }
    // Tests outside this fixture use the same managers, so a running broadcast and the record
    // settings are undone here before the base class deletes the dialog.
    void TearDown() override {
        if (getBroadCastInstance()->isBroadcasting())
            getBroadCastInstance()->stop();
        GetMeetRecordInstance()->setLocalRecordCfg({});
        GetMeetRecordInstance()->setLocalRecording(false);
        SettingsDialogTest::TearDown();
    }
    // The result is null when no child has both this name and this widget type, so the name must
    // match the one in the dialog's form.
    template <typename W>
    static W* child(systemSettingDlg* dlg, const char* name) {
        return dlg->findChild<W*>(QString::fromLatin1(name));
    }
    // Reading the settings back from the engine shows what the page really handed over, not just
    // what its widgets display.
    static Plenova::LocalRecordCfg engineRecordCfg() {
        Plenova::LocalRecordCfg cfg;
        GetMeetRecordInstance()->getLocalRecordCfg(cfg);
        return cfg;
    }
};

// This checks that opening the live page only displays values, and that the engine hears of them
// once the user changes something.
TEST_F(LiveSettingsTest, UnknownCodeShowsTheScreenEntryAndTheDefaultFolderIsMade) {
    getBroadCastInstance()->setLiveDefinition(9);
    systemSettingDlg* dlg = systemSettingDlg::showDlg(nullptr, systemSettingDlg::LivePage, 0);
    EXPECT_EQ(dlg->tabWidget()->currentIndex(), systemSettingDlg::LivePage);
    auto* list = child<QComboBox>(dlg, "cb_px");
    ASSERT_EQ(list->count(), 5);
    // Code 9 matches none of the entries, so the last of the five, index 4, is chosen; its text
    // carries the size of the primary screen.
    EXPECT_EQ(list->currentIndex(), 4);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(list->currentText(),
              QStringLiteral("Computer current resolution(%1*%2)").arg(screen.width()).arg(screen.height()));
    // The engine's code is kept as item data, separate from the position: index 2 stands for code
    // 12, which the change below relies on.
    EXPECT_EQ(list->itemData(2).toInt(), 12);
    EXPECT_EQ(getBroadCastInstance()->getLiveDefinition(), 9);  // showing it tells the engine nothing

    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/NimbrelLive";
    // This makes sure that the documents folder lies in the temporary home, so the test does not
    // create its folder in the real one.
    EXPECT_TRUE(folder.startsWith(QString::fromStdString(m_env.root().string())));
    EXPECT_EQ(child<QLineEdit>(dlg, "edit_path")->text(), folder);
    EXPECT_TRUE(QDir(folder).exists());
    // The default folder is shown and created on disk, but the engine's record settings stay empty
    // until the page hands them over.
    EXPECT_TRUE(engineRecordCfg().folder.isEmpty());

    // The live canvases follow the new resolution right after the engine.
    QList<int> applied;
    LiveLayout::instance().applyResolution = [&](int code) {
        applied << code;
        // Checking inside the callback proves the order: the engine must already hold the new code
        // when the canvases are told to change.
        EXPECT_EQ(getBroadCastInstance()->getLiveDefinition(), code);
    };
    list->setCurrentIndex(2);
    // The callback captures a local list by reference, while LiveLayout lives on after the test,
    // so it is removed as soon as the change is made.
    LiveLayout::instance().applyResolution = nullptr;
    EXPECT_EQ(getBroadCastInstance()->getLiveDefinition(), 12);
    EXPECT_EQ(applied, QList<int>{12});
    child<QCheckBox>(dlg, "cbPushStream")->click();
    EXPECT_TRUE(getBroadCastInstance()->isPushStream());

    // Cancelling the folder chooser keeps the folder and still hands the settings over.
    vt::test::WhenFileDialogShown([](QFileDialog* chooser) { chooser->reject(); });
    child<QToolButton>(dlg, "btnChangePath")->click();
    EXPECT_EQ(child<QLineEdit>(dlg, "edit_path")->text(), folder);
    // Unlike the first look at these settings, the engine now has the folder, even though the
    // chooser was rejected. Recording stays off because its box was never ticked.
    EXPECT_EQ(engineRecordCfg().folder, folder);
    EXPECT_FALSE(engineRecordCfg().enabled);
}

// The box is clicked four times: refused while recording, accepted while recording, then on and
// off with no recording running.
TEST_F(LiveSettingsTest, UncheckingWhileRecordingAsksFirst) {
    // Both the settings and the running state are in place before the dialog opens, so the page
    // starts with the box ticked and this folder shown.
    GetMeetRecordInstance()->setLocalRecordCfg({true, QStringLiteral("/tmp/rec")});
    GetMeetRecordInstance()->setLocalRecording(true);
    systemSettingDlg* dlg = systemSettingDlg::showDlg(nullptr, systemSettingDlg::LivePage, 0);
    auto* box = child<QCheckBox>(dlg, "cbLocal");
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(child<QLineEdit>(dlg, "edit_path")->text(), QStringLiteral("/tmp/rec"));

    QString asked;
    // The answer is arranged before the click, because the click does not return until the modal
    // question is closed.
    whenModal([&](QWidget* modal) {
        asked = static_cast<ui_controls::NBMsgBox*>(modal)->messageLabel()->text();
        static_cast<QDialog*>(modal)->done(ui_controls::NBMsgBox::No);
    });
    box->click();
    EXPECT_EQ(asked, QStringLiteral("Uncheck will interrupt the recording!"));
    // A click unticks the box before the question is asked, so after No it has to be ticked again;
    // the recording and its settings are untouched.
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(GetMeetRecordInstance()->isLocalRecording());
    EXPECT_TRUE(engineRecordCfg().enabled);

    whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->done(ui_controls::NBMsgBox::Yes); });
    box->click();
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(GetMeetRecordInstance()->isLocalRecording());
    EXPECT_FALSE(engineRecordCfg().enabled);
    // Agreeing ends the recording and clears the enabled flag only; the chosen folder is kept for
    // the next time.
    EXPECT_EQ(engineRecordCfg().folder, QStringLiteral("/tmp/rec"));

    // Not recording: on and off go to the engine at once, without a question.
    box->click();
    EXPECT_TRUE(engineRecordCfg().enabled);
    const int checksBefore = engineCalls(QStringLiteral("CMeetRecord::isLocalRecording("));
    box->click();
    EXPECT_FALSE(engineRecordCfg().enabled);
    // Exactly one more query shows that the page did ask the engine whether it was recording, and
    // skipped the question because of the answer.
    EXPECT_EQ(engineCalls(QStringLiteral("CMeetRecord::isLocalRecording(")), checksBefore + 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The page is locked by the engine's confirmation that the broadcast started, and unlocked either
// by a completed login or by the confirmed stop.
TEST_F(LiveSettingsTest, DisabledWhileLive) {
    systemSettingDlg* dlg = systemSettingDlg::showDlg(nullptr, systemSettingDlg::LivePage, 0);
    QWidget* page = dlg->pageWidget(systemSettingDlg::LivePage);
    EXPECT_TRUE(page->isEnabled());
    // The engine's answers, as its thread would deliver them.
    getBroadCastInstance()->start(nullptr);
    // The request alone leaves the page usable; it is disabled only when the successful response
    // arrives.
    EXPECT_TRUE(page->isEnabled());
    emit getBroadCastInstance()->s_startBroadCastRsp(PLENOVA_OK);
    EXPECT_FALSE(page->isEnabled());
    EXPECT_FALSE(child<QComboBox>(dlg, "cb_px")->isEnabled());
    getBroadCastInstance()->stop();
    // No stop response is sent in this round, so it is the login signal that enables the page
    // again.
    emit getLoginMgrInstance()->s_afterLoginSuccess();
    EXPECT_TRUE(page->isEnabled());
    getBroadCastInstance()->start(nullptr);
    emit getBroadCastInstance()->s_startBroadCastRsp(PLENOVA_OK);
    getBroadCastInstance()->stop();
    // The second round uses the ordinary way out, where the stop response enables the page without
    // a login.
    emit getBroadCastInstance()->s_stopBroadCastRsp(PLENOVA_OK);
    EXPECT_TRUE(page->isEnabled());
}

// The hot-key, live and About pages as they show; saved as pictures when VT_SCREENSHOT_DIR is set.
TEST_F(LiveSettingsTest, PagesAsTheyShow) {
    vt::test::PluginLooks looks(QStringLiteral("NBLive"));
    ASSERT_TRUE(looks.loaded) << "Res/ of the program folder lacks a file the plug-in loads";
    Plenova::StringStringMap info;
    info["hotline"] = "400-800-1234";
    getMemberInstance()->setMeetInfo(info);
    qtutil::NBIniDatFile::instance().writeInt(QStringLiteral("showNBMTStr"), 1, QStringLiteral("CFG"));
    qtutil::NBMTCmdLineAnalyse::instance().set(QStringLiteral("-MEET"),
                                               QStringLiteral("8800123;secret;brand"));
    qtutil::NBMTCmdLineAnalyse::instance().set(QStringLiteral("-NAME"), QStringLiteral("Li Lei"));
    meetingMainDlg main;
    // Hot keys are off in a fresh file, so they are switched on here for the key rows to appear
    // enabled in the picture.
    HotKeySet::instance()->enableBox()->click();
    systemSettingDlg* dlg = systemSettingDlg::showDlg(nullptr, systemSettingDlg::LivePage, 0);
    ASSERT_TRUE(vt::test::WaitShown(dlg));
    // The caption and the close button show on the title (before, white on the white frame).
    auto* caption = dlg->findChild<QLabel*>(QStringLiteral("titleText"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), QString::fromUtf8("系统设置"));
    EXPECT_TRUE(vt::test::Readable(caption));
    EXPECT_TRUE(vt::test::MarkShown(dlg->findChild<QWidget*>(QStringLiteral("titleCloseBtn"))));
    vt::test::SaveGrab(dlg, "settings-live");
    dlg->setCurPage(systemSettingDlg::HotKeyPage, 0);
    EXPECT_TRUE(HotKeySet::instance()->keyEdit(3)->isVisible());
    vt::test::SaveGrab(dlg, "settings-hotkeys");
    dlg->setCurPage(systemSettingDlg::AboutPage, 0);
    // Only the second of the three fields is masked; the parts before and after it stay readable,
    // whereas -ACNT is masked as a whole.
    EXPECT_TRUE(child<QTextEdit>(dlg, "textState")
                    ->toPlainText()
                    .contains(QStringLiteral("-MEET=8800123;***;brand")));
    vt::test::SaveGrab(dlg, "settings-about");
}

}  // namespace
