// The prompt about bandwidth-hungry programs. The programs are copies of the sleep program that the
// test starts under listed names; only they are ever ended.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "confera_windows/BandwidthPrompt.h"
#include "plenova/PlenovaControl.h"
#include "testing/EventLoop.h"
#include "../../Logic/tests/SleepPrograms.h"
#include "testing/Wait.h"
#include "testing/WindowWaits.h"
#include "ui_controls/NBMsgBox.h"

namespace {

// Starts the listed children and can describe each one as the prompt sees it.
class PromptTestPrograms : public RenamedSleepPrograms {
public:
    using RenamedSleepPrograms::RenamedSleepPrograms;
    // The record of child i under the table name.
    processinfS record(int i, const QString& exeName) const {
        // The type and texts come from the table entry for exeName, while the pid is the child's.
        // The two need not agree, which the failure test uses to describe a child as another
        // program.
        processinfS r = processDection::matchProcess(exeName);
        r.pid = pid(i);
        return r;
    }
};

// Call this before the modal window is opened: the timer fires inside that window's own loop,
// while the test is blocked in exec. Locals that fn captures by reference are therefore still
// alive.
void WhenPromptModal(const std::function<void(QWidget*)>& fn) {
    QTimer::singleShot(0, [fn] {
        QWidget* modal = nullptr;
        vt::test::WaitUntil([&] { return (modal = QApplication::activeModalWidget()) != nullptr; });
        fn(modal);
    });
}

QStringList PromptColumn(QTableWidget* table, int column) {
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, column)->text();
    return texts;
}

class BandwidthPrompt : public ::testing::Test {
protected:
    // Drops the answers set for a bridge login, which would otherwise make later prompts end
    // programs by themselves.
    void TearDown() override { PlenovaControl::instance().reset(); }
};

}  // namespace

TEST_F(BandwidthPrompt, RunningProgramsAreListedByTypeAndEnteringEndsNothing) {
    // The player is started first and the names are in lower case. The list must still put the
    // music programs first and use the table's spelling.
    PromptTestPrograms programs({"StormPlayer.exe", "qqmusic.exe", "qqmusic.exe"});
    QStringList names;
    QStringList details;
    QString enterText;
    QSize size;
    // Everything is copied out while the prompt is open, because it no longer exists once
    // detectAndPrompt has returned.
    WhenPromptModal([&](QWidget* modal) {
        auto* prompt = qobject_cast<processDUI*>(modal);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->windowTitle(), "ProcessPrompt");
        names = PromptColumn(prompt->table(), 0);
        details = PromptColumn(prompt->table(), 1);
        enterText = prompt->enterButton()->text();
        size = prompt->size();
        EXPECT_EQ(prompt->table()->horizontalHeaderItem(0)->text(), "software name");
        EXPECT_EQ(prompt->table()->horizontalHeaderItem(1)->text(), "detail information");
        // Rows start checked, so a user has to uncheck what should keep running.
        EXPECT_EQ(prompt->table()->item(0, 0)->checkState(), Qt::Checked);
        vt::test::SaveGrab(prompt, QStringLiteral("bandwidth-prompt"));
        QTest::mouseClick(prompt->enterButton(), Qt::LeftButton);
    });
    processDection::detectAndPrompt();
    // Other programs of the table running on this machine would be listed too; ours are in order.
    EXPECT_EQ(names.filter("QQMusic.exe").size(), 2);
    EXPECT_LT(names.indexOf("QQMusic.exe"), names.indexOf("StormPlayer.exe"));
    EXPECT_TRUE(details.contains("QQMusic"));
    EXPECT_EQ(enterText, "Enter the Live");
    EXPECT_EQ(size, QSize(496, 316));
    EXPECT_EQ(processDUI::current(), nullptr);
    // All three children must survive, although their rows were still checked when the enter
    // button was clicked.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(programs.at(i)->state(), QProcess::Running) << i;
}

