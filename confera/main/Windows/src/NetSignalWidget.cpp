/*
 * Shows the network level as an icon and opens a detail dialog when the mouse is released over it.
 * setNetState stores the level and the paint event covers the empty picture with a matching part
 * of the full one. The dialog is created on the first release, kept in m_dialog and reused, and
 * its place is worked out anew each time.
 */
#include "confera_windows/NetSignalWidget.h"

#include <QEvent>
#include <QPainter>

#include "confera_logic/NetStatusRules.h"
#include "confera_windows/DlgNet.h"
#include "confera_windows/NetGauges.h"
#include "confera_services/UIInterface.h"
#include "plenova/Plenova.h"

NetSignalWidget::NetSignalWidget(QWidget* parent) : QWidget(parent) {
    loadNetPictures();
    setObjectName(QStringLiteral("NetSignalWidget"));
    m_empty.load(QStringLiteral(":/Res/net_min.png"));
    m_full.load(QStringLiteral(":/Res/net_max.png"));
    setMinimumSize(m_empty.size());
}

void NetSignalWidget::setNetState(int stateValue) {
    m_level = getMscIncInstance()->getNetSignalLevel(stateValue);
    update();
}

void NetSignalWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    const int x = (width() - m_empty.width()) / 2;
    const int y = (height() - m_empty.height()) / 2;
    painter.drawPixmap(x, y, m_empty);
    // Each level uncovers 5 pixels from the left: level 4 draws a strip 20 wide.
    if (m_level != 0)
        painter.drawPixmap(x, y, m_full, 0, 0, m_level * 5, height());
}

void NetSignalWidget::mousePressEvent(QMouseEvent*) { update(); }

void NetSignalWidget::enterEvent(QEvent*) { update(); }

void NetSignalWidget::leaveEvent(QEvent*) { update(); }

void NetSignalWidget::mouseReleaseEvent(QMouseEvent*) {
    update();
    UIInterface* ui = UIInterface::instance();
    QWidget* main = ui ? ui->mainWidget() : nullptr;
    if (!m_dialog) {
        // Without a main window (tests, early start) the icon's own window owns it.
        m_dialog = new DlgNet(main ? main : window());
        m_dialog->installEventFilter(this);
    }
    const QSize mainSize = main ? main->size() : window()->size();
    // The icon's lower left corner in window coordinates, the same system netDialogPosition
    // answers in.
    const QPoint at = mapTo(window(), QPoint(0, height()));
    // The dialog is a window of its own: placed in the main window's frame, moved on the screen.
    const QPoint placed = confera::netDialogPosition(at, size(), m_dialog->size(), mainSize);
    m_dialog->move(window()->mapToGlobal(placed));
    m_dialog->show();
}

bool NetSignalWidget::eventFilter(QObject* watched, QEvent* event) {
    // The press is only watched: the base class call lets it go on to the dialog, which still
    // handles it.
    if (watched == m_dialog && event->type() == QEvent::MouseButtonPress)
        m_dialog->raise();
    return QWidget::eventFilter(watched, event);
}
