// Keeps the column-0 check boxes of a tree consistent: a checked or unchecked parent passes its
// state down to all children, and children's states decide their parents' (partly checked when
// mixed). Its parent is the tree; the owner connects the tree's itemChanged and itemClicked to
// treeItemChanged and itemClickedSlot. GUI thread only.
#pragma once

#include <QObject>

#include "ui_controls/Namespace.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace UICTL_HIDDEN ui_controls {

class TreeAutoCheckHelper : public QObject {
    Q_OBJECT
public:
    explicit TreeAutoCheckHelper(QTreeWidget* tree);

public slots:
    void uncheckAll();
    void checkAll();
    void treeItemChanged(QTreeWidgetItem* item, int column);
    void itemClickedSlot(QTreeWidgetItem* item, int column);

private:
    void setAllTopLevel(Qt::CheckState state);
    static void updateParents(QTreeWidgetItem* item);
};

}  // namespace ui_controls
