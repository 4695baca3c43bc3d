/*
 * A line edit that can paint itself as a progress bar, filling part of its width with a green
 * gradient and drawing the text on top.
 */
#include "ui_controls/QProgressLineEdit.h"

#include <QLinearGradient>
#include <QPainter>

namespace UICTL_HIDDEN ui_controls {

QProgressLineEdit::QProgressLineEdit(QWidget* parent) : QLineEdit(parent) {}

void QProgressLineEdit::setMaximum(int maximum) {
    // At least 1, because paintEvent divides by it.
    m_maximum = qMax(1, maximum);
    m_value = qMin(m_value, m_maximum);
    update();
}

void QProgressLineEdit::setValue(int value) {
    m_value = qMin(value, m_maximum);
    // repaint draws at once, so the bar advances even while a busy caller keeps the event loop
    // from running.
    repaint();
}

void QProgressLineEdit::setProgressShown(bool shown) {
    m_progressShown = shown;
    update();
}

void QProgressLineEdit::setTextOffset(int offset) {
    m_textOffset = offset;
    update();
}

void QProgressLineEdit::paintEvent(QPaintEvent* event) {
    if (!m_progressShown) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(173, 243, 184, 255));
    gradient.setColorAt(0.5, QColor(2, 174, 34, 255));
    gradient.setColorAt(1, QColor(2, 174, 34, 255));
    // Multiplying before dividing keeps the precision: 200 pixels at 30 of 80 give 75.
    painter.fillRect(QRect(0, 0, width() * m_value / m_maximum, height()), gradient);
    painter.drawText(QRect(m_textOffset, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace ui_controls