TEST_F(BandwidthPrompt, OnlyCheckedProgramsAreEndedAndSuccessShowsNoMessage) {
    PromptTestPrograms programs({"KuGou.exe", "PPLive.exe"});
    const QList<processinfS> records = {programs.record(0, "KuGou.exe"), programs.record(1, "PPLive.exe")};
    bool messageShown = false, looked = false;
    WhenPromptModal([&](QWidget* modal) {
        auto* prompt = qobject_cast<processDUI*>(modal);
        ASSERT_NE(prompt, nullptr);
        // Asking for a prompt while one is open gives back the open one, and the empty list passed
        // here does not replace its rows.
        EXPECT_EQ(processDUI::instance({}, nullptr), prompt) << "one prompt at a time";
        // Row 1 is PPLive, so KuGou in row 0 is the only one that may be ended.
        prompt->table()->item(1, 0)->setCheckState(Qt::Unchecked);
        // Queued before the click, so it also runs if a message box opens and blocks; it then
        // closes the box and lets the test go on.
        QTimer::singleShot(0, [&] {
            if (QWidget* other = QApplication::activeModalWidget()) {
                messageShown = true;
                other->close();
            }
            looked = true;
        });
        QTest::mouseClick(prompt->closeSelectedButton(), Qt::LeftButton);
    });
    processDUI::instance(records, nullptr)->exec();
    EXPECT_TRUE(programs.at(0)->waitForFinished(5000));
    EXPECT_EQ(programs.at(1)->state(), QProcess::Running);
    // Runs the event loop until the look has taken place. Without it, messageShown could be false
    // merely because nobody had looked.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return looked; }));
    EXPECT_FALSE(messageShown);
}

TEST_F(BandwidthPrompt, UncheckingEveryRowEndsNothing) {
    PromptTestPrograms programs({"XMP.exe"});
    WhenPromptModal([&](QWidget* modal) {
        auto* prompt = qobject_cast<processDUI*>(modal);
        ASSERT_NE(prompt, nullptr);
        prompt->table()->item(0, 0)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(prompt->closeSelectedButton(), Qt::LeftButton);
    });
    processDUI::instance({programs.record(0, "XMP.exe")}, nullptr)->exec();
    // The prompt closes even with nothing checked, and the child runs on.
    EXPECT_EQ(processDUI::current(), nullptr);
    EXPECT_EQ(programs.at(0)->state(), QProcess::Running);
}

TEST_F(BandwidthPrompt, AProgramThatIsGoneOrAnotherIsNamedInTheFailureMessage) {
    PromptTestPrograms programs({"SopCast.exe", "QQLive.exe"});
    programs.at(0)->kill();
    // Waits for the real end, so that the first record describes a program that is already gone.
    programs.at(0)->waitForFinished();
    // The second child is listed under another program's name: it is not that program.
    const QList<processinfS> records = {programs.record(0, "SopCast.exe"), programs.record(1, "PPVod.exe")};
    QString title;
    QString text;
    // Set up first, because terminateProcesses opens the message box itself and does not return
    // until it is closed.
    WhenPromptModal([&](QWidget* box) {
        if (auto* dialog = qobject_cast<ui_controls::QNoNCDialog*>(box))
            title = dialog->titleBar()->windowTitle();
        text = box->findChild<QLabel*>("NBMsg_label")->text();
        box->close();
    });
    processDection::terminateProcesses(records);
    EXPECT_EQ(title, "sign");
    // Both names appear without .exe, each on its own line and in the order of the records.
    EXPECT_EQ(text, "Close the following softs failed, please do it by yourself: \nSopCast\nPPVod\n");
    // The pid belonged to a running child, but its name did not match the record, so it was left
    // alone.
    EXPECT_EQ(programs.at(1)->state(), QProcess::Running);
}

TEST_F(BandwidthPrompt, ABridgeLoginEndsTheListedProgramsAfterOneSecond) {
    for (const char* bridge : {"CLoginMgr::isLoginAsMeetingBridge", "CLoginMgr::isLoginAsMonitorBridge"}) {
        // Takes away the answer of the previous round, so each kind of bridge login is shown to be
        // enough by itself.
        PlenovaControl::instance().reset();
        PlenovaControl::instance().setAnswer(bridge, true);
        // A new child for each round, since the previous one has been ended.
        PromptTestPrograms programs({"PIPIPlayer.exe"});
        // A QPointer turns null when the prompt is deleted, which is how the check below sees that
        // it is gone.
        QPointer<processDUI> prompt = processDUI::instance({programs.record(0, "PIPIPlayer.exe")}, nullptr);
        // Nothing clicks a button here, so exec returns only because the prompt closes by itself.
        prompt->exec();
        EXPECT_FALSE(prompt) << bridge;
        EXPECT_TRUE(programs.at(0)->waitForFinished(5000)) << bridge;
    }
}
