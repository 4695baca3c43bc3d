#include "moderon_windows/ClientWidgets.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalTransition>
#include <QState>
#include <QStateMachine>
#include <QStyle>

namespace moderon {

QPlaceholderText::QPlaceholderText(QWidget* parent) : QTextEdit(parent) {}

void QPlaceholderText::setPlaceholderText(const QString& text) {
    if (m_placeholder == text)
        return;
    m_placeholder = text;
    if (!hasFocus())
        viewport()->update();
}

QRect QPlaceholderText::placeholderRect() const {
    const int margin = static_cast<int>(document()->documentMargin());
    const int lift = cursorRect().height() - fontMetrics().height();
    return QRect(pos() + QPoint(margin + 1, margin + lift + 1),
                 QSize(width() - 2 * margin, height() - 2 * margin));
}

void QPlaceholderText::paintEvent(QPaintEvent* event) {
    m_paintedPlaceholder = false;
    if (document()->isEmpty() && !hasFocus() && !m_placeholder.isEmpty()) {
        QPainter painter(viewport());
        QColor hint = palette().color(QPalette::Text);
        hint.setAlpha(128);
        painter.setPen(hint);
        const QRect r = placeholderRect();
        const QString shown = fontMetrics().elidedText(m_placeholder, Qt::ElideRight, r.width());
        const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
        // The viewport's origin is the edit's frame inside its parent.
        painter.drawText(r.translated(-pos()), static_cast<int>(align), shown);
        m_paintedPlaceholder = true;
        return;
    }
    QTextEdit::paintEvent(event);
}

SearchEdit::SearchEdit(QWidget* parent)
    : QWidget(parent),
      m_edit(new QLineEdit(this)),
      m_searchIcon(new QPushButton(m_edit)),
      m_clsBtn(new QPushButton(m_edit)) {
    m_edit->setObjectName(QStringLiteral("searchEdit"));
    m_searchIcon->setObjectName(QStringLiteral("searchIcon"));
    m_clsBtn->setObjectName(QStringLiteral("clsBtn"));
    m_edit->setPlaceholderText(tr("please input the title of meeting"));
    m_edit->setToolTip(tr("please input the title of meeting"));
    m_edit->setFocusPolicy(Qt::ClickFocus);
    auto* inner = new QHBoxLayout(m_edit);
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 8, 0);
    inner->addWidget(m_searchIcon, 0, Qt::AlignLeft);
    inner->addStretch();
    inner->addWidget(m_clsBtn, 0, Qt::AlignRight);
    m_clsBtn->setCursor(Qt::PointingHandCursor);
    m_clsBtn->setToolTip(tr("clear"));
    auto* outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_edit);
    m_edit->installEventFilter(this);
    connect(m_searchIcon, &QPushButton::clicked, this, &SearchEdit::slot_search);
    connect(m_clsBtn, &QPushButton::clicked, this, &SearchEdit::slot_cls);
    connect(m_edit, &QLineEdit::textChanged, this, &SearchEdit::s_textChanged);
}

void SearchEdit::setText(const QString& text) { m_edit->setText(text); }

QString SearchEdit::text() const { return m_edit->text(); }

void SearchEdit::slot_search() {
    m_searchIcon->hide();
    m_clsBtn->show();
    const QMargins m = m_edit->textMargins();
    m_edit->setTextMargins(0, m.top(), m_clsBtn->width(), m.bottom());
    if (!m_edit->hasFocus())
        m_edit->setFocus();
}

void SearchEdit::slot_cls() {
    m_searchIcon->show();
    m_clsBtn->hide();
    m_edit->clear();
    const QMargins m = m_edit->textMargins();
    m_edit->setTextMargins(m_clsBtn->width() + 8, m.top(), m.right(), m.bottom());
}

bool SearchEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && event->type() == QEvent::FocusIn)
        slot_search();
    return QWidget::eventFilter(watched, event);
}

void SearchEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    slot_cls();
}

void startGeometryAnimation(QObject* target, const QRect& from, const QRect& to, int durationMs,
                            const QEasingCurve& curve, const QObject* receiver, const char* member) {
    auto* machine = new QStateMachine();
    auto* start = new QState(machine);
    auto* end = new QState(machine);
    start->assignProperty(target, "geometry", from);
    end->assignProperty(target, "geometry", to);
    machine->setInitialState(start);
    auto* animation = new QPropertyAnimation(target, "geometry", machine);
    animation->setDuration(durationMs);
    animation->setEasingCurve(curve);
    QAbstractTransition* step = start->addTransition(end);
    step->addAnimation(animation);
    QObject::connect(end, &QState::propertiesAssigned, machine, &QObject::deleteLater);
    if (receiver && member)
        QObject::connect(end, SIGNAL(propertiesAssigned()), receiver, member);
    // The machine must not outlive its target.
    QObject::connect(target, &QObject::destroyed, machine, &QObject::deleteLater);
    machine->start();
}

}  // namespace moderon
