// The widgets of a StandardTitleBar, built on it.
#pragma once

#include "ui_controls/Namespace.h"

class QHBoxLayout;
class QLabel;
class QWidget;

namespace UICTL_HIDDEN ui_controls {

class QActionStyleBtn;

class StandardTitleBarForm {
public:
    void setupUi(QWidget* titleBar);

    QHBoxLayout* horizontalLayout = nullptr;
    QHBoxLayout* lexBtnsLayout = nullptr;
    QLabel* titleIcon = nullptr;
    QLabel* titleText = nullptr;
    QHBoxLayout* rexBtnsLayout = nullptr;
    QActionStyleBtn* titleMinBtn = nullptr;
    QActionStyleBtn* titleRestoreBtn = nullptr;
    QActionStyleBtn* titleMaxBtn = nullptr;
    QActionStyleBtn* titleCloseBtn = nullptr;
};

}  // namespace ui_controls
