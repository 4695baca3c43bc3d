#include "ui_controls/IMTexthEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QToolTip>

#include "KitLog.h"
#include "PictureFiles.h"
#include "qtutil/ScreenHelpers.h"
#include "qtutil/SystemFiles.h"
#include "qtutil/TextHelpers.h"
#include "ui_controls/MypicsWidget.h"
#include "ui_controls/TranslucentBackground.h"

namespace UICTL_HIDDEN ui_controls {

namespace {

QString localPath(const QString& name) {
    const QUrl url(name);
    return url.isLocalFile() ? url.toLocalFile() : name;
}

}  // namespace

IMTexthEdit::IMTexthEdit(QWidget* parent) : QTextBrowser(parent) {
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &IMTexthEdit::customContextMenuRequestedSlot);
    // Animated pictures change their resources; the view shows the new frames on the next tick.
    connect(&m_refresh, &QTimer::timeout, viewport(), qOverload<>(&QWidget::update));
    m_refresh.start(100);
    m_scaleBadge.load(QStringLiteral(":/Res/scale.png"));
}

IMTexthEdit::~IMTexthEdit() {
    for (auto it = m_movies.begin(); it != m_movies.end(); it = m_movies.erase(it))
        it.value()->deleteLater();
}

void IMTexthEdit::setHintText(const QString& text) {
    if (text == m_hintText)
        return;
    m_hintText = text;
    if (!hasFocus())
        viewport()->update();
}

void IMTexthEdit::moveToEnd() {
    QTextCursor cursor = textCursor();
    if (cursor.atEnd())
        return;
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
}

int IMTexthEdit::imageKind(const QTextCharFormat& format) {
    if (!format.isImageFormat())
        return 0;
    const QString name = format.toImageFormat().name();
    if (name.contains(QLatin1String("npic")))
        return 0;
    return name.startsWith(QLatin1Char(':')) ? 1 : 2;
}

bool IMTexthEdit::getTextCorsor(const QPoint& pos, QTextCursor& cursor) {
    const QPoint docPos = pos + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int hit = document()->documentLayout()->hitTest(docPos, Qt::ExactHit);
    if (hit < 0)
        return false;
    cursor = textCursor();
    cursor.setPosition(hit);
    if (cursor.atEnd())
        return false;
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return true;
}

int IMTexthEdit::imageKindAt(const QPoint& pos, QTextCursor* cursorOut) {
    QTextCursor cursor;
    if (!getTextCorsor(pos, cursor))
        return 0;
    if (cursorOut)
        *cursorOut = cursor;
    return imageKind(cursor.charFormat());
}

void IMTexthEdit::insertImg(const QString& path) {
    if (m_movies.contains(path))
        return;
    auto* movie = new QMovie(path, QByteArray(), this);
    if (path.contains(QLatin1String("Res/FaceImg"))) {
        const float s = qtutil::getScreenScale();
        movie->setScaledSize(QSize(int(28 * s), int(28 * s)));
    }
    movie->jumpToFrame(0);
    document()->addResource(QTextDocument::ImageResource, QUrl::fromLocalFile(movie->fileName()),
                            movie->currentPixmap());
    connect(movie, &QMovie::frameChanged, this, &IMTexthEdit::slot_gifAnimation);
    movie->start();
    m_movies.insert(path, movie);
}

void IMTexthEdit::slot_gifAnimation(int) {
    if (auto* movie = qobject_cast<QMovie*>(sender()))
        document()->addResource(QTextDocument::ImageResource, QUrl::fromLocalFile(movie->fileName()),
                                movie->currentPixmap());
}

void IMTexthEdit::replaceImg(const QString& name) {
    QString p = name;
    if (QUrl(name).isLocalFile()) {
        p = QUrl(name).toLocalFile();
        if (p.contains(QLatin1String(".gif"))) {
            insertImg(p);
            return;
        }
    }
    QImage image(p);
    if (image.isNull()) {
        imLogWarn("replaceImg load image %s fail", p.toLocal8Bit().constData());
        return;
    }
    const int w = width() - 50;
    if (image.width() > w && w > 0) {
        image = image.scaledToWidth(w, Qt::FastTransformation)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        painter.drawImage(image.width() - m_scaleBadge.width(), image.height() - m_scaleBadge.height(),
                          m_scaleBadge);
    }
    document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
}

QString IMTexthEdit::imageFolder() { return qtutil::getTmpDirPath() + QStringLiteral("progData/"); }

QString IMTexthEdit::saveImage(const QImage& image) {
    if (image.isNull())
        return QString();
    const QString folder = imageFolder();
    QDir().mkpath(folder);
    const QString path = QStringLiteral("%1%2.jpg").arg(folder, qtutil::createUuidString());
    if (!saveImageFile(image, path)) {
        imLogWarn("save image %s fail.", path.toLocal8Bit().constData());
        return QString();
    }
    return path;
}

bool IMTexthEdit::isImageFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    const QString suffix = info.suffix().toLower();
    return suffix == QLatin1String("png") || suffix == QLatin1String("jpg") ||
           suffix == QLatin1String("jpeg") || suffix == QLatin1String("bmp");
}

bool IMTexthEdit::canPaste() const {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data)
        return false;
    if (!data->urls().isEmpty() && isImageFile(data->urls().first().toLocalFile()))
        return true;
    if (data->hasHtml() && !data->html().isEmpty())
        return true;
    if (data->hasFormat(QStringLiteral("text/plain")) && !data->text().isEmpty())
        return true;
    return data->hasImage();
}

