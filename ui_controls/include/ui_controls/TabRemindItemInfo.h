// A count badge over one tab of a QTabWidget.
#pragma once

#include "ui_controls/RemindItemInfo.h"

namespace UICTL_HIDDEN ui_controls {

class TabRemindItemInfo : public RemindItemInfo {
public:
    // host should be a QTabWidget; anything else is reported and gets an empty rectangle.
    TabRemindItemInfo(REMIND_TYPE type, QWidget* host, int tabIndex);

    QRect targetRect() const override;
    int tabIndex() const { return m_tabIndex; }

private:
    int m_tabIndex;
};

}  // namespace ui_controls
