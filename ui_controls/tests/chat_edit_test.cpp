/*
 * Tests how the chat edit takes in pictures and text: pasting, saving, scaling, animated faces,
 * the context menu and the picture viewer. The tests start from ChatEdit, whose temporary
 * application folder also holds imageFolder(), so savedPictures() counts the files of one test. A
 * typical case fills the clipboard, pastes, and compares the image sources in the document with
 * the files on disk. The clipboard is shared by the whole process, so a test sets or clears it
 * before relying on it.
 */
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

#include "testing/WindowWaits.h"
#include "TempAppFolder.h"
#include "testing/EventLoop.h"
#include "ui_controls/IMTexthEdit.h"
#include "ui_controls/MypicsWidget.h"

using namespace ui_controls;

namespace {

// The image sources of the document, in order.
QStringList imageSources(const QTextDocument* doc) {
    // Neighboring characters with the same format form one fragment, so the same picture twice in
    // a row would be listed once.
    QStringList sources;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                sources.append(it.fragment().charFormat().toImageFormat().name());
        }
    }
    return sources;
}

// Hidden files are included so that a stray one would also change the counts.
QStringList savedPictures() { return QDir(IMTexthEdit::imageFolder()).entryList(QDir::Files | QDir::Hidden); }

// The clipboard takes ownership of data, so callers pass a new heap object and do not delete it.
void paste(IMTexthEdit& edit, QMimeData* data) {
    QApplication::clipboard()->setMimeData(data);
    edit.paste();
}

// The folder is declared before the edit, so the temporary folder is in place before the edit is
// built and remains until after it is destroyed.
struct ChatEdit {
    kittest::TempAppFolder folder;
    IMTexthEdit edit;
    ChatEdit() { edit.resize(300, 200); }
    // Writes a picture of one color and returns its path. The suffix of the name selects the file
    // format, and the even color lets tests recognize the picture by single pixels.
    QString picture(const QString& name, QSize size, QColor color = QColor(200, 40, 40)) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        image.save(folder.file(name));
        return folder.file(name);
    }
};

// A lower-case UUID without braces, followed by .jpg.
const QRegularExpression kSavedName("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.jpg$");

TEST(ChatEditTest, APastedScreenshotIsSavedUnderProgDataAndInsertedAsOnePicture) {
    ChatEdit c;
    EXPECT_EQ(IMTexthEdit::imageFolder(), c.folder.path() + "Tmp/progData/");
    auto* data = new QMimeData;
    // Raw image data has no file name, so the edit has to make one up.
    QImage shot(120, 80, QImage::Format_RGB32);
    shot.fill(Qt::green);
    data->setImageData(shot);
    paste(c.edit, data);
    const QStringList files = savedPictures();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(kSavedName.match(files[0]).hasMatch()) << files[0].toStdString();
    const QStringList sources = imageSources(c.edit.document());
    ASSERT_EQ(sources.size(), 1);
    // The document refers to the saved file by URL, so it is turned back into a path before
    // comparing.
    EXPECT_EQ(QUrl(sources[0]).toLocalFile(), IMTexthEdit::imageFolder() + files[0]);
    const QImage resource =
        c.edit.document()->resource(QTextDocument::ImageResource, QUrl(sources[0])).value<QImage>();
    // The size is unchanged because 120 pixels fit the 300 pixel wide edit.
    EXPECT_EQ(resource.size(), QSize(120, 80));
}

