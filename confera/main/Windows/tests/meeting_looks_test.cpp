// The meeting windows as the plug-in starts them from the program folder: its style sheet, the
// style's pictures and its Chinese translations from Res/.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QResource>
#include <QTranslator>

#include "MeetingWindowsFixture.h"
#include "confera_windows/ExitDlg.h"
#include "confera_windows/meetingMainDlg.h"
#include "plenova/CLoginMgr.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "testing/WindowWaits.h"
#include "ui_controls/StandardTitleBar.h"
#include "ui_controls/StyleHelpers.h"

using meetingwindowstest::MeetingWindowsTest;

namespace {

// Res/NBLive.qss, NBLive.rcc, NBLive_zh_CN.qm and qt_zh_CN.qm of the built program folder, loaded
// as the plug-in loads them; loaded stays false when one of them does not load.
class MeetingLooks {
public:
    MeetingLooks() {
        const QString res = qEnvironmentVariable("VT_BIN_DIR") + QStringLiteral("/Res/");
        QFile style(res + QStringLiteral("NBLive.qss"));
        rcc = res + QStringLiteral("NBLive.rcc");
        loaded = style.open(QIODevice::ReadOnly) && QResource::registerResource(rcc) &&
                 translator.load(res + QStringLiteral("NBLive_zh_CN.qm")) &&
                 qtTranslator.load(res + QStringLiteral("qt_zh_CN.qm"));
        QApplication::installTranslator(&qtTranslator);
        QApplication::installTranslator(&translator);
        qApp->setStyleSheet(ui_controls::scaleStyleSheet(QString::fromUtf8(style.readAll())));
    }
    ~MeetingLooks() {
        qApp->setStyleSheet(QString());
        QApplication::removeTranslator(&translator);
        QApplication::removeTranslator(&qtTranslator);
        QResource::unregisterResource(rcc);
    }
    bool loaded = false;

private:
    QString rcc;
    QTranslator translator;
    QTranslator qtTranslator;
};

// Something opaque is painted behind the widget's text, in a colour far from the text's.
::testing::AssertionResult readableText(QWidget* widget) {
    const QColor text = widget->palette().color(widget->foregroundRole());
    QWidget* window = widget->window();
    const QColor behind = window->grab().toImage().pixelColor(widget->mapTo(window, QPoint(1, 1)));
    const int distance = qAbs(text.red() - behind.red()) + qAbs(text.green() - behind.green()) +
                         qAbs(text.blue() - behind.blue());
    if (behind.alpha() == 255 && distance > 200)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << widget->objectName().toStdString() << ": text "
                                         << text.name().toStdString() << " on "
                                         << behind.name(QColor::HexArgb).toStdString();
}

using MeetingLooksTest = MeetingWindowsTest;

}  // namespace

// The leave dialog of an attendee: its title and question in Chinese, each readable on an opaque
// frame (without the style sheet the frame was transparent: black, its text invisible).
TEST_F(MeetingLooksTest, TheLeaveDialogIsChineseAndReadable) {
    MeetingLooks looks;
    ASSERT_TRUE(looks.loaded) << "Res/ of the program folder lacks a file the plug-in loads";
    makeLocalMember(5, 0);
    getMemberInstance()->setMeetInfo({{"subject", "Product training"}});
    meetingMainDlg main;
    main.slot_DoLogin();
    emit getLoginMgrInstance()->s_loginSuccess();
    ASSERT_TRUE(vt::test::WaitShown(&main));

    DlgInfo info;
    ExitDlg::getDlgInfo(0, info);
    ExitDlg leave(info, &main);
    ASSERT_TRUE(vt::test::ShowAndWait(&leave));
    auto* title = leave.findChild<QLabel*>("titleText");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "离开直播");
    EXPECT_EQ(leave.infoLabel()->text(), "确定要离开本次直播吗？");
    EXPECT_TRUE(readableText(title));
    EXPECT_TRUE(readableText(leave.infoLabel()));
    vt::test::SaveGrab(&leave, "leave-dialog-chinese");
    leave.done(QDialog::Rejected);
}
