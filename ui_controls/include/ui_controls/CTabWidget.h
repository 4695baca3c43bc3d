// The kit's tab widget: a row of checkable tool buttons ("CTabButton") in a bar ("CTabBar") above
// a stacked panel ("CTabPanel"); the style sheet gives the tabs their look. GUI thread only.
#pragma once

#include <QIcon>
#include <QList>
#include <QSize>
#include <QWidget>

#include "ui_controls/Namespace.h"

class QAbstractButton;
class QButtonGroup;
class QFrame;
class QHBoxLayout;
class QStackedWidget;
class QToolButton;

namespace UICTL_HIDDEN ui_controls {

class CTabWidget : public QWidget {
    Q_OBJECT
public:
    explicit CTabWidget(QWidget* parent = nullptr);

    int addTab(QWidget* page, const QString& text);
    // index -1 appends; returns the page's index, or -1 for a null page.
    int insertTab(int index, QWidget* page, const QString& text);
    int insertTab(int index, QWidget* page, const QIcon& icon, const QString& text);
    // The page is taken out of the panel but not deleted.
    void removeTab(int index);
    void setTabText(int index, const QString& text);
    QAbstractButton* tabButton(int index) const;
    QWidget* pageAt(int index) const;
    int currentIndex() const { return m_currentIndex; }
    int count() const { return m_buttons.size(); }
    QStackedWidget* panel() const { return m_panel; }
    QFrame* tabBar() const { return m_tabBar; }

signals:
    void currentChanged(int index);

public slots:
    void setCurrentIndex(int index);
    void setCurrentWidget(QWidget* widget);
    void slot_BtnClicked();
    void slot_currentChanged(int index);

private:
    int m_currentIndex = -1;
    QWidget* m_currentPage = nullptr;
    QList<QToolButton*> m_buttons;
    QStackedWidget* m_panel;
    QFrame* m_tabBar;
    QHBoxLayout* m_buttonRow;
    QButtonGroup* m_buttonGroup;
    QSize m_iconSize = QSize(16, 16);
};

}  // namespace ui_controls
