// The share-link dialog over the engine stand-in's meeting information: the live link as text and
// QR code (read back by zbarimg), copying it and opening it through a recording xdg-open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "MeetingWindowsFixture.h"
#include "ShareTestHelpers.h"
#include "confera_share_windows/CShareQRCode.h"
#include "confera_share_windows/CShareTitleBar.h"
#include "plenova/Plenova.h"
#include "qtutil/ScreenHelpers.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"
#include "ui_controls/CToolTip.h"
#include "ui_controls/QClickedLabel.h"

namespace {

const char kShareMeetingUrl[] = "http://127.0.0.1:8080/meeting/4711?pwd=7";
const char kShareLiveUrl[] = "http://127.0.0.1:8080/live/meeting/4711?pwd=7";

class ShareQRCodeTest : public meetingwindowstest::MeetingWindowsTest {
protected:
    void SetUp() override {
        MeetingWindowsTest::SetUp();
        setMeeting(kShareMeetingUrl);
    }
    void TearDown() override {
        if (!m_oldPath.isNull())
            qputenv("PATH", m_oldPath);
        MeetingWindowsTest::TearDown();
    }
    static void setMeeting(const std::string& url) {
        getMemberInstance()->setMeetInfo({{"url", url}, {"subject", "Physics <b>live</b> & more"}});
    }
    // Puts an xdg-open first on PATH that records what it is given; returns the record's path.
    QString recordOpens() {
        QDir(m_folder.path()).mkpath("fakebin");
        const QString record = m_folder.filePath("opened.txt");
        QFile script(m_folder.filePath("fakebin/xdg-open"));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + record.toUtf8() + "'\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_oldPath = qgetenv("PATH");
        qputenv("PATH", m_folder.filePath("fakebin").toUtf8() + ":" + m_oldPath);
        return record;
    }
    static QStringList recordedLines(const QString& record, int lines) {
        QStringList seen;
        vt::test::PumpUntil([&] {
            QFile file(record);
            seen.clear();
            if (file.open(QIODevice::ReadOnly))
                seen = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
            return seen.size() >= lines;
        });
        seen.sort();
        return seen;
    }

    QByteArray m_oldPath;
};

TEST_F(ShareQRCodeTest, ShowsTheLiveLinkAsTextAndCode) {
    ASSERT_FLOAT_EQ(qtutil::getScreenScale(), 1.0f);
    CShareQRCode dialog(nullptr);
    EXPECT_EQ(dialog.objectName(), "share");
    EXPECT_EQ(dialog.shareUrl(), kShareLiveUrl);
    EXPECT_EQ(dialog.urlLabel()->objectName(), "url");
    EXPECT_EQ(dialog.urlLabel()->text(), QString("Url:") + kShareLiveUrl);
    EXPECT_EQ(dialog.copyButton()->text(), "Copy Url");
    EXPECT_EQ(dialog.openButton()->text(), "Open Url");
    auto* sweep = dialog.findChild<QLabel*>("label_3");
    ASSERT_TRUE(sweep);
    EXPECT_EQ(sweep->text(), "Sweep and Share !");

    CShareTitleBar* bar = dialog.shareTitleBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(dialog.titleBar(), bar);
    EXPECT_EQ(bar->objectName(), "shareQRCodeTitleBar");
    EXPECT_EQ(bar->captionLabel()->text(), QString::fromUtf8("Share Live\uff1a"));
    // The subject shows as typed, never as markup.
    EXPECT_EQ(bar->subjectLabel()->text(), "Physics <b>live</b> & more");
    EXPECT_EQ(bar->subjectLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog.urlLabel()->textFormat(), Qt::PlainText);
    ASSERT_TRUE(bar->sysButton(ui_controls::TitleBar::CloseButton));
    EXPECT_EQ(bar->sysButton(ui_controls::TitleBar::CloseButton)->toolTip(), "Close");
    EXPECT_FALSE(bar->sysButton(ui_controls::TitleBar::MinimizeButton));
    EXPECT_FALSE(bar->sysButton(ui_controls::TitleBar::MaximizeButton));

    QLabel* picture = dialog.qrPictureLabel();
    const QPixmap code = picture->pixmap(Qt::ReturnByValue);
    EXPECT_EQ(code.size(), QSize(200, 200));
    EXPECT_EQ(picture->minimumSize(), QSize(220, 220));
    EXPECT_EQ(picture->maximumSize(), QSize(220, 220));

    ASSERT_TRUE(vt::test::ShowAndWait(&dialog));
    EXPECT_EQ(picture->size(), QSize(220, 220));
    if (!sharetest::HaveZbar()) {
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed: the QR code is not read back";
    }
    QString read;
    ASSERT_TRUE(sharetest::ZbarRead(code, m_folder.path(), &read));
    EXPECT_EQ(read, kShareLiveUrl);
}

TEST_F(ShareQRCodeTest, TheLinkIsReadAfreshAndMayBeEmpty) {
    setMeeting("");
    CShareQRCode dialog(nullptr);
    EXPECT_EQ(dialog.shareUrl(), "");
    EXPECT_EQ(dialog.urlLabel()->text(), "Url:");
    // The code of the empty text is still a picture of the full size.
    EXPECT_EQ(dialog.qrPictureLabel()->pixmap(Qt::ReturnByValue).size(), QSize(200, 200));
    EXPECT_EQ(dialog.qrPictureLabel()->minimumSize(), QSize(220, 220));
    QApplication::clipboard()->setText("before");
    dialog.slot_copyUrl();
    EXPECT_EQ(QApplication::clipboard()->text(), "");

    setMeeting("https://meet.example/room");
    EXPECT_EQ(dialog.shareUrl(), "https://meet.example/live/room");
    dialog.copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "https://meet.example/live/room");
}

