// The chat's emoticon picker: a popup grid of animated emoticons opened by the face button; a click
// on one reports its resource path (s_faceSelSig) and closes the popup. Cells are made only for the
// rows in view, and an emoticon moves only while the mouse is over it. The popup, deleted when it
// closes, unchecks the face button unless the pointer is on that button (whose own click then
// toggles it). GUI thread only.
#pragma once

#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QListWidgetItem;
class QMovie;

namespace ui_controls {
class QWidgetListWidget;
}

struct FaceSelConfig {
    QSize cellSize;
    QStringList paths;  // ":/Res/FaceImg/QQ/" + file name, in picker order

    // Every entry of folder in picker order, with the scaled cell size; no paths when it is missing.
    static FaceSelConfig fromFolder(const QString& folder);
    // Makes ":/Res/FaceImg/QQ/" available from chat_faces.rcc of the program folder (drawn at
    // build time); tried again at the next call while that fails. False when the file is missing
    // or unreadable.
    static bool registerFaceResource();
};

// One cell: a centred label playing one emoticon.
class FaceListItemWidget : public QWidget {
    Q_OBJECT
public:
    explicit FaceListItemWidget(QWidget* parent = nullptr);

    // Shows the first frame of path scaled to size.
    void setMovie(const QString& path, const QSize& size);
    QString fileName() const;
    QMovie* movie() const { return m_movie; }

signals:
    void s_clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QLabel* m_label = nullptr;
    QMovie* m_movie = nullptr;
};

class FaceWidget : public QWidget {
    Q_OBJECT
public:
    // Shows itself at once, its bottom-right corner on the anchor's top-right corner.
    FaceWidget(QWidget* parent, QAbstractButton* anchor, const FaceSelConfig& config);

    void loadItems();
    ui_controls::QWidgetListWidget* list() const { return m_list; }

signals:
    void s_faceSelSig(const QString& path);

public slots:
    void slot_itemClicked();
    void slot_itemWidgetNeedCreate(QListWidgetItem* item);
    void slot_widgetItemChanged(QWidget* widget, QListWidgetItem* item);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    FaceSelConfig m_config;
    QPointer<QAbstractButton> m_anchor;
    ui_controls::QWidgetListWidget* m_list = nullptr;
};
