#include "ui_controls/QWidgetListWidget.h"

#include <QCoreApplication>
#include <QScrollBar>

namespace UICTL_HIDDEN ui_controls {

QWidgetListWidget::QWidgetListWidget(QWidget* parent) : QListWidget(parent) {
    setMovement(QListView::Static);
    setItemsSizeHint(QSize(64, 64));
    setUniformItemSizes(true);
}

QWidgetListWidget::~QWidgetListWidget() {
    // The row widgets die with the viewport, after this part of the list is gone.
    for (QWidget* widget : m_widgetItems.keys() + m_freeWidgets)
        disconnect(widget, nullptr, this, nullptr);
}

void QWidgetListWidget::setItemsSizeHint(const QSize& size) {
    const QSize itemSize = size - QSize(spacing(), spacing());
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(itemSize);
    setGridSize(size);
}

void QWidgetListWidget::insertItem(int row, QListWidgetItem* item) {
    item->setSizeHint(gridSize() - QSize(spacing(), spacing()));
    QListWidget::insertItem(row, item);
}

QWidget* QWidgetListWidget::widgetOf(QListWidgetItem* item) const { return m_widgetItems.key(item, nullptr); }

void QWidgetListWidget::setItemWidget(QListWidgetItem* item, QWidget* widget) {
    QWidget* old = widgetOf(item);
    if (old == widget)
        return;
    if (widget) {
        // A widget moved here from another row leaves that row first.
        if (QListWidgetItem* before = m_widgetItems.value(widget, nullptr))
            QListWidget::removeItemWidget(before);
        m_freeWidgets.removeAll(widget);
        m_widgetItems.insert(widget, item);
        connect(widget, &QObject::destroyed, this, &QWidgetListWidget::slot_widgetDestroyed,
                Qt::UniqueConnection);
    }
    if (old) {
        // The view would schedule the old widget's deletion; it is kept for reuse instead.
        m_widgetItems.remove(old);
        QListWidget::setItemWidget(item, widget);
        recycle(old);
    } else {
        QListWidget::setItemWidget(item, widget);
    }
    if (widget)
        widget->show();
}

void QWidgetListWidget::recycle(QWidget* widget) {
    m_widgetItems.remove(widget);
    // QAbstractItemView deletes an index widget it releases later; that deletion is taken back.
    QCoreApplication::removePostedEvents(widget, QEvent::DeferredDelete);
    widget->hide();
    if (!m_freeWidgets.contains(widget))
        m_freeWidgets.append(widget);
    emit s_widgetItemChanged(widget, nullptr);
}

QListWidgetItem* QWidgetListWidget::takeItem(int row) {
    QListWidgetItem* it = item(row);
    if (!it)
        return nullptr;
    if (QWidget* widget = widgetOf(it)) {
        QListWidget::removeItemWidget(it);
        recycle(widget);
    }
    return QListWidget::takeItem(row);
}

void QWidgetListWidget::removeItem(QListWidgetItem* item) {
    if (!item || item->listWidget() != this)
        return;
    delete takeItem(row(item));
}

void QWidgetListWidget::clear() {
    const QList<QWidget*> shown = m_widgetItems.keys();
    for (QWidget* widget : shown)
        QListWidget::removeItemWidget(m_widgetItems.value(widget));
    QListWidget::clear();
    for (QWidget* widget : shown)
        recycle(widget);
}

void QWidgetListWidget::slot_widgetDestroyed(QObject* object) {
    auto* widget = static_cast<QWidget*>(object);
    m_widgetItems.remove(widget);
    m_freeWidgets.removeAll(widget);
}

void QWidgetListWidget::visibleRows(int& first, int& last) const {
    const QSize g = gridSize();
    const QPoint o(horizontalOffset(), verticalOffset());
    const QSize v = viewport()->size();
    const bool wrapping = isWrapping();
    const bool vertical =
        (flow() == QListView::TopToBottom && !wrapping) || (flow() == QListView::LeftToRight && wrapping);
    if (g.width() <= 0 || g.height() <= 0) {
        first = 0;
        last = -1;
        return;
    }
    int firstLine, lastLine;
    if (vertical) {
        firstLine = o.y() / g.height();
        lastLine = (o.y() + v.height() + g.height() - 1) / g.height();
    } else {
        firstLine = o.x() / g.width();
        lastLine = (o.x() + v.width() + g.width() - 1) / g.width();
    }
    int perLine = 1;
    if (wrapping)
        perLine = flow() == QListView::TopToBottom ? v.height() / g.height() : v.width() / g.width();
    first = qMin(firstLine * perLine, count());
    last = qMin(lastLine * perLine - 1, count());
}

void QWidgetListWidget::updateItemViews() {
    int first = 0, last = -1;
    visibleRows(first, last);
    const QList<QWidget*> shown = m_widgetItems.keys();
    for (QWidget* widget : shown) {
        QListWidgetItem* it = m_widgetItems.value(widget);
        const int r = row(it);
        if (r < first || r > last) {
            QListWidget::removeItemWidget(it);
            recycle(widget);
        }
    }
    for (int r = first; r <= last; ++r) {
        QListWidgetItem* it = item(r);
        if (!it)
            continue;
        if (QWidget* widget = widgetOf(it)) {
            widget->setGeometry(visualItemRect(it));
        } else if (m_freeWidgets.isEmpty()) {
            emit s_itemWidgetNeedCreate(it);
        } else {
            QWidget* widget = m_freeWidgets.takeFirst();
            setItemWidget(it, widget);
            emit s_widgetItemChanged(widget, it);
        }
    }
}

void QWidgetListWidget::paintEvent(QPaintEvent* event) {
    updateItemViews();
    QListWidget::paintEvent(event);
}

}  // namespace ui_controls
