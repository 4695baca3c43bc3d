// The widgets of the help bubble (object names as the style sheet addresses them), built in code.
#pragma once

#include "ui_controls/Namespace.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace UICTL_HIDDEN ui_controls {

class PopupInfoDlgForm {
public:
    void setupUi(QWidget* bubble);
    void retranslateUi(QWidget* bubble);

    QVBoxLayout* verticalLayout = nullptr;
    QWidget* popTitle = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* popTitleIcon = nullptr;
    QLabel* popTitleTxt = nullptr;
    QToolButton* popCloseBtn = nullptr;
    QLabel* PopupInfoLabel = nullptr;
    QWidget* operWidget = nullptr;
    QHBoxLayout* operWidgetLayout = nullptr;
    QCheckBox* notdisplayedNext = nullptr;
    QCheckBox* notdisplayedNextThisMt = nullptr;
    QHBoxLayout* userDefWidgets = nullptr;
    QToolButton* next_btn = nullptr;
};

}  // namespace ui_controls
