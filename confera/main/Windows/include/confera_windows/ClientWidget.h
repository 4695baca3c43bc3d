// The meeting main dialog's client area: the button bar beside the central page, and a small
// button at the right edge, shown only while the mouse is over that edge, that collapses or expands
// the members and chat bar. GUI thread only.
#pragma once

#include <QRect>
#include <QWidget>

#include "ui_controls/RemindItemInfo.h"

class MainBtnsWidget;
class QMouseEvent;
class QToolButton;

class ClientWidget : public QWidget {
    Q_OBJECT
public:
    explicit ClientWidget(QWidget* parent);

    QToolButton* expandButton() const { return m_expandBtn; }
    QRect hotZone() const { return m_hotZone; }
    MainBtnsWidget* buttonBar() const { return m_buttonBar; }
    QWidget* centralPage() const { return m_centralPage; }
    // Shows the expand button when the cursor is in the hot zone.
    void updateExpandBtnVisible();

signals:
    void s_expand(bool expand);

public slots:
    void slot_expandBtnClicked(bool checked);
    void slot_dataRemindUpdated(ui_controls::RemindItemInfo::REMIND_TYPE type, int count);
    void slot_mouseMoveEvent(QMouseEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initUI();
    void setExpandIcon(bool collapsed);
    void layoutExpandBtn();

    MainBtnsWidget* m_buttonBar = nullptr;
    // The central page, or a plain place while no page maker is set.
    QWidget* m_centralPage = nullptr;
    QToolButton* m_expandBtn = nullptr;
    QRect m_hotZone;
};
