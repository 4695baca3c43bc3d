#include "ui_controls/PopupInfoDlgForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace UICTL_HIDDEN ui_controls {

void PopupInfoDlgForm::setupUi(QWidget* bubble) {
    if (bubble->objectName().isEmpty())
        bubble->setObjectName(QStringLiteral("PopupInfoDlg"));
    bubble->resize(631, 90);
    verticalLayout = new QVBoxLayout(bubble);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    popTitle = new QWidget(bubble);
    popTitle->setObjectName(QStringLiteral("popTitle"));
    popTitle->setFixedHeight(24);
    horizontalLayout = new QHBoxLayout(popTitle);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(2);
    horizontalLayout->setContentsMargins(6, 4, 6, 0);
    popTitleIcon = new QLabel(popTitle);
    popTitleIcon->setObjectName(QStringLiteral("popTitleIcon"));
    popTitleIcon->setFixedSize(18, 18);
    popTitleIcon->setScaledContents(true);
    horizontalLayout->addWidget(popTitleIcon);
    popTitleTxt = new QLabel(popTitle);
    popTitleTxt->setObjectName(QStringLiteral("popTitleTxt"));
    popTitleTxt->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    horizontalLayout->addWidget(popTitleTxt);
    popCloseBtn = new QToolButton(popTitle);
    popCloseBtn->setObjectName(QStringLiteral("popCloseBtn"));
    popCloseBtn->setFixedSize(18, 18);
    popCloseBtn->setFocusPolicy(Qt::NoFocus);
    popCloseBtn->setIcon(QIcon(QStringLiteral(":/Res/pop_title_close.png")));
    horizontalLayout->addWidget(popCloseBtn);
    verticalLayout->addWidget(popTitle);

    PopupInfoLabel = new QLabel(bubble);
    PopupInfoLabel->setObjectName(QStringLiteral("PopupInfoLabel"));
    PopupInfoLabel->setWordWrap(true);
    PopupInfoLabel->setMargin(9);
    PopupInfoLabel->setOpenExternalLinks(true);
    verticalLayout->addWidget(PopupInfoLabel);

    operWidget = new QWidget(bubble);
    operWidget->setObjectName(QStringLiteral("operWidget"));
    operWidget->setFixedHeight(31);
    operWidgetLayout = new QHBoxLayout(operWidget);
    operWidgetLayout->setObjectName(QStringLiteral("operWidgetLayout"));
    operWidgetLayout->setSpacing(2);
    const QMargins m = operWidgetLayout->contentsMargins();
    operWidgetLayout->setContentsMargins(m.left(), 0, m.right(), m.bottom());
    notdisplayedNext = new QCheckBox(operWidget);
    notdisplayedNext->setObjectName(QStringLiteral("notdisplayedNext"));
    notdisplayedNext->setLayoutDirection(Qt::LeftToRight);
    operWidgetLayout->addWidget(notdisplayedNext);
    notdisplayedNextThisMt = new QCheckBox(operWidget);
    notdisplayedNextThisMt->setObjectName(QStringLiteral("notdisplayedNextThisMt"));
    notdisplayedNextThisMt->setLayoutDirection(Qt::LeftToRight);
    operWidgetLayout->addWidget(notdisplayedNextThisMt);
    operWidgetLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    userDefWidgets = new QHBoxLayout();
    userDefWidgets->setObjectName(QStringLiteral("userDefWidgets"));
    userDefWidgets->setSpacing(0);
    operWidgetLayout->addLayout(userDefWidgets);
    next_btn = new QToolButton(operWidget);
    next_btn->setObjectName(QStringLiteral("next_btn"));
    next_btn->setFixedWidth(65);
    operWidgetLayout->addWidget(next_btn);
    verticalLayout->addWidget(operWidget);

    QWidget::setTabOrder(notdisplayedNext, notdisplayedNextThisMt);
    QWidget::setTabOrder(notdisplayedNextThisMt, next_btn);
    retranslateUi(bubble);
}

void PopupInfoDlgForm::retranslateUi(QWidget*) {
    notdisplayedNext->setText(QCoreApplication::translate("PopupInfoDlg", "No longer show next time"));
    notdisplayedNextThisMt->setText(
        QCoreApplication::translate("PopupInfoDlg", "No longer show in this xxx"));
    next_btn->setText(QCoreApplication::translate("PopupInfoDlg", "Next"));
}

}  // namespace ui_controls
