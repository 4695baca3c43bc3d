#include "confera_windows/ClientWidget.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>
#include <QVariant>

#include "confera_services/CentralPageOpener.h"
#include "confera_services/LiveLayout.h"
#include "confera_windows/MainBtnsWidget.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/QDataRemindCtrl.h"
#include "ui_controls/StyleHelpers.h"

using ui_controls::QDataRemindCtrl;
using ui_controls::RemindItemInfo;

ClientWidget::ClientWidget(QWidget* parent) : QWidget(parent) { initUI(); }

void ClientWidget::initUI() {
    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    m_buttonBar = new MainBtnsWidget(this);
    m_buttonBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // Until the central page comes, its place keeps the window at a usable size; the column then
    // takes the page's height.
    m_centralPage = confera::CentralPageOpener::create(this);
    if (!m_centralPage) {
        m_centralPage = new QWidget(this);
        m_centralPage->setObjectName(QStringLiteral("centralPagePlace"));
        m_centralPage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_centralPage->setContentsMargins(0, 0, 0, 0);
        m_centralPage->setMinimumSize(int(720 * qtutil::getScreenScale()),
                                      int(480 * qtutil::getScreenScale()));
    }
    // The page fixes its own size once; the column keeps the height it has now.
    m_buttonBar->setFixedHeight(m_centralPage->height());
    row->addWidget(m_buttonBar);
    row->addWidget(m_centralPage);

    const float scale = qtutil::getScreenScale();
    m_expandBtn = new QToolButton(this);
    m_expandBtn->setCheckable(true);
    m_expandBtn->setObjectName(QStringLiteral("expandBtn"));
    m_expandBtn->setAutoFillBackground(true);
    m_expandBtn->setFixedSize(int(14 * scale), int(160 * scale));
    m_expandBtn->setMouseTracking(true);
    m_expandBtn->installEventFilter(this);

    connect(m_expandBtn, &QToolButton::toggled, this, &ClientWidget::slot_expandBtnClicked);
    connect(QDataRemindCtrl::instance(), &QDataRemindCtrl::s_DataRemindUpdated, this,
            &ClientWidget::slot_dataRemindUpdated);
    // Moves over the live canvas reach this widget as no enter or leave of its own.
    if (const LiveLayout& live = LiveLayout::instance(); live.watchMouseMoves)
        live.watchMouseMoves(this, [this](QMouseEvent* event) { slot_mouseMoveEvent(event); });
    setExpandIcon(false);
    updateExpandBtnVisible();
}

void ClientWidget::setExpandIcon(bool collapsed) {
    QIcon icon;
    const char* normal = collapsed ? ":/Res/expand_right.png" : ":/Res/expand_left.png";
    const char* hover = collapsed ? ":/Res/expand_right_hover.png" : ":/Res/expand_left_hover.png";
    icon.addFile(QLatin1String(normal), QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(QLatin1String(hover), QSize(), QIcon::Active, QIcon::Off);
    m_expandBtn->setIcon(icon);
}

void ClientWidget::slot_expandBtnClicked(bool checked) {
    setExpandIcon(checked);
    QDataRemindCtrl::instance()->setRemindCount(RemindItemInfo::RemindChat, 0);
    emit s_expand(!checked);
}

void ClientWidget::slot_dataRemindUpdated(RemindItemInfo::REMIND_TYPE type, int count) {
    if (type != RemindItemInfo::RemindChat)
        return;
    m_expandBtn->setObjectName(count != 0 ? QStringLiteral("expandBtn_focus") : QStringLiteral("expandBtn"));
    ui_controls::repolishWidget(m_expandBtn);
}

void ClientWidget::slot_mouseMoveEvent(QMouseEvent*) { updateExpandBtnVisible(); }

bool ClientWidget::eventFilter(QObject* watched, QEvent* event) {
    return QWidget::eventFilter(watched, event);
}

void ClientWidget::enterEvent(QEvent* event) {
    QWidget::enterEvent(event);
    updateExpandBtnVisible();
}

void ClientWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    updateExpandBtnVisible();
}

void ClientWidget::resizeEvent(QResizeEvent* event) {
    layoutExpandBtn();
    QWidget::resizeEvent(event);
}

void ClientWidget::layoutExpandBtn() {
    if (!m_expandBtn)
        return;
    const int widgetW = width();
    const int widgetH = height();
    const int buttonW = m_expandBtn->width();
    const int buttonH = m_expandBtn->height();
    // the central page's control bar; a plain place has none
    const int controlBarH = m_centralPage ? m_centralPage->property("controlWidgetHeight").toInt() : 0;
    m_expandBtn->setGeometry(widgetW - buttonW, (widgetH - controlBarH) / 2 - buttonH / 2, buttonW, buttonH);
    m_hotZone = QRect(widgetW - buttonW, 0, buttonW, widgetH);
    updateExpandBtnVisible();
}

void ClientWidget::updateExpandBtnVisible() {
    if (!m_expandBtn)
        return;
    m_expandBtn->setVisible(m_hotZone.contains(mapFromGlobal(QCursor::pos())));
}
