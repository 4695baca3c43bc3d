// Shared set-up of the live window tests: a logged-in user at the engine stand-in, a recording URL
// opener and a closer for the modal boxes the windows raise.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include "moderon_windows/WindowServices.h"
#include "plenovamgr/MeetingMgrControl.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"
#include "ui_controls/QNoNCDialog.h"

namespace moderon_test {

// The defaults describe a live that has not started and needs no password, so a test names just
// the fields it cares about.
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
        // The control is a process-wide singleton, so whatever an earlier test set must go before
        // this login.
        control.reset();
        GetMeetingMgr()->init(nullptr, settingsDir.filePath(QStringLiteral("UserCfg.ini")));
        MeetingMgr::LoginRsp rsp;
        rsp.userId = QStringLiteral("7");
        rsp.displayName = QStringLiteral("Alice");
        rsp.userType = userType;
        control.setAccount(QStringLiteral("alice"), QStringLiteral("0123456789abcdef0123456789abcdef"), rsp);
        // The spy has to exist before login() is called, or the reply could be missed.
        QSignalSpy done(GetMeetingMgr(), &MeetingMgr::s_loginRsp);
        GetMeetingMgr()->login(QStringLiteral("alice"), QStringLiteral("0123456789abcdef0123456789abcdef"),
                               QString(), QString(), QVariant());
        // A constructor cannot use ASSERT_TRUE, so the outcome is kept in a member for the test to
        // check.
        loggedIn = vt::test::PumpUntil([&] { return done.count() == 1; });
        // Drops what the login itself recorded, so that calls() shows only what the test causes.
        control.clearCalls();
        auto& services = moderon::windowServices();
        // Must be copied before the assignments below, since the destructor writes this copy back
        // for the next test.
        saved = services;
        services.user = [userType] {
            // The ampersand is there to show that addresses are encoded: the account has to appear
            // in them as alice%26co.
            return moderon::LiveUser{QStringLiteral("alice&co"),
                                     QStringLiteral("0123456789abcdef0123456789abcdef"), QStringLiteral("7"),
                                     userType};
        };
        services.errorText = [](int code) { return QStringLiteral("engine error %1").arg(code); };
        // Captures this, so the entry is valid only while the session lives. The failure callback
        // is ignored, and a failure is shown through the returned number alone.
        services.openUrl = [this](const QString& url, std::function<void()>) {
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
    // The parenthesis is part of the match, so asking for "create" does not return
    // "createMeeting(...)". The calls come back in the order they were recorded.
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
    // The lowest result that openWebPage() takes as success; a test sets 32 or less to make
    // opening fail.
    int openResult = 33;
    moderon::WindowServices saved;
};

// Closes every modal dialog that opens while it lives and keeps their window titles.
class ModalCloser {
public:
    // A modal box blocks its caller in a nested event loop, and this timer still fires there. That
    // is what lets a test click a button that raises a box and get control back.
    ModalCloser() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                // Lets a test keep its own dialog open while the boxes above it are closed.
                if (modal == spared)
                    return;
                QString title = modal->windowTitle();
                // A frameless dialog can carry its title in its own bar; that one wins unless it
                // is empty.
                if (auto* frameless = qobject_cast<ui_controls::QNoNCDialog*>(modal))
                    if (frameless->titleBar() && !frameless->titleBar()->windowTitle().isEmpty())
                        title = frameless->titleBar()->windowTitle();
                titles.append(title);
                // An answer that leaves the box open is called again on a later tick, and the
                // title is then listed twice.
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
    // Replaces the plain reject(). It should return without running a modal loop of its own,
    // because the timer does not fire again until its slot has returned.
    std::function<void(QDialog*)> answer;
};

// The client as it starts from the program folder (testing/WindowWaits.h).
class ClientLooks : public vt::test::PluginLooks {
public:
    ClientLooks() : vt::test::PluginLooks(QStringLiteral("NBLiveMgrClient")) {}
};

inline QColor shownBehind(QWidget* widget, QPoint inside = QPoint(1, 1)) {
    return vt::test::ShownAt(widget, inside);
}
inline ::testing::AssertionResult readable(QWidget* widget, QPoint inside = QPoint(1, 1)) {
    return vt::test::Readable(widget, inside);
}

}  // namespace moderon_test
