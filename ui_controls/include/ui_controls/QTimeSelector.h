// A line edit for a time of day ("hh:mm"); a press opens a frameless popup with an hour list and a
// minute list under it, which closes when it loses the activation. GUI thread only.
#pragma once

#include <QLineEdit>
#include <QTime>

#include "ui_controls/Namespace.h"

class QListWidget;
class QListWidgetItem;

namespace UICTL_HIDDEN ui_controls {

class QNoNCDialog;

class QTimeSelector : public QLineEdit {
    Q_OBJECT
public:
    explicit QTimeSelector(QWidget* parent = nullptr);

    // Invalid when the text is no "hh:mm".
    QTime time() const;
    void setTime(const QTime& time);

    QNoNCDialog* popup() const { return m_popup; }
    QListWidget* hourList() const { return m_hourList; }
    QListWidget* minuteList() const { return m_minuteList; }

private slots:
    void slot_WindowActiveChanged(bool active);
    void slot_itemClicked(QListWidgetItem* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QNoNCDialog* m_popup;
    QListWidget* m_hourList;
    QListWidget* m_minuteList;
};

}  // namespace ui_controls
