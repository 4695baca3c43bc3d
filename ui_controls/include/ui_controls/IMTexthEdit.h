// The meeting chat's rich-text edit (the input box, and the base of the read-only message view):
// a hint text while empty and unfocused, pictures held as document resources (wide ones scaled to
// the edit with a badge, animated GIFs played), pasting of pictures, HTML and image files (pasted
// pictures are saved under the temporary folder's "progData/"), "Save picture as" in the context
// menu and the picture viewer on a double click. GUI thread only.
#pragma once

#include <QImage>
#include <QMap>
#include <QTextBrowser>
#include <QTimer>

#include "ui_controls/Namespace.h"

class QMovie;

namespace UICTL_HIDDEN ui_controls {

class IMTexthEdit : public QTextBrowser {
    Q_OBJECT
public:
    explicit IMTexthEdit(QWidget* parent = nullptr);
    ~IMTexthEdit() override;

    void setHintText(const QString& text);
    QString hintText() const { return m_hintText; }
    void setIgnoreTab(bool ignore) { m_ignoreTab = ignore; }
    void moveToEnd();
    // Plays the GIF at path as the resource of its local-file URL (the caller inserts the tag).
    void insertImg(const QString& path);
    // Registers the resource for name (a path or local-file URL), scaled to the edit's width.
    void replaceImg(const QString& name);
    // Saves a copy in the image folder; the path, or empty when the image is null or not saved.
    static QString saveImage(const QImage& image);
    // The temporary folder's "progData/", where pasted pictures go.
    static QString imageFolder();
    static bool isImageFile(const QString& path);
    bool canPaste() const;
    // 0 no picture, 1 a resource image (a face, ":..."), 2 a picture.
    static int imageKind(const QTextCharFormat& format);
    const QMap<QString, QMovie*>& animations() const { return m_movies; }

signals:
    void s_passOne();
    void s_delOne();
    void s_clear();
    void s_exportIM();

public slots:
    virtual void customContextMenuRequestedSlot(const QPoint& pos);
    void saveImageAs();
    bool getTextCorsor(const QPoint& pos, QTextCursor& cursor);
    void slot_gifAnimation(int frame);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int imageKindAt(const QPoint& pos, QTextCursor* cursor = nullptr);
    QString makeLocalImage(const QString& source);
    QString imageTag(const QString& source);

    QImage m_scaleBadge;
    bool m_imagePressed = false;
    bool m_ignoreTab = false;
    QString m_hintText;
    QTimer m_refresh;
    QMap<QString, QMovie*> m_movies;
};

}  // namespace ui_controls
