// Init as the launcher calls it for a telephone meeting: its window names the meeting of the
// command, its texts and its close button stand out from its background, and closing it ends Init
// with 0.
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "dialvane/Dialvane.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"

namespace {

std::wstring UrlCommand(const char* lines) {
    return (QStringLiteral("nblv.tavlo:") + QString::fromLatin1(QByteArray(lines).toBase64())).toStdWString();
}

QDialog* ShownDialvane() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("Dialvane") && window->isVisible())
            return qobject_cast<QDialog*>(window);
    }
    return nullptr;
}

// Runs Init with the command; look sees the window before the close button is clicked.
int RunInit(const std::wstring& command, const std::function<void(QDialog*)>& look) {
    QTimer::singleShot(0, [look] {
        QDialog* window = nullptr;
        if (!vt::test::PumpUntil([&] { return (window = ShownDialvane()) != nullptr; })) {
            ADD_FAILURE() << "no window";
            return;
        }
        EXPECT_TRUE(vt::test::WaitShown(window));
        look(window);
        window->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
    });
    return Init(nullptr, command.c_str());
}

}  // namespace

TEST(Dialvane, ShowsTheTelephoneMeetingAndEndsWhenClosed) {
    QString number, heading;
    const int result =
        RunInit(UrlCommand("-MEETTYPE=PSTN\n-MEET=81234567;2468;Tavlo\n-ACNT=demo\n"), [&](QDialog* window) {
            auto* label = window->findChild<QLabel*>(QStringLiteral("meetingNumber"));
            auto* title = window->findChild<QLabel*>(QStringLiteral("heading"));
            auto* close = window->findChild<QPushButton*>(QStringLiteral("closeButton"));
            ASSERT_TRUE(label && title && close);
            number = label->text();
            heading = title->text();
            EXPECT_EQ(close->text(), QStringLiteral("关闭"));
            EXPECT_TRUE(vt::test::Readable(label));
            EXPECT_TRUE(vt::test::Readable(title));
            // The close button shows as a button: its face differs from the window's background.
            EXPECT_NE(vt::test::ShownAt(close, QPoint(3, close->height() / 2)),
                      vt::test::ShownAt(window, QPoint(3, 3)));
            EXPECT_TRUE(close->isVisible());
            vt::test::SaveGrab(window, QStringLiteral("dialvane-telephone-meeting"));
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(heading, QStringLiteral("电话会议"));
    // The number only: the meeting's password stays out of the window.
    EXPECT_EQ(number, QStringLiteral("会议号：81234567"));
    EXPECT_EQ(ShownDialvane(), nullptr);
}

TEST(Dialvane, ACommandWithoutAMeetingSaysSo) {
    for (const std::wstring& command : {UrlCommand("-MEETTYPE=PSTN\n"), std::wstring(L"no command")}) {
        QString number;
        EXPECT_EQ(RunInit(command,
                          [&](QDialog* window) {
                              number = window->findChild<QLabel*>(QStringLiteral("meetingNumber"))->text();
                          }),
                  0);
        EXPECT_EQ(number, QStringLiteral("这个电话会议没有会议号。"));
    }
}