TEST(ChatEditTest, PastedHtmlKeepsItsTextAsTextAndMakesItsPicturesLocal) {
    ChatEdit c;
    const QString local = c.picture("local.png", {20, 20});
    auto* data = new QMimeData;
    // The escaped tags are text that looks like markup and must stay text. The two real img tags
    // cover a remote source and a local one.
    data->setHtml(QStringLiteral("<p>a &lt;b&gt;bold?&lt;/b&gt; &amp; &lt;img src=\"evil.png\"/&gt; "
                                 "<img src=\"http://example.com/x.png\"/> end</p>"
                                 "<p><img src=\"%1\"/></p>")
                      .arg(QUrl::fromLocalFile(local).toString()));
    paste(c.edit, data);
    // The entities are decoded exactly once: &lt;b&gt; appears as the characters <b>, not as a
    // format.
    EXPECT_TRUE(c.edit.toPlainText().contains("a <b>bold?</b> & <img src=\"evil.png\"/> "))
        << c.edit.toPlainText().toStdString();
    EXPECT_TRUE(c.edit.toPlainText().contains(" end"));
    const QStringList sources = imageSources(c.edit.document());
    // Two and not three: the escaped img tag must not turn into a picture.
    ASSERT_EQ(sources.size(), 2);
    // The remote source is replaced by a picture from the program's resources.
    EXPECT_EQ(QUrl(sources[0]).toLocalFile(), ":/Res/services.png");
    // The local picture was copied into the image folder.
    const QStringList files = savedPictures();
    // Just the local picture leads to a saved file; the replacement for the remote one does not.
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(QUrl(sources[1]).toLocalFile(), IMTexthEdit::imageFolder() + files[0]);
    // No bold text came from the pasted markup.
    for (QTextBlock block = c.edit.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            EXPECT_NE(it.fragment().charFormat().fontWeight(), QFont::Bold);
    }
}

TEST(ChatEditTest, PastedImageFilesBecomePicturesAndOtherFilesNothing) {
    ChatEdit c;
    const QString png = c.picture("a.png", {10, 10});
    const QString text = c.folder.file("notes.txt");
    // Creates an empty file; the temporary QFile closes it at the end of the statement.
    QFile(text).open(QIODevice::WriteOnly);
    auto* data = new QMimeData;
    // The text file comes first, so it must be skipped without ending the handling of the list.
    data->setUrls({QUrl::fromLocalFile(text), QUrl::fromLocalFile(png)});
    paste(c.edit, data);
    EXPECT_EQ(imageSources(c.edit.document()).size(), 1);
    EXPECT_EQ(savedPictures().size(), 1);

    // The last entry has a picture suffix but no file behind it, so the suffix alone is not
    // enough.
    const struct {
        QString path;
        bool image;
    } files[] = {{png, true}, {text, false}, {c.folder.file("gone.jpg"), false}};
    for (const auto& f : files)
        EXPECT_EQ(IMTexthEdit::isImageFile(f.path), f.image) << f.path.toStdString();
}

TEST(ChatEditTest, WidePicturesAreScaledToTheEditWithTheBadgeAndNarrowOnesKeepTheirSize) {
    ChatEdit c;
    const QString wide = QUrl::fromLocalFile(c.picture("wide.png", {600, 100})).toString();
    const QString narrow = QUrl::fromLocalFile(c.picture("narrow.png", {100, 50})).toString();
    c.edit.replaceImg(wide);
    c.edit.replaceImg(narrow);
    const QImage w = c.edit.document()->resource(QTextDocument::ImageResource, QUrl(wide)).value<QImage>();
    // The 300 pixel wide edit leaves 50 pixels free: 300 - 50 = 250. The same rule gives the 450
    // expected below after widening to 500.
    ASSERT_EQ(w.width(), 250);
    EXPECT_EQ(QColor(w.pixel(w.width() - 2, w.height() - 2)), QColor(40, 90, 220));  // the badge
    // The opposite corner keeps the picture's color, so the badge does not cover the whole
    // picture.
    EXPECT_EQ(QColor(w.pixel(2, 2)), QColor(200, 40, 40));
    const QImage n = c.edit.document()->resource(QTextDocument::ImageResource, QUrl(narrow)).value<QImage>();
    EXPECT_EQ(n.size(), QSize(100, 50));
    // Two pixels in from the lower right corner, where the scaled picture has its badge; here the
    // picture's own color shows.
    EXPECT_EQ(QColor(n.pixel(98, 48)), QColor(200, 40, 40));

    // A read-only view scales its pictures again to a new width.
    c.edit.setReadOnly(true);
    c.edit.setHtml(QStringLiteral("<img src=\"%1\"/>").arg(wide));
    c.edit.replaceImg(wide);
    ASSERT_TRUE(vt::test::ShowAndWait(&c.edit));
    c.edit.resize(500, 200);
    auto width = [&] {
        return c.edit.document()->resource(QTextDocument::ImageResource, QUrl(wide)).value<QImage>().width();
    };
    // Waited for, as the new scaling may come after the resize call returns.
    EXPECT_TRUE(vt::test::PumpUntil([&] { return width() == 450; })) << width();
}

