#include "ui_controls/CTabWidget.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace UICTL_HIDDEN ui_controls {

CTabWidget::CTabWidget(QWidget* parent) : QWidget(parent) {
    m_tabBar = new QFrame(this);
    m_tabBar->setObjectName(QStringLiteral("CTabBar"));
    m_tabBar->setFrameShape(QFrame::NoFrame);
    // The row of tabs keeps the height of its tabs; the pages take the rest.
    m_tabBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_panel = new QStackedWidget(this);
    m_panel->setObjectName(QStringLiteral("CTabPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabBar);
    layout->addWidget(m_panel);

    auto* barLayout = new QHBoxLayout(m_tabBar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);
    m_buttonRow = new QHBoxLayout;
    m_buttonRow->setContentsMargins(0, 0, 0, 0);
    m_buttonRow->setSpacing(0);
    barLayout->addLayout(m_buttonRow);
    barLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_buttonGroup = new QButtonGroup(this);
    m_buttonGroup->setExclusive(true);
    connect(m_panel, &QStackedWidget::currentChanged, this, &CTabWidget::slot_currentChanged);
}

int CTabWidget::addTab(QWidget* page, const QString& text) { return insertTab(-1, page, text); }

int CTabWidget::insertTab(int index, QWidget* page, const QString& text) {
    return insertTab(index, page, QIcon(), text);
}

int CTabWidget::insertTab(int index, QWidget* page, const QIcon& icon, const QString& text) {
    if (!page)
        return -1;
    auto* button = new QToolButton(m_tabBar);
    button->setObjectName(QStringLiteral("CTabButton"));
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setCheckable(true);
    button->setIconSize(m_iconSize);
    button->setIcon(icon);
    button->setText(text);
    m_buttonGroup->addButton(button);
    if (index < 0 || index > m_buttons.size())
        index = m_buttons.size();
    m_buttons.insert(index, button);
    connect(button, &QToolButton::clicked, this, &CTabWidget::slot_BtnClicked);
    m_buttonRow->insertWidget(index, button);
    const int at = m_panel->insertWidget(index, page);
    // A page inserted before the current one moves it without a signal.
    m_currentIndex = m_panel->currentIndex();
    return at;
}

void CTabWidget::removeTab(int index) {
    if (index < 0 || index >= m_buttons.size())
        return;
    QToolButton* button = m_buttons.takeAt(index);
    m_buttonGroup->removeButton(button);
    m_buttonRow->removeWidget(button);
    button->hide();
    button->deleteLater();
    if (QWidget* page = m_panel->widget(index)) {
        m_panel->removeWidget(page);
        // The page goes back to the caller, not to die with the panel.
        page->setParent(nullptr);
    }
    m_currentIndex = m_panel->currentIndex();
}

void CTabWidget::setTabText(int index, const QString& text) {
    if (index >= 0 && index < m_buttons.size())
        m_buttons.at(index)->setText(text);
}

QAbstractButton* CTabWidget::tabButton(int index) const {
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

QWidget* CTabWidget::pageAt(int index) const { return m_panel->widget(index); }

void CTabWidget::setCurrentIndex(int index) { m_panel->setCurrentIndex(index); }

void CTabWidget::setCurrentWidget(QWidget* widget) { m_panel->setCurrentWidget(widget); }

void CTabWidget::slot_BtnClicked() {
    const int index = m_buttons.indexOf(qobject_cast<QToolButton*>(sender()));
    if (index >= 0)
        m_panel->setCurrentIndex(index);
}

void CTabWidget::slot_currentChanged(int index) {
    if (index < 0 || index >= m_buttons.size())
        return;
    m_buttons.at(index)->setChecked(true);
    // Removing the current page brings another one to the same index: a change all the same.
    if (index != m_currentIndex || m_panel->widget(index) != m_currentPage) {
        m_currentIndex = index;
        m_currentPage = m_panel->widget(index);
        emit currentChanged(index);
    }
}

}  // namespace ui_controls
