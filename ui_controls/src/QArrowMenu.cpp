#include "ui_controls/QArrowMenu.h"

#include <QAction>
#include <QVBoxLayout>

#include "qtutil/ScreenHelpers.h"
#include "ui_controls/QActionBtn.h"
#include "ui_controls/StyleHelpers.h"

namespace UICTL_HIDDEN ui_controls {

QArrowMenu::QArrowMenu(int arrowSide, QWidget* parent) : QArrowDialog(arrowSide, parent) {
    auto* column = new QWidget(this);
    m_columnLayout = new QVBoxLayout(column);
    m_columnLayout->setContentsMargins(0, 0, 0, 0);
    m_columnLayout->setSpacing(0);
    setContentWidget(column);
}

void QArrowMenu::addAction(QAction* action) {
    auto* button = new QActionBtn(this, action, 0xffff);
    const int icon = int(24 * qtutil::getScreenScale());
    button->setIconSize(QSize(icon, icon));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_columnLayout->addWidget(button);
    if (!m_buttons.isEmpty()) {
        for (QActionBtn* end : {m_buttons.first(), m_buttons.last()}) {
            end->setObjectName(QString());
            repolishWidget(end);
        }
    }
    m_buttons.append(button);
    m_buttons.first()->setObjectName(QStringLiteral("menu_first"));
    m_buttons.last()->setObjectName(QStringLiteral("menu_last"));
    repolishWidget(m_buttons.first());
    repolishWidget(m_buttons.last());
    if (action)
        connect(action, &QAction::triggered, this, &QWidget::close);
}

}  // namespace ui_controls