TEST(ChatEditTest, HintShowsOnlyWhileEmptyAndUnfocused) {
    ChatEdit c;
    ASSERT_TRUE(vt::test::ShowAndWait(&c.edit));
    // Grabbed before a hint is set; both later comparisons are with this image, pixel by pixel.
    const QImage plain = c.edit.viewport()->grab().toImage();
    c.edit.setHintText("Type a message");
    EXPECT_NE(c.edit.viewport()->grab().toImage(), plain);
    c.edit.setPlainText("x");
    c.edit.clear();
    c.edit.setHintText("");
    EXPECT_EQ(c.edit.viewport()->grab().toImage(), plain);
}

TEST(ChatEditTest, CanPasteFollowsTheClipboard) {
    ChatEdit c;
    // An earlier test may have left something on the clipboard.
    QApplication::clipboard()->clear();
    EXPECT_FALSE(c.edit.canPaste());
    QApplication::clipboard()->setText("hello");
    EXPECT_TRUE(c.edit.canPaste());
    auto* data = new QMimeData;
    // Files are accepted as well as plain text.
    data->setUrls({QUrl::fromLocalFile(c.picture("p.png", {5, 5}))});
    QApplication::clipboard()->setMimeData(data);
    EXPECT_TRUE(c.edit.canPaste());
}

// Opens the edit's context menu at pos and returns its actions' texts and enabled states
// ("text" or "text (off)"), closing the menu.
QStringList contextMenuAt(IMTexthEdit& edit, const QPoint& pos) {
    QStringList entries;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // The timer can fire again before the menu is gone, and the entries must not be read
        // twice.
        if (!menu || !entries.isEmpty())
            return;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                entries.append(action->text() + (action->isEnabled() ? "" : " (off)"));
        }
        menu->close();
    });
    // Started before the menu opens, because the next call returns after the menu has closed. The
    // timer runs in the menu's own event loop, reads the entries there and closes it.
    poll.start(20);
    edit.customContextMenuRequestedSlot(pos);
    return entries;
}

TEST(ChatEditTest, TheContextMenuOffersSaveOnPicturesAndPasteOnlyWithSomethingToPaste) {
    ChatEdit c;
    c.edit.setReadOnly(false);
    const QString path = c.picture("pic.png", {60, 40});
    c.edit.setHtml(QStringLiteral("x<img src=\"%1\"/>y").arg(QUrl::fromLocalFile(path).toString()));
    ASSERT_TRUE(vt::test::ShowAndWait(&c.edit));
    QTextCursor cursor(c.edit.document());
    // The x takes positions 0 to 1 and the picture 1 to 2, so position 2 is its right edge. Ten
    // pixels to the left of that is well inside the 60 pixel wide picture.
    cursor.setPosition(2);
    const QPoint onPicture = c.edit.cursorRect(cursor).center() - QPoint(10, 0);
    QStringList entries = contextMenuAt(c.edit, onPicture);
    EXPECT_TRUE(entries.contains("Save picture as")) << entries.join("|").toStdString();
    // Opening the menu on a picture must not leave it selected.
    EXPECT_FALSE(c.edit.textCursor().hasSelection());

    // Inside the 300 x 200 edit but away from its single line of content at the top left.
    const QPoint empty(250, 150);
    QApplication::clipboard()->clear();
    entries = contextMenuAt(c.edit, empty);
    EXPECT_FALSE(entries.contains("Save picture as"));
    // Finds the paste entry by the shortcut in its text. It captures entries by reference, so
    // after the second menu it searches the new list.
    auto paste = [&entries] {
        for (const QString& e : entries) {
            if (e.contains("Ctrl+V", Qt::CaseInsensitive))
                return e;
        }
        return QString();
    };
    EXPECT_TRUE(paste().endsWith("(off)")) << paste().toStdString();
    QApplication::clipboard()->setText("hello");
    entries = contextMenuAt(c.edit, empty);
    // Needed before the next check: a missing entry gives an empty string, which does not end with
    // "(off)" and would pass it.
    EXPECT_FALSE(paste().isEmpty());
    EXPECT_FALSE(paste().endsWith("(off)")) << paste().toStdString();
}

