#include <cwchar>
#include <string>

#include <QDateTime>
#include <QString>
#include <gtest/gtest.h>

#include "moderon_logic/ModeronDump.h"

TEST(ModeronDump, NameCarriesTheLocalTimeUnderTheLogFolder) {
    const QDateTime local(QDate(2026, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(moderon::moderonDumpFileName("/opt/app/", local), "/opt/app/log/Moderon_20260304_050607.dmp");

    moderon::ModeronDumpCtrl& ctrl = moderon::ModeronDumpCtrl::instance();
    ctrl.setProgram("/opt/app/", "launchet", "3.2.1.0");
    wchar_t path[qtutil::CMiniDumpMakeCtrl::kPathChars];
    ctrl.GetDumpFileName(path);
    const QString name = QString::fromWCharArray(path);
    EXPECT_TRUE(name.startsWith("/opt/app/log/Moderon_")) << name.toStdString();
    EXPECT_TRUE(name.endsWith(".dmp")) << name.toStdString();
    EXPECT_EQ(name.size(), QString("/opt/app/log/Moderon_20260304_050607.dmp").size());
}

TEST(ModeronDump, TextNamesNoMeetingAndTheAccount) {
    moderon::ModeronDumpCtrl& ctrl = moderon::ModeronDumpCtrl::instance();
    ctrl.setProgram("/nonexistent-folder/", "launchet", "3.2.1.0");
    ctrl.setAccount("alice");
    QByteArray text;
    ctrl.GetDumpAppendInfo(text);
    EXPECT_TRUE(text.startsWith("Module:launchet\nMeetVer:3.2.1.0\nExeLastModied:\nDumpTime:"))
        << text.constData();
    EXPECT_NE(text.indexOf("\nMeetID:0\nPCID:"), -1) << text.constData();
    EXPECT_NE(text.indexOf("\nClient:alice\nLastLogData:"), -1) << text.constData();
    EXPECT_TRUE(text.endsWith("\n"));
}
