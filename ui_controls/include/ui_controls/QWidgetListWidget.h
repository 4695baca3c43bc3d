// A list whose rows show widgets, made only for the rows in view and recycled when rows scroll
// out of it. The owner answers s_itemWidgetNeedCreate by making a widget for the item and calling
// setItemWidget; s_widgetItemChanged tells that a free widget now shows another item (a null item:
// it went back to the free list). GUI thread only.
#pragma once

#include <QHash>
#include <QList>
#include <QListWidget>

#include "ui_controls/Namespace.h"

namespace UICTL_HIDDEN ui_controls {

class QWidgetListWidget : public QListWidget {
    Q_OBJECT
public:
    explicit QWidgetListWidget(QWidget* parent = nullptr);
    ~QWidgetListWidget() override;

    // Items get size - (spacing, spacing); the grid becomes size.
    void setItemsSizeHint(const QSize& size);
    void insertItem(int row, QListWidgetItem* item);
    void setItemWidget(QListWidgetItem* item, QWidget* widget);
    QListWidgetItem* takeItem(int row);
    void removeItem(QListWidgetItem* item);
    // The rows in view; last is first - 1 when none is.
    void visibleRows(int& first, int& last) const;

    // Widgets kept for reuse (hidden), and the widgets shown with their items.
    const QList<QWidget*>& freeWidgets() const { return m_freeWidgets; }
    const QHash<QWidget*, QListWidgetItem*>& shownWidgets() const { return m_widgetItems; }

signals:
    void s_itemWidgetNeedCreate(QListWidgetItem* item);
    void s_widgetItemChanged(QWidget* widget, QListWidgetItem* item);

public slots:
    void clear();
    void slot_widgetDestroyed(QObject* object);
    void updateItemViews();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* widgetOf(QListWidgetItem* item) const;
    void recycle(QWidget* widget);

    QList<QWidget*> m_freeWidgets;
    QHash<QWidget*, QListWidgetItem*> m_widgetItems;
};

}  // namespace ui_controls