TEST_F(ShareQRCodeTest, CopyPutsTheLinkOnTheClipboardWithATip) {
    CShareQRCode dialog(nullptr);
    ASSERT_TRUE(vt::test::ShowAndWait(&dialog));
    QApplication::clipboard()->setText("before");
    dialog.copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), kShareLiveUrl);
    ui_controls::CToolTip* tip = ui_controls::CToolTip::current();
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->label()->text(), "Successfully copied it to windows Clipboard.");
    EXPECT_EQ(tip->tipStyle().arrowMode, 0);
    EXPECT_EQ(tip->tipStyle().showTime, ui_controls::ToolTipStyle().showTime);
    EXPECT_TRUE(tip->testAttribute(Qt::WA_DeleteOnClose));
}

TEST_F(ShareQRCodeTest, OpenHandsOnlyWebLinksToTheDesktop) {
    const QString record = recordOpens();
    CShareQRCode dialog(nullptr);
    dialog.openButton()->click();
    for (const char* url : {"javascript://x/%0Aalert(1)", "file:///etc/passwd", "smb://host/share", ""}) {
        setMeeting(url);
        dialog.slot_openUrl();
    }
    setMeeting("ftp://127.0.0.1/pub/x");
    dialog.openButton()->click();
    EXPECT_EQ(recordedLines(record, 2), QStringList({"ftp://127.0.0.1/live/pub/x", kShareLiveUrl}));
}

// The dialog with the plug-in's looks (the picture of confera/doc, saved when VT_SCREENSHOT_DIR is
// set): its caption and close button show on the title (before, white on the white frame: the
// modal dialog seemed to have no way out).
TEST_F(ShareQRCodeTest, Picture) {
    vt::test::PluginLooks looks(QStringLiteral("NBLive"));
    ASSERT_TRUE(looks.loaded) << "Res/ of the program folder lacks a file the plug-in loads";
    getMemberInstance()->setMeetInfo(
        {{"url", "https://meet.example.org/meeting/20261216"}, {"subject", "Physics: waves and optics"}});
    CShareQRCode dialog(nullptr);
    ASSERT_TRUE(vt::test::ShowAndWait(&dialog));
    CShareTitleBar* bar = dialog.shareTitleBar();
    EXPECT_EQ(bar->captionLabel()->text(), QString::fromUtf8("分享直播："));
    EXPECT_TRUE(vt::test::Readable(bar->captionLabel()));
    EXPECT_TRUE(vt::test::Readable(bar->subjectLabel()));
    EXPECT_TRUE(vt::test::MarkShown(bar->sysButton(ui_controls::TitleBar::CloseButton)));
    vt::test::SaveGrab(&dialog, "share-qr-code");
}

}  // namespace