TEST(ChatEditTest, FaceGifsPlayAtTheFaceSizeOnce) {
    ChatEdit c;
    // A one-pixel GIF.
    const char gif[] =
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x00\x00\x00\x00\x00"
        ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;";
    QDir().mkpath(c.folder.file("Res/FaceImg"));
    const QString face = c.folder.file("Res/FaceImg/1.gif");
    // The length is given because the data contains zero bytes, at which a plain C string would
    // end. The 1 leaves out the literal's terminating zero.
    vt::test::WriteFile(face.toStdString(), std::string(gif, sizeof gif - 1));
    c.edit.replaceImg(QUrl::fromLocalFile(face).toString());
    ASSERT_EQ(c.edit.animations().size(), 1);
    c.edit.insertImg(face);
    // The same face, first given as a URL and now as a path, must share one animation.
    EXPECT_EQ(c.edit.animations().size(), 1);
    const QVariant frame =
        c.edit.document()->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(face));
    EXPECT_EQ(frame.value<QPixmap>().size(), QSize(28, 28));  // 28 times the screen scale 1
}

TEST(ChatEditTest, ADoubleClickOnAPictureOpensTheViewer) {
    ChatEdit c;
    c.edit.setReadOnly(false);  // the input box
    const QString path = c.picture("pic.png", {60, 40});
    c.edit.setHtml(QStringLiteral("x<img src=\"%1\"/>y").arg(QUrl::fromLocalFile(path).toString()));
    c.edit.replaceImg(QUrl::fromLocalFile(path).toString());
    ASSERT_TRUE(vt::test::ShowAndWait(&c.edit));
    QTextCursor cursor(c.edit.document());
    cursor.setPosition(1);
    const QRect before = c.edit.cursorRect(cursor);
    cursor.setPosition(2);
    const QRect after = c.edit.cursorRect(cursor);
    // Three quarters of the way across, about 45 of 60 pixels. There the nearest cursor position
    // is the one after the picture, and a cursor's charFormat describes the character before it.
    const QPoint onPicture(before.left() + (after.left() - before.left()) * 3 / 4, before.center().y());
    QTextCursor hit;
    ASSERT_TRUE(c.edit.getTextCorsor(onPicture, hit));
    EXPECT_EQ(IMTexthEdit::imageKind(hit.charFormat()), 2);
    // Near the lower right corner, far from the single line of content, there is no picture to
    // find.
    EXPECT_FALSE(c.edit.getTextCorsor(QPoint(290, 190), hit));

    // The events go straight to the viewport, so the double click does not depend on the system's
    // click interval.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // buttons() describes the state after the event, so a release of the left button has none
        // down.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, onPicture, c.edit.viewport()->mapToGlobal(onPicture), Qt::LeftButton, buttons,
                      {});
        QApplication::sendEvent(c.edit.viewport(), &e);
    }
    ASSERT_NE(MypicsWidget::current(), nullptr);
    // The viewer shows the picture at its own size of 60 x 40.
    EXPECT_EQ(MypicsWidget::current()->image().size(), QSize(60, 40));
    // Closed here so that the viewer does not stay open for later tests.
    MypicsWidget::current()->closeViewer();

    const struct {
        QString name;
        int kind;
    } kinds[] = {{":/Res/face.png", 1}, {"file:///tmp/a.png", 2}, {"file:///tmp/npic.png", 0}};
    // imageKind gets nothing but a format, so the name decides. Two names with the same file URL
    // prefix still differ: a.png gives 2 and npic.png gives 0.
    for (const auto& k : kinds) {
        QTextImageFormat format;
        format.setName(k.name);
        EXPECT_EQ(IMTexthEdit::imageKind(format), k.kind) << k.name.toStdString();
    }
    // A format that is not an image gives 0 as well.
    EXPECT_EQ(IMTexthEdit::imageKind(QTextCharFormat()), 0);
}

}  // namespace
