// Shared set-up of the live window tests: a logged-in user at the engine stand-in, a recording URL
// opener and a closer for the modal boxes the windows raise.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QResource>
#include <QTranslator>
#include <QDialog>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include "moderon_windows/WindowServices.h"
#include "plenovamgr/MeetingMgrControl.h"
#include "testing/EventLoop.h"
#include "ui_controls/QNoNCDialog.h"
#include "ui_controls/StyleHelpers.h"

namespace moderon_test {

inline MeetingMgr::MeetInfo liveRecord(int id, const QString& subject, const QString& creator, int creatorId,
                                       int status = 0, int pswdFlag = 0,
                                       const QString& password = QString()) {
    MeetingMgr::MeetInfo live;
    live.id = id;
    live.subject = subject;
    live.creatorName = creator;
    live.creatorId = creatorId;
    live.status = status;
    live.pswdFlag = pswdFlag;
    live.password = password;
    return live;
}

// Logs "alice" (user id 7, the given type) in at the stand-in and points the windows at her.
class LiveSession {
public:
    explicit LiveSession(int userType = 0) {
        // The engine's settings path only has to be given.
        auto& control = MeetingMgrControl::instance();
        control.reset();
        GetMeetingMgr()->init(nullptr, settingsDir.filePath(QStringLiteral("UserCfg.ini")));
        MeetingMgr::LoginRsp rsp;
        rsp.userId = QStringLiteral("7");
        rsp.displayName = QStringLiteral("Alice");
        rsp.userType = userType;
        control.setAccount(QStringLiteral("alice"), QStringLiteral("0123456789abcdef0123456789abcdef"), rsp);
        QSignalSpy done(GetMeetingMgr(), &MeetingMgr::s_loginRsp);
        GetMeetingMgr()->login(QStringLiteral("alice"), QStringLiteral("0123456789abcdef0123456789abcdef"),
                               QString(), QString(), QVariant());
        loggedIn = vt::test::PumpUntil([&] { return done.count() == 1; });
        control.clearCalls();
        auto& services = moderon::windowServices();
        saved = services;
        services.user = [userType] {
            return moderon::LiveUser{QStringLiteral("alice&co"),
                                     QStringLiteral("0123456789abcdef0123456789abcdef"), QStringLiteral("7"),
                                     userType};
        };
        services.errorText = [](int code) { return QStringLiteral("engine error %1").arg(code); };
        services.openUrl = [this](const QString& url) {
            opened.append(url);
            return openResult;
        };
        services.webUrl = [](const QString& path) { return QStringLiteral("http://web.example") + path; };
    }
    ~LiveSession() {
        GetMeetingMgr()->logout();
        MeetingMgrControl::instance().reset();
        moderon::windowServices() = saved;
    }
    QStringList calls(const QString& operation) const {
        QStringList out;
        for (const QString& call : MeetingMgrControl::instance().calls())
            if (call.startsWith(operation + QLatin1Char('(')))
                out.append(call);
        return out;
    }

    QTemporaryDir settingsDir;
    bool loggedIn = false;
    QStringList opened;
    int openResult = 33;
    moderon::WindowServices saved;
};

// Closes every modal dialog that opens while it lives and keeps their window titles.
class ModalCloser {
public:
    ModalCloser() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                if (modal == spared)
                    return;
                QString title = modal->windowTitle();
                if (auto* frameless = qobject_cast<ui_controls::QNoNCDialog*>(modal))
                    if (frameless->titleBar() && !frameless->titleBar()->windowTitle().isEmpty())
                        title = frameless->titleBar()->windowTitle();
                titles.append(title);
                if (answer)
                    answer(modal);
                else
                    modal->reject();
            }
        });
        timer.start();
    }
    QTimer timer;
    QStringList titles;
    QDialog* spared = nullptr;
    std::function<void(QDialog*)> answer;
};

// The client as it starts from the program folder: its style sheet, the resource file with the
// style's pictures and its Chinese translations (and Qt's), from Res/ of the built program folder.
// A file that does not load leaves loaded false.
class ClientLooks {
public:
    ClientLooks() {
        const QString res = qEnvironmentVariable("VT_BIN_DIR") + QStringLiteral("/Res/");
        QFile style(res + QStringLiteral("NBLiveMgrClient.qss"));
        rcc = res + QStringLiteral("NBLiveMgrClient.rcc");
        loaded = style.open(QIODevice::ReadOnly) && QResource::registerResource(rcc) &&
                 translator.load(res + QStringLiteral("NBLiveMgrClient_zh_CN.qm")) &&
                 qtTranslator.load(res + QStringLiteral("qt_zh_CN.qm"));
        QApplication::installTranslator(&qtTranslator);
        QApplication::installTranslator(&translator);
        qApp->setStyleSheet(ui_controls::scaleStyleSheet(QString::fromUtf8(style.readAll())));
    }
    ~ClientLooks() {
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

// The colour on the screen just inside a widget's corner: what its text is read against.
inline QColor shownBehind(QWidget* widget, QPoint inside = QPoint(1, 1)) {
    QWidget* window = widget->window();
    return window->grab().toImage().pixelColor(widget->mapTo(window, inside));
}

// A text that can be read: something opaque is painted behind it, in a colour far from the text's.
inline ::testing::AssertionResult readable(QWidget* widget, QPoint inside = QPoint(1, 1)) {
    const QColor text = widget->palette().color(widget->foregroundRole());
    const QColor behind = shownBehind(widget, inside);
    const int distance = qAbs(text.red() - behind.red()) + qAbs(text.green() - behind.green()) +
                         qAbs(text.blue() - behind.blue());
    if (behind.alpha() == 255 && distance > 200)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << widget->objectName().toStdString() << ": text " << text.name().toStdString() << " on "
           << behind.name(QColor::HexArgb).toStdString();
}

}  // namespace moderon_test
