#include "ui_controls/CToolTip.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

#include "ui_controls/QClickedLabel.h"
#include "ui_controls/ToolTipPlacement.h"
#include "ui_controls/TranslucentBackground.h"

namespace UICTL_HIDDEN ui_controls {

namespace {

CToolTip* g_current = nullptr;

QScreen* screenOf(const QWidget* widget) {
    QScreen* screen = widget ? widget->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

CToolTip::CToolTip(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
    move(screenOf(parent)->geometry().topLeft());
    setTranslucentBackground(this);
    setMinimumSize(180, 100);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_label = new QClickedLabel(this);
    m_label->setObjectName(QStringLiteral("CToolTipLabel"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    layout->addWidget(m_label);
    m_watchTimer.start(200);
    connect(&m_watchTimer, &QTimer::timeout, this, &CToolTip::updateDlgPos);
    m_showTimer.setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, &CToolTip::showTimeout);
    connect(m_label, &QClickedLabel::clicked, this, &CToolTip::slot_clicked);
}

CToolTip::~CToolTip() {
    if (g_current == this)
        g_current = nullptr;
}

void CToolTip::setTipText(const QPoint& anchor, const QString& text) {
    m_anchor = anchor;
    m_label->setText(text);
    m_label->setWordWrap(false);
    m_label->setMinimumWidth(0);
    m_label->setMaximumWidth(QWIDGETSIZE_MAX);
    m_label->adjustSize();
    const int natural = m_label->sizeHint().width();
    m_label->setWordWrap(true);
    if (natural < 150)
        m_label->setAlignment(Qt::AlignCenter);
    m_label->setFixedWidth(toolTipLabelWidth(natural));
    m_label->adjustSize();
    m_label->setStyleSheet(QStringLiteral("color: rgba(%1, %2, %3, %4);")
                               .arg(m_style.textColor.red())
                               .arg(m_style.textColor.green())
                               .arg(m_style.textColor.blue())
                               .arg(m_style.textColor.alpha()));
    placeAtAnchor();
    layout()->activate();
    const bool severalLines = text.contains(QLatin1Char('\n')) ||
                              m_label->fontMetrics().horizontalAdvance(text) >= m_label->width();
    m_label->setAlignment(severalLines ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    if (m_style.showTime >= 0)
        m_showTimer.start(m_style.showTime);
    show();
}

void CToolTip::placeAtAnchor() {
    if (m_style.arrowMode == 0) {
        setContentsMargins(0, 0, 0, 0);
        adjustSize();
        move(m_anchor - QPoint(width() / 2, height() / 2));
        return;
    }
    // The margins first: they change the tip's size, which the placement and the arrow use.
    const QPoint center = screenOf(this)->geometry().center();
    ToolTipPlacement p = placeToolTip(m_anchor, size(), center, m_style.arrowSize);
    setContentsMargins(p.margins);
    adjustSize();
    p = placeToolTip(m_anchor, size(), center, m_style.arrowSize);
    move(p.topLeft);
    for (int i = 0; i < 3; ++i)
        m_arrow[i] = p.arrow[i];
}

void CToolTip::showAt(QWidget* widget, const QString& text) {
    if (!widget) {
        setTipText(screenOf(this)->geometry().center(), text);
        return;
    }
    if (!widget->isVisible())
        return;
    const QPoint anchor = widget->mapToGlobal(widget->rect().center());
    // Shown only where the widget itself is on top at its centre.
    for (QWidget* w = QApplication::widgetAt(anchor); w; w = w->parentWidget()) {
        if (w == widget) {
            setTipText(anchor, text);
            return;
        }
        if (w->isWindow())
            return;
    }
}

CToolTip* CToolTip::makeCurrent(QWidget* parent, const ToolTipStyle& style) {
    if (g_current)
        g_current->close();
    auto* tip = new CToolTip(parent);
    tip->setAttribute(Qt::WA_DeleteOnClose);
    g_current = tip;
    tip->setTipStyle(style);
    return tip;
}

CToolTip* CToolTip::showWidgetTip(QWidget* parent, QWidget* widget, const QString& text,
                                  const ToolTipStyle& style) {
    CToolTip* tip = makeCurrent(parent, style);
    tip->showAt(widget, text);
    return tip;
}

CToolTip* CToolTip::showText(QWidget* parent, const QPoint& anchor, const QString& text,
                             const ToolTipStyle& style) {
    CToolTip* tip = makeCurrent(parent, style);
    tip->setTipText(anchor, text);
    return tip;
}

CToolTip* CToolTip::current() { return g_current; }

void CToolTip::showTimeout() { close(); }

void CToolTip::updateDlgPos() {
    if (parentWidget() && !parentWidget()->isVisible())
        close();
}

void CToolTip::slot_clicked() {
    if (m_style.closeOnClick)
        close();
}

void CToolTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_style.borderColor, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QBrush(m_style.backgroundColor, Qt::SolidPattern));
    QPainterPath path;
    path.addRoundedRect(QRectF(contentsRect()), 3, 3);
    if (m_style.arrowMode != 0) {
        QPainterPath arrow;
        arrow.moveTo(m_arrow[0]);
        arrow.lineTo(m_arrow[1]);
        arrow.lineTo(m_arrow[2]);
        arrow.closeSubpath();
        path = path.united(arrow);
    }
    painter.drawPath(path);
}

}  // namespace ui_controls
