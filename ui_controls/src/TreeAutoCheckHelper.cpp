/*
 * Keeps the check boxes in column 0 of a tree consistent between parents and children. A full
 * check or uncheck of a parent is pushed down by treeItemChanged, and a leaf's change is carried
 * up by updateParents. Writing a state leads back into treeItemChanged, so states are written just
 * where they differ, which ends the recursion.
 */
#include "ui_controls/TreeAutoCheckHelper.h"

#include <QTreeWidget>

namespace UICTL_HIDDEN ui_controls {

TreeAutoCheckHelper::TreeAutoCheckHelper(QTreeWidget* tree) : QObject(tree) {}

void TreeAutoCheckHelper::setAllTopLevel(Qt::CheckState state) {
    auto* tree = qobject_cast<QTreeWidget*>(parent());
    if (!tree)
        return;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        if (item->checkState(0) != state)
            item->setCheckState(0, state);
    }
}

void TreeAutoCheckHelper::uncheckAll() { setAllTopLevel(Qt::Unchecked); }

void TreeAutoCheckHelper::checkAll() { setAllTopLevel(Qt::Checked); }

void TreeAutoCheckHelper::itemClickedSlot(QTreeWidgetItem* item, int) {
    // Writing a state to an item that has none would give it a check box.
    if (!item || !item->data(0, Qt::CheckStateRole).isValid())
        return;
    // A partly checked item becomes Checked.
    item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TreeAutoCheckHelper::treeItemChanged(QTreeWidgetItem* item, int) {
    if (!item)
        return;
    // The copy matters: while the loop below checks two leaves, the first one's change turns this
    // parent partial, and the second turns it Checked again.
    const Qt::CheckState state = item->checkState(0);
    // A partial state sums up the children, so pushing it down would overwrite them.
    if (state == Qt::PartiallyChecked)
        return;
    if (item->childCount() > 0) {
        // Each child's change comes back here, so the cascade reaches the leaves, and they update
        // the parents.
        for (int i = 0; i < item->childCount(); ++i) {
            if (item->child(i)->checkState(0) != state)
                item->child(i)->setCheckState(0, state);
        }
    } else {
        updateParents(item);
    }
}

void TreeAutoCheckHelper::updateParents(QTreeWidgetItem* item) {
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent()) {
        int marked = 0;
        bool partly = false;
        for (int i = 0; i < parent->childCount(); ++i) {
            const Qt::CheckState s = parent->child(i)->checkState(0);
            if (s != Qt::Unchecked)
                ++marked;
            if (s == Qt::PartiallyChecked)
                partly = true;
        }
        // Two of three children checked give a partial parent. Three marked children with one of
        // them partial do too, which the count alone would miss.
        Qt::CheckState state = Qt::Checked;
        if (marked == 0)
            state = Qt::Unchecked;
        else if (marked < parent->childCount() || partly)
            state = Qt::PartiallyChecked;
        if (parent->checkState(0) != state)
            parent->setCheckState(0, state);
    }
}

}  // namespace ui_controls
