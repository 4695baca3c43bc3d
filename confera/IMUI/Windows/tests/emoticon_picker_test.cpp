// The emoticon picker over a folder of pictures: its order, cells made for the items in view, a
// click reporting the path and closing, and the face button unchecked unless the pointer is on it.
#include <QCursor>
#include <QFile>
#include <QImage>
#include <QListWidgetItem>
#include <QMovie>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "MeetingWindowsFixture.h"
#include "confera_chat_windows/FaceWidget.h"
#include "qtutil/AppFolder.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"
#include "ui_controls/QWidgetListWidget.h"

using meetingwindowstest::MeetingWindowsTest;

namespace {

class EmoticonPickerTest : public MeetingWindowsTest {
protected:
    void SetUp() override {
        MeetingWindowsTest::SetUp();
        ASSERT_TRUE(m_faces.isValid());
        for (const char* name : {"10.png", "2.png", "2-1.png"}) {
            QImage face(28, 28, QImage::Format_RGB32);
            face.fill(Qt::yellow);
            ASSERT_TRUE(face.save(m_faces.filePath(name)));
        }
        m_host.setGeometry(300, 300, 200, 120);
        m_faceButton = new QToolButton(&m_host);
        m_faceButton->setCheckable(true);
        m_faceButton->setGeometry(150, 80, 24, 24);
        ASSERT_TRUE(vt::test::ShowAndWait(&m_host));
        m_faceButton->setChecked(true);
    }
    QString facePath(const char* name) const { return m_faces.path() + "/" + name; }

    QTemporaryDir m_faces;
    QWidget m_host;
    QToolButton* m_faceButton = nullptr;
};

}  // namespace

TEST_F(EmoticonPickerTest, AClickReportsThePathAndClosesThePopup) {
    const FaceSelConfig config = FaceSelConfig::fromFolder(m_faces.path() + "/");
    EXPECT_EQ(config.paths, (QStringList{facePath("2.png"), facePath("2-1.png"), facePath("10.png")}));
    EXPECT_TRUE(FaceSelConfig::fromFolder(m_faces.path() + "/missing/").paths.isEmpty());

    QPointer<FaceWidget> picker = new FaceWidget(&m_host, m_faceButton, config);
    EXPECT_EQ(picker->objectName(), "imImageSelpage");
    const QPoint buttonCorner = m_faceButton->mapToGlobal(m_faceButton->rect().topRight());
    EXPECT_EQ(picker->geometry().bottomRight(), buttonCorner);
    ASSERT_TRUE(vt::test::WaitShown(picker));
    ui_controls::QWidgetListWidget* list = picker->list();
    ASSERT_EQ(list->count(), 3);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return list->shownWidgets().size() == 3; }));
    auto* cell = qobject_cast<FaceListItemWidget*>(list->itemWidget(list->item(1)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->fileName(), facePath("2-1.png"));

    QSignalSpy chosen(picker.data(), &FaceWidget::s_faceSelSig);
    QCursor::setPos(0, 0);
    QTest::mouseClick(cell, Qt::LeftButton);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.front().front().toString(), facePath("2-1.png"));
    EXPECT_TRUE(vt::test::WaitDeleted(picker));
    EXPECT_FALSE(m_faceButton->isChecked()) << "closed away from the button: unchecked";
}

TEST_F(EmoticonPickerTest, ClosingOverTheFaceButtonLeavesItToTheButtonsOwnClick) {
    const FaceSelConfig config = FaceSelConfig::fromFolder(m_faces.path() + "/");
    QPointer<FaceWidget> picker = new FaceWidget(&m_host, m_faceButton, config);
    QCursor::setPos(m_faceButton->mapToGlobal(m_faceButton->rect().center()));
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return m_faceButton->rect().contains(m_faceButton->mapFromGlobal(QCursor::pos())); }));
    picker->close();  // what the popup's outside click does
    EXPECT_TRUE(vt::test::WaitDeleted(picker));
    EXPECT_TRUE(m_faceButton->isChecked());
    m_faceButton->click();
    EXPECT_FALSE(m_faceButton->isChecked());
}

TEST_F(EmoticonPickerTest, TheDrawnEmoticonsAreInTheResourcesInNumberOrder) {
    // The program folder holds the file drawn at build time.
    const QString drawn = qEnvironmentVariable("VT_BIN_DIR") + "/chat_faces.rcc";
    const QString installed = qtutil::getAppDirPath() + "chat_faces.rcc";
    ASSERT_TRUE(QFile::exists(installed) || QFile::copy(drawn, installed)) << drawn.toStdString();
    ASSERT_TRUE(FaceSelConfig::registerFaceResource()) << installed.toStdString();
    const FaceSelConfig config = FaceSelConfig::fromFolder(QStringLiteral(":/Res/FaceImg/QQ/"));
    ASSERT_EQ(config.paths.size(), 40);
    EXPECT_EQ(config.paths.mid(0, 3),
              (QStringList{":/Res/FaceImg/QQ/1.gif", ":/Res/FaceImg/QQ/2.gif", ":/Res/FaceImg/QQ/3.gif"}));
    EXPECT_EQ(config.paths.at(9), ":/Res/FaceImg/QQ/10.gif");
    QMovie face(config.paths.front());
    EXPECT_TRUE(face.isValid());
    EXPECT_EQ(face.frameCount(), 4);
    // See-through around the face in every frame, so that the chat's dark rows show behind it (before,
    // each face sat on a white square).
    for (int frame = 0; frame < 4; ++frame) {
        ASSERT_TRUE(face.jumpToFrame(frame)) << frame;
        const QImage picture = face.currentImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << frame;
        EXPECT_EQ(qAlpha(picture.pixel(picture.width() - 1, picture.height() - 1)), 0) << frame;
        EXPECT_EQ(qAlpha(picture.pixel(picture.width() / 2, picture.height() / 2)), 255) << frame;
    }

    QPointer<FaceWidget> picker = new FaceWidget(&m_host, m_faceButton, config);
    ASSERT_TRUE(vt::test::WaitShown(picker));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !picker->list()->shownWidgets().isEmpty(); }));
    vt::test::SaveGrab(picker, "chat-emoticons");
    picker->close();
    EXPECT_TRUE(vt::test::WaitDeleted(picker));
}
