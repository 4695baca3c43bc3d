#include "ui_controls/StandardTitleBarForm.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

#include "ui_controls/QActionStyleBtn.h"

namespace UICTL_HIDDEN ui_controls {

namespace {

QActionStyleBtn* makeButton(QWidget* parent, const char* name, const char* toolTip) {
    auto* button = new QActionStyleBtn(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QCoreApplication::translate("standardTitleBar", toolTip));
    return button;
}

}  // namespace

void StandardTitleBarForm::setupUi(QWidget* titleBar) {
    if (titleBar->objectName().isEmpty())
        titleBar->setObjectName(QStringLiteral("standardTitleBar"));
    titleBar->resize(560, 54);
    horizontalLayout = new QHBoxLayout(titleBar);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(2);
    horizontalLayout->setContentsMargins(9, 3, 3, 0);
    lexBtnsLayout = new QHBoxLayout;
    lexBtnsLayout->setObjectName(QStringLiteral("lexBtnsLayout"));
    lexBtnsLayout->setSpacing(0);
    horizontalLayout->addLayout(lexBtnsLayout);

    titleIcon = new QLabel(titleBar);
    titleIcon->setObjectName(QStringLiteral("titleIcon"));
    horizontalLayout->addWidget(titleIcon);
    titleText = new QLabel(titleBar);
    titleText->setObjectName(QStringLiteral("titleText"));
    titleText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    horizontalLayout->addWidget(titleText);

    rexBtnsLayout = new QHBoxLayout;
    rexBtnsLayout->setObjectName(QStringLiteral("rexBtnsLayout"));
    rexBtnsLayout->setSpacing(0);
    titleMinBtn = makeButton(titleBar, "titleMinBtn", QT_TRANSLATE_NOOP("standardTitleBar", "Minimize"));
    titleMinBtn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    titleRestoreBtn =
        makeButton(titleBar, "titleRestoreBtn", QT_TRANSLATE_NOOP("standardTitleBar", "Restoration"));
    titleMaxBtn = makeButton(titleBar, "titleMaxBtn", QT_TRANSLATE_NOOP("standardTitleBar", "Maximize"));
    titleCloseBtn = makeButton(titleBar, "titleCloseBtn", QT_TRANSLATE_NOOP("standardTitleBar", "Close"));
    titleCloseBtn->setAutoRaise(false);
    for (QActionStyleBtn* button : {titleMinBtn, titleRestoreBtn, titleMaxBtn, titleCloseBtn})
        rexBtnsLayout->addWidget(button, 0, Qt::AlignTop);
    horizontalLayout->addLayout(rexBtnsLayout);

    QWidget::setTabOrder(titleMinBtn, titleRestoreBtn);
    QWidget::setTabOrder(titleRestoreBtn, titleMaxBtn);
    QWidget::setTabOrder(titleMaxBtn, titleCloseBtn);
}

}  // namespace ui_controls
