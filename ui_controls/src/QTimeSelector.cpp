/*
 * A line edit for hours and minutes with a popup of two number lists. The text itself holds the
 * time: time() parses it, and setTime writes it and marks the matching rows. A click in either
 * list combines both rows into a new time, and the popup closes when its window loses activation.
 */
#include "ui_controls/QTimeSelector.h"

#include <QHBoxLayout>
#include <QListWidget>

#include "ui_controls/KitSettings.h"
#include "ui_controls/QNoNCDialog.h"

namespace UICTL_HIDDEN ui_controls {

namespace {

const char* const kFormat = "hh:mm";

QListWidget* numberList(int count, QWidget* parent) {
    auto* list = new QListWidget(parent);
    // Row and number are the same, which setTime and slot_itemClicked rely on; 7 is shown as 07.
    for (int i = 0; i < count; ++i)
        list->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return list;
}

}  // namespace

QTimeSelector::QTimeSelector(QWidget* parent) : QLineEdit(parent) {
    const int w = frameShadowWidth;
    m_popup = new QNoNCDialog(this, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint,
                              QNoNCDialog::ShadowRound);
    // No margin at the top, so the frame starts right below the edit.
    m_popup->setShadowMargins(w, 0, w, w);
    m_popup->setShadowType(QNoNCDialog::ShadowRect);
    connect(m_popup, &QNoNCDialog::s_WindowActiveChanged, this, &QTimeSelector::slot_WindowActiveChanged);

    auto* client = new QWidget(m_popup);
    auto* layout = new QHBoxLayout(client);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_hourList = numberList(24, client);
    m_minuteList = numberList(60, client);
    layout->addWidget(m_hourList);
    layout->addWidget(m_minuteList);
    m_popup->setClientWidget(client, true);
    connect(m_hourList, &QListWidget::itemClicked, this, &QTimeSelector::slot_itemClicked);
    connect(m_minuteList, &QListWidget::itemClicked, this, &QTimeSelector::slot_itemClicked);
}

// Text that does not fit the format gives an invalid QTime.
QTime QTimeSelector::time() const { return QTime::fromString(text(), QLatin1String(kFormat)); }

void QTimeSelector::setTime(const QTime& time) {
    setText(time.toString(QLatin1String(kFormat)));
    // Setting the row does not emit itemClicked, so this does not call back into slot_itemClicked.
    m_hourList->setCurrentRow(time.hour());
    m_minuteList->setCurrentRow(time.minute());
}

void QTimeSelector::slot_WindowActiveChanged(bool active) {
    if (!active)
        m_popup->close();
}

void QTimeSelector::slot_itemClicked(QListWidgetItem*) {
    // A list without a choice yet counts as 0.
    setTime(QTime(qMax(0, m_hourList->currentRow()), qMax(0, m_minuteList->currentRow())));
}

void QTimeSelector::mousePressEvent(QMouseEvent*) {
    const int w = frameShadowWidth;
    const QPoint corner = parentWidget() ? parentWidget()->mapToGlobal(frameGeometry().bottomLeft())
                                         : frameGeometry().bottomLeft();
    // Moved left by the shadow width, so that the visible frame and not its shadow lines up with
    // the edit.
    m_popup->move(corner + QPoint(-w, 1));
    m_popup->show();
}

void QTimeSelector::resizeEvent(QResizeEvent* event) {
    // The margins on both sides come on top: with a shadow width of 8, an edit of 120 pixels gets
    // a popup of 136.
    m_popup->setFixedWidth(width() + 2 * frameShadowWidth);
    QLineEdit::resizeEvent(event);
}

}  // namespace ui_controls
