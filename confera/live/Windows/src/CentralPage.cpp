/*
 * Builds the central page of the meeting window: a stack with the live layout canvas for the host
 * and a WatchUI for the others, above a control bar. The constructor connects the engine's
 * broadcast, login and role notices, which lead to updateCurrentState(), where the page is chosen
 * and the layout is committed while a broadcast runs. The canvas's parent, m_pageHost, has its
 * background drawn by eventFilter() from the picture that LiveViewControl holds.
 */
#include "confera_live_windows/CentralPage.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "confera_live_logic/LivePageRules.h"
#include "confera_live_windows/LiveView.h"
#include "confera_live_windows/LiveViewControl.h"
#include "confera_live_windows/WatchUI.h"
#include "confera_services/ControlBarOpener.h"
#include "plenova/Plenova.h"

CentralPage::CentralPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CentralPage"));
    setWindowTitle(QStringLiteral("CentralPage"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("watchWidget"));
    m_pageHost = new QWidget(m_stack);
    m_pageHost->setObjectName(QStringLiteral("pageHost"));
    m_liveView = new LiveView(m_pageHost);
    m_liveView->setObjectName(QStringLiteral("liveView"));
    m_liveView->setGeometry(220, 130, 256, 192);
    m_pageNormal = new WatchUI(nullptr);
    m_pageNormal->setObjectName(QStringLiteral("pageNormal"));
    m_stack->addWidget(m_pageHost);
    m_stack->addWidget(m_pageNormal);
    m_stack->setCurrentIndex(confera::kCentralHostPage);
    // The control bar (the sharing folder's); without one an empty place.
    m_controlWidget = confera::ControlBarOpener::create(this);
    // An empty widget of height 0 lets the layout, the object name and controlWidgetHeight() work
    // without a null check.
    if (!m_controlWidget) {
        m_controlWidget = new QWidget(this);
        m_controlWidget->setFixedHeight(0);
    }
    m_controlWidget->setObjectName(QStringLiteral("mainControlWidget"));
    column->addWidget(m_stack);
    column->addWidget(m_controlWidget);

    CBroadCast* broadcast = getBroadCastInstance();
    connect(broadcast, &CBroadCast::s_startBroadCastRsp, this, &CentralPage::updateCurrentState);
    connect(broadcast, &CBroadCast::s_stopBroadCastRsp, this, &CentralPage::updateCurrentState);
    connect(getLoginMgrInstance(), &CLoginMgr::s_afterLoginSuccess, this, &CentralPage::ss_afterLoginSuccess);
    connect(getMemberInstance(), &CMemberMgr::s_actorTypeChanged, this, &CentralPage::ss_actorTypeChanged);
    m_background = QPixmap();
    LiveViewControl::instance()->setCurrentView(m_liveView);
    // The bar must exist by now, since its height goes into the size, which is worked out once and
    // then fixed.
    const QSize fixed =
        confera::centralPageFixedSize(QApplication::desktop()->width(), controlWidgetHeight());
    setFixedWidth(fixed.width());
    setFixedHeight(fixed.height());
    m_pageHost->installEventFilter(this);
}

int CentralPage::controlWidgetHeight() const { return m_controlWidget->height(); }

void CentralPage::updateCurrentState() {
    m_stack->setCurrentIndex(confera::centralPageIndex(getMemberInstance()->isHost()));
    if (getBroadCastInstance()->isBroadcasting())
        m_liveView->commitLayout();
}

void CentralPage::ss_afterLoginSuccess() { updateCurrentState(); }

void CentralPage::ss_actorTypeChanged(short termId, char, char) {
    if (termId == getMemberInstance()->myTermId())
        updateCurrentState();
}

bool CentralPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_pageHost || event->type() != QEvent::Paint)
        return QWidget::eventFilter(watched, event);
    // The filter runs before the page host's own paint event, and the base call returns false, so
    // that event still runs and the child canvas paints on top of the background.
    QPainter painter(m_pageHost);
    const QSize pageSize = m_pageHost->size();
    // Smooth scaling is costly, so the scaled pixmap is kept together with the page size it was
    // made for; a count of 0 tells the rule that nothing has been scaled yet.
    if (confera::centralBackgroundStale(m_backgroundScales == 0, m_backgroundSize, pageSize)) {
        const QImage background = LiveViewControl::instance()->backgroundImage();
        m_background =
            QPixmap::fromImage(background.scaled(pageSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_backgroundSize = pageSize;
        ++m_backgroundScales;
    }
    painter.drawPixmap(m_pageHost->rect(), m_background);
    return QWidget::eventFilter(watched, event);
}
