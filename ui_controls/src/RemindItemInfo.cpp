#include "ui_controls/RemindItemInfo.h"

#include <QEvent>

#include "ui_controls/QDataRemindCtrl.h"

namespace UICTL_HIDDEN ui_controls {

RemindItemInfo::RemindItemInfo(REMIND_TYPE type, QWidget* host)
    : QLabel(host), m_remindType(type), m_host(host) {
    setAlignment(Qt::AlignCenter);
    hide();
    if (host)
        host->installEventFilter(this);
    QDataRemindCtrl::instance()->bindBadge(this);
}

RemindItemInfo::~RemindItemInfo() { QDataRemindCtrl::instance()->unbindBadge(this); }

QRect RemindItemInfo::targetRect() const { return m_host ? QRect(QPoint(0, 0), m_host->size()) : QRect(); }

bool RemindItemInfo::eventFilter(QObject* watched, QEvent* event) {
    const bool result = QLabel::eventFilter(watched, event);
    if (watched == m_host && event->type() == QEvent::Resize) {
        const QRect r = targetRect();
        move(r.topLeft());
        setFixedSize(r.size());
    }
    return result;
}

void RemindItemInfo::setCountValue(int count) {
    m_count = count < 100 ? count : 99;
    setVisible(m_count != 0);
    setText(QString::number(m_count));
    repaint();
}

}  // namespace ui_controls
