#include "confera_chat_windows/FaceWidget.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidgetItem>
#include <QMovie>
#include <QResource>
#include <QVBoxLayout>

#include "confera_chat_logic/FaceFileOrder.h"
#include "qtutil/AppFolder.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/QWidgetListWidget.h"

namespace {

QSize scaledFaceSize(int width, int height) {
    const float scale = qtutil::getScreenScale();
    return QSize(int(width * scale), int(height * scale));
}

}  // namespace

bool FaceSelConfig::registerFaceResource() {
    static bool registered = false;
    if (!registered)
        registered = QResource::registerResource(qtutil::getAppDirPath() + QStringLiteral("chat_faces.rcc"));
    return registered;
}

FaceSelConfig FaceSelConfig::fromFolder(const QString& folder) {
    registerFaceResource();
    FaceSelConfig config;
    config.cellSize = scaledFaceSize(28, 28);
    const QDir dir(folder);
    if (dir.exists())
        config.paths = confera_chat::faceFilePaths(folder, dir.entryList(QDir::Files));
    return config;
}

FaceListItemWidget::FaceListItemWidget(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    row->addWidget(m_label);
    m_movie = new QMovie(this);
}

void FaceListItemWidget::setMovie(const QString& path, const QSize& size) {
    m_movie->stop();
    m_movie->setFileName(path);
    m_label->setMovie(m_movie);
    m_movie->setScaledSize(size);
    m_movie->jumpToFrame(0);
}

QString FaceListItemWidget::fileName() const { return m_movie->fileName(); }

void FaceListItemWidget::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    emit s_clicked();
}

void FaceListItemWidget::enterEvent(QEvent* event) {
    QWidget::enterEvent(event);
    m_movie->start();
}

void FaceListItemWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    m_movie->stop();
    m_movie->jumpToFrame(0);
}

FaceWidget::FaceWidget(QWidget* parent, QAbstractButton* anchor, const FaceSelConfig& config)
    : QWidget(parent, Qt::Popup), m_config(config), m_anchor(anchor) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("imImageSelpage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_list = new ui_controls::QWidgetListWidget(this);
    m_list->setObjectName(QStringLiteral("faceImgList"));
    m_list->setViewMode(QListView::IconMode);
    column->addWidget(m_list);

    const QSize grid = m_config.cellSize + QSize(8, 8);
    m_list->setItemsSizeHint(grid + QSize(m_list->spacing(), m_list->spacing()));
    connect(m_list, &ui_controls::QWidgetListWidget::s_itemWidgetNeedCreate, this,
            &FaceWidget::slot_itemWidgetNeedCreate);
    connect(m_list, &ui_controls::QWidgetListWidget::s_widgetItemChanged, this,
            &FaceWidget::slot_widgetItemChanged);
    loadItems();

    setFixedSize(scaledFaceSize(460, 230));
    if (m_anchor) {
        const QPoint corner = m_anchor->mapToGlobal(m_anchor->rect().topRight());
        move(corner.x() - width() + 1, corner.y() - height() + 1);
    }
    show();
}

void FaceWidget::loadItems() {
    for (const QString& path : m_config.paths) {
        auto* item = new QListWidgetItem;
        item->setData(Qt::UserRole, path);
        m_list->insertItem(m_list->count(), item);
    }
}

void FaceWidget::slot_itemWidgetNeedCreate(QListWidgetItem* item) {
    auto* cell = new FaceListItemWidget;
    connect(cell, &FaceListItemWidget::s_clicked, this, &FaceWidget::slot_itemClicked);
    m_list->setItemWidget(item, cell);
    slot_widgetItemChanged(cell, item);
}

void FaceWidget::slot_widgetItemChanged(QWidget* widget, QListWidgetItem* item) {
    auto* cell = qobject_cast<FaceListItemWidget*>(widget);
    if (cell && item)
        cell->setMovie(item->data(Qt::UserRole).toString(), m_config.cellSize);
}

void FaceWidget::slot_itemClicked() {
    auto* cell = qobject_cast<FaceListItemWidget*>(sender());
    if (!cell) {
        qWarning("FaceWidget: a click from something that is no emoticon cell");
        return;
    }
    emit s_faceSelSig(cell->fileName());
    close();
}

void FaceWidget::closeEvent(QCloseEvent* event) {
    if (m_anchor) {
        const QRect anchorArea(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size());
        if (!anchorArea.contains(QCursor::pos()))
            m_anchor->setChecked(false);
    }
    QWidget::closeEvent(event);
}
