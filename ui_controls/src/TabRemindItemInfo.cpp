/*
 * Gives a reminder the rectangle of one tab in its host's tab bar. It is looked up on each call,
 * so it follows tabs that move or change size.
 */
#include "ui_controls/TabRemindItemInfo.h"

#include <QTabBar>
#include <QTabWidget>

#include "scrivo/Scrivo.h"

namespace UICTL_HIDDEN ui_controls {

TabRemindItemInfo::TabRemindItemInfo(REMIND_TYPE type, QWidget* host, int tabIndex)
    : RemindItemInfo(type, host), m_tabIndex(tabIndex) {}

QRect TabRemindItemInfo::targetRect() const {
    auto* tabs = qobject_cast<QTabWidget*>(host());
    if (!tabs) {
        ScrivoAssert("host is a QTabWidget", "Assert", "ui_controls/QDataRemind", __LINE__);
        // A null host ends here too, with an empty rectangle.
        return QRect(0, 0, 0, 0);
    }
    return tabs->tabBar()->tabRect(m_tabIndex);
}

}  // namespace ui_controls
