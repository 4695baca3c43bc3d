/*
 * Paints a picture inside a computed rectangle and fills the rest of the widget with black. The
 * rectangle depends on the widget's size, the picture's size and the fit mode; it is recomputed on
 * resize and merely read while painting. The broadcast signals are connected directly, and the
 * live data slot logs a warning when data arrives outside a broadcast or cannot be fetched.
 */
#include "confera_live_windows/WatchUI.h"

#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "confera_live_logic/LivePageRules.h"
#include "confera_shared/MainLog.h"
#include "plenova/Plenova.h"

WatchUI::WatchUI(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("WatchUI"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    auto* pageDefault = new QWidget(m_stack);
    pageDefault->setObjectName(QStringLiteral("pageDefault"));
    auto* defaultColumn = new QVBoxLayout(pageDefault);
    defaultColumn->setSpacing(6);
    defaultColumn->setContentsMargins(11, 11, 11, 11);
    m_label = new QLabel(tr("To be continued!"), pageDefault);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignCenter);
    defaultColumn->addWidget(m_label);
    auto* pageShow = new QWidget(m_stack);
    pageShow->setObjectName(QStringLiteral("pageShow"));
    m_stack->addWidget(pageDefault);
    m_stack->addWidget(pageShow);
    m_stack->setCurrentIndex(0);
    column->addWidget(m_stack);
    initWatch();
    m_label->hide();
}

void WatchUI::initWatch() {
    // An empty rectangle means there is nothing to draw yet, and paintEvent then blackens the
    // whole widget.
    m_pictureRect = QRect(0, 0, 0, 0);
    m_fitMode = confera::kWatchFitMode;
    CBroadCast* broadcast = getBroadCastInstance();
    // With a direct connection the slots run in the thread that emits the signal, before the emit
    // returns. Code added to them must not assume the GUI thread and should be quick.
    connect(broadcast, &CBroadCast::s_broadCastData, this, &WatchUI::slot_liveData, Qt::DirectConnection);
    connect(broadcast, &CBroadCast::s_speedStatic, this, &WatchUI::slot_speedStatic, Qt::DirectConnection);
}

QRect WatchUI::pictureRect(int mode) const {
    return confera::watchPictureRect(size(), m_picture.size(), mode);
}

void WatchUI::slot_liveData(short id) {
    CBroadCast* broadcast = getBroadCastInstance();
    if (!broadcast->isBroadcasting())
        confera::mainLogWarn("live Data notify, but not living !!!");
    Plenova::LiveData data;
    if (!broadcast->getLiveData(id, data))
        confera::mainLogWarn("live Data notify, but get data  error !!!");
}

void WatchUI::slot_speedStatic(Plenova::VideoStreamStatic) {}

void WatchUI::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // paintEvent relies on this stored value, so any new input to pictureRect needs the same
    // update.
    m_pictureRect = pictureRect(m_fitMode);
}

void WatchUI::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRegion black(rect());
    // The picture's area is cut out so it is not filled black first. With a 400 x 300 widget and a
    // rectangle of 400 x 225 at y 37, bands of 37 and 38 rows are filled.
    black -= m_pictureRect;
    painter.setClipRegion(black);
    painter.fillRect(rect(), QColor(0, 0, 0, 255));
    // The clip region excludes the picture, so drawImage would have no effect if clipping stayed
    // on.
    painter.setClipping(false);
    if (!m_pictureRect.isEmpty()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(m_pictureRect, m_picture);
    }
}
