/*
 * Lists a member's ping probes as rows above a bar that holds the quality text on the left and the
 * network text on the right. Rows come from parsed delay data or from messages, and both pass
 * through appendRow, which limits their number and looks after the scroll position. The score last
 * shown is remembered so that the label is restyled only on a change.
 */
#include "confera_windows/userUpingPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

#include "confera_logic/NetStatusRules.h"
#include "confera_logic/UserStatusRules.h"

userUpingPage::userUpingPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("userUPingList"));
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(m_list);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("userUPingTitle"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);
    m_quality = new QLabel(bar);
    m_quality->setObjectName(QStringLiteral("qualityLabel"));
    m_quality->setIndent(5);
    // Plain text keeps QLabel from reading markup in the text it is given.
    m_quality->setTextFormat(Qt::PlainText);
    m_network = new QLabel(bar);
    m_network->setObjectName(QStringLiteral("networkLabel"));
    m_network->setTextFormat(Qt::PlainText);
    barLayout->addWidget(m_quality);
    barLayout->addStretch(1);
    barLayout->addWidget(m_network);
    layout->addWidget(bar);
}

void userUpingPage::setPingData(int score, const QString& delayJson) {
    // After clearAll the stored score is -1, so the next score of 0 or more is written even if it
    // equals the one shown before the clearing.
    if (score != m_score) {
        m_score = score;
        m_quality->setText(confera::netQualityText(score));
        m_quality->setStyleSheet(confera::netQualityStyle(score));
    }
    for (const confera::StatusDelay& entry : confera::parseStatusDelays(delayJson.toUtf8()))
        appendRow(confera::probeRowText(entry.time, entry.delay));
}

void userUpingPage::addMessage(const QString& text) {
    m_quality->setText(text);
    appendRow(text);
}

void userUpingPage::clearAll() {
    m_score = -1;
    m_quality->clear();
    m_list->clear();
}

void userUpingPage::setNetworkText(const QString& text) { m_network->setText(text); }

void userUpingPage::appendRow(const QString& text) {
    QScrollBar* bar = m_list->verticalScrollBar();
    // Read before rows are removed or added, since both can move the scroll bar.
    const int old = bar ? bar->value() : -1;
    // Drops the oldest rows to make room: with a limit of 3 and 3 rows, one goes and the new one
    // makes 3 again. takeItem gives up ownership, hence the delete. The limit must be above zero
    // or the loop would not end.
    while (m_list->count() >= m_rowLimit)
        delete m_list->takeItem(0);
    m_list->addItem(text);
    if (!bar || !confera::probeScrollTouched(old))
        return;
    if (confera::keepProbeScroll(old, bar->maximum()))
        bar->setValue(old);
    else
        m_list->scrollToBottom();
}