QString IMTexthEdit::makeLocalImage(const QString& source) {
    QString result = localPath(source);
    if (result.startsWith(QLatin1String("http://"))) {
        result = QStringLiteral(":/Res/services.png");
    } else if (!result.startsWith(QLatin1String(":/Res/")) && !result.startsWith(imageFolder())) {
        const QString saved = saveImage(QImage(result));
        if (saved.isEmpty())
            imLogWarn("image %s format error.", result.toLocal8Bit().constData());
        else
            result = saved;
    }
    return QUrl::fromLocalFile(result).toString();
}

QString IMTexthEdit::imageTag(const QString& source) {
    replaceImg(source);
    return QStringLiteral("<img src=\"%1\"/>").arg(source.toHtmlEscaped());
}

void IMTexthEdit::insertFromMimeData(const QMimeData* source) {
    if (source->hasImage()) {
        const QString path = saveImage(qvariant_cast<QImage>(source->imageData()));
        if (!path.isEmpty())
            textCursor().insertHtml(imageTag(QUrl::fromLocalFile(path).toString()));
        return;
    }
    if (source->hasHtml() && !source->html().isEmpty()) {
        QTextDocument scratch;
        scratch.setHtml(source->html());
        QString html;
        for (QTextBlock block = scratch.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid())
                    continue;
                if (fragment.charFormat().isImageFormat())
                    html += imageTag(makeLocalImage(fragment.charFormat().toImageFormat().name()));
                else
                    html += fragment.text().toHtmlEscaped();  // pasted text is text, never markup
            }
            html += QLatin1String("<br/>");
        }
        textCursor().insertHtml(html);
        return;
    }
    // Qt counts a list of files as text too; only real text is pasted as text.
    if (source->hasFormat(QStringLiteral("text/plain")) && !source->text().isEmpty()) {
        QTextBrowser::insertFromMimeData(source);
        return;
    }
    QString html;
    for (const QUrl& url : source->urls()) {
        if (isImageFile(url.toLocalFile()))
            html += imageTag(makeLocalImage(url.toString()));
    }
    if (!html.isEmpty())
        textCursor().insertHtml(html);
}

void IMTexthEdit::paintEvent(QPaintEvent* event) {
    if (!document()->toPlainText().isEmpty() || hasFocus() || m_hintText.isEmpty()) {
        QTextBrowser::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    QColor color = palette().color(QPalette::Text);
    color.setAlpha(128);
    painter.setPen(color);
    const int margin = int(document()->documentMargin());
    const QFontMetrics metrics(font());
    // The first line's place: the document margin, and where the cursor's line puts the text.
    const QPoint corner(margin + 1, margin + 1 + cursorRect().height() - metrics.height());
    const QRect box(corner, QSize(width() - 2 * margin, height() - 2 * margin));
    const QString text = metrics.elidedText(m_hintText, Qt::ElideRight, width());
    painter.drawText(box, int(QStyle::visualAlignment(layoutDirection(), alignment())), text);
}

void IMTexthEdit::resizeEvent(QResizeEvent* event) {
    if (!isReadOnly() || event->size().width() == event->oldSize().width()) {
        QTextBrowser::resizeEvent(event);
        return;
    }
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                replaceImg(format.toImageFormat().name());
        }
    }
    setLineWrapColumnOrWidth(lineWrapColumnOrWidth());
}

void IMTexthEdit::keyPressEvent(QKeyEvent* event) {
    if (m_ignoreTab && event->key() == Qt::Key_Tab)
        return;
    QTextBrowser::keyPressEvent(event);
}

void IMTexthEdit::dragEnterEvent(QDragEnterEvent*) {}

void IMTexthEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_imagePressed = false;
        QTextCursor cursor;
        const int kind = imageKindAt(event->pos(), &cursor);
        if (kind == 1 || kind == 2) {
            setTextCursor(cursor);
            m_imagePressed = true;
        }
    }
    QTextBrowser::mousePressEvent(event);
}

void IMTexthEdit::mouseMoveEvent(QMouseEvent* event) {
    QTextBrowser::mouseMoveEvent(event);
    if (imageKindAt(event->pos()) == 2)
        QToolTip::showText(event->globalPos(), tr("Double click to view orginal image"));
    else
        QToolTip::hideText();
}

void IMTexthEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    const QTextCharFormat format = textCursor().charFormat();
    const int kind = imageKind(format);
    if (kind == 1 || kind == 2) {
        MypicsWidget::showPicture(localPath(format.toImageFormat().name()), this);
        return;
    }
    QTextBrowser::mouseDoubleClickEvent(event);
}

void IMTexthEdit::saveImageAs() {
    const QString name = textCursor().charFormat().toImageFormat().name();
    if (name.isEmpty())
        return;
    savePictureAs(localPath(name), this, "IMTexthEdit");
}

void IMTexthEdit::customContextMenuRequestedSlot(const QPoint& pos) {
    QTextCursor cursor;
    const int kind = imageKindAt(pos, &cursor);
    QMenu* menu = createStandardContextMenu(pos);
    setTranslucentBackground(menu);
    if (kind != 0 || m_imagePressed) {
        if (kind != 0)
            setTextCursor(cursor);
        QAction* save = menu->addAction(tr("Save picture as"), this, &IMTexthEdit::saveImageAs);
        menu->exec(viewport()->mapToGlobal(pos));
        delete save;
        m_imagePressed = false;
        QTextCursor plain = textCursor();
        plain.clearSelection();
        setTextCursor(plain);
    } else {
        const bool paste = canPaste();
        for (QAction* action : menu->actions()) {
            if (action->text().contains(QLatin1String("Ctrl+V"), Qt::CaseInsensitive))
                action->setEnabled(paste);
        }
        menu->exec(viewport()->mapToGlobal(pos));
    }
    delete menu;
}

}  // namespace ui_controls
