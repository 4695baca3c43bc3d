#include "ui_controls/QArrowDialog.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>
#include "ui_controls/TranslucentBackground.h"

namespace UICTL_HIDDEN ui_controls {

namespace {

struct ArrowStyle {
    const char* image;
    QMargins borderWidths;  // left, top, right, bottom
    QMargins layoutMargins;
};

ArrowStyle arrowStyle(int side) {
    switch (side) {
    case QArrowDialog::ArrowNone: return {":/Res/shadow_round.png", {20, 20, 20, 20}, {8, 8, 8, 8}};
    case QArrowDialog::ArrowLeft: return {":/Res/ArrowDlg/left.png", {30, 50, 20, 20}, {19, 10, 10, 10}};
    case QArrowDialog::ArrowRight: return {":/Res/ArrowDlg/right.png", {20, 50, 30, 20}, {10, 10, 19, 10}};
    case QArrowDialog::ArrowTop: return {":/Res/ArrowDlg/top.png", {50, 30, 20, 20}, {10, 19, 10, 10}};
    case QArrowDialog::ArrowBottom: return {":/Res/ArrowDlg/bottom.png", {50, 20, 20, 30}, {10, 10, 10, 19}};
    default: return {"", {}, {}};
    }
}

}  // namespace

QArrowDialog::QArrowDialog(int arrowSide, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint),
      m_arrowSide(arrowSide) {
    setTranslucentBackground(this);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("arrowDlg_widget"));
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    root->addWidget(frame);
    m_frameLayout = new QVBoxLayout(frame);
    m_frameLayout->setContentsMargins(0, 0, 0, 0);
    m_frameLayout->setSpacing(0);
    auto* client = new QWidget(frame);
    client->setObjectName(QStringLiteral("arrowDlg_clientWidget"));
    client->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_frameLayout->addWidget(client);
    m_clientLayout = new QVBoxLayout(client);
    m_clientLayout->setContentsMargins(0, 0, 0, 0);
    m_clientLayout->setSpacing(0);
    applyArrowStyle();
}

void QArrowDialog::applyArrowStyle() {
    const ArrowStyle style = arrowStyle(m_arrowSide);
    m_borderWidths = style.borderWidths;
    m_frameLayout->setContentsMargins(style.layoutMargins);
    const QMargins& b = m_borderWidths;
    setStyleSheet(QStringLiteral("#arrowDlg_widget{border-image: url(%1); border-width: %2 %3 %4 %5;}")
                      .arg(QLatin1String(style.image))
                      .arg(b.top())
                      .arg(b.right())
                      .arg(b.bottom())
                      .arg(b.left()));
}

void QArrowDialog::setContentWidget(QWidget* widget) {
    m_contentWidget = widget;
    if (widget)
        m_clientLayout->addWidget(widget);
}

bool QArrowDialog::event(QEvent* event) {
    const bool result = QDialog::event(event);
    if (event->type() == QEvent::WindowDeactivate)
        QTimer::singleShot(10, this, &QWidget::close);
    return result;
}

void QArrowDialog::showAt(const QPoint& globalPos) {
    show();
    const QMargins m = m_frameLayout->contentsMargins();
    move(globalPos - QPoint(m.left(), m.top()));
}

QPoint QArrowDialog::besidePosition(int arrowSide, const QPoint& g, const QSize& target, const QSize& m) {
    const int w = target.width();
    const int h = target.height();
    switch (arrowSide) {
    case ArrowLeft: return {g.x() + w - 10, g.y() + h / 2 - 35};
    case ArrowRight: return {g.x() + 10 - m.width(), g.y() + h / 2 - 35};
    case ArrowNone:
    case ArrowTop: return {g.x() + w / 2 - 35, g.y() + h - 10};
    case ArrowBottom: return {g.x() + w / 2 - 35, g.y() + 10 - m.height()};
    default: return g;
    }
}

void QArrowDialog::showBeside(QWidget* target) {
    const QPoint pos = target ? besidePosition(m_arrowSide, target->mapToGlobal(QPoint(0, 0)), target->size(),
                                               m_frameLayout->minimumSize())
                              : QPoint();
    show();
    move(pos);
}

}  // namespace ui_controls
