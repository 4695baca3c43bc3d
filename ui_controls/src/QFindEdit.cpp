/*
 * A line edit with a popup list of the candidates that contain the typed text. Typing filters the
 * list and places the popup, and the event filter shares the keys between list and edit. Enter or
 * a click copies the chosen row into the edit, hides the popup and emits s_findFinished with the
 * text.
 */
#include "ui_controls/QFindEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QStringListModel>
#include <QVBoxLayout>

namespace UICTL_HIDDEN ui_controls {

QFindEdit::QFindEdit(QWidget* parent) : QLineEdit(parent) {
    m_popup = new QWidget(this, Qt::Popup);
    m_popup->hide();
    m_popup->setObjectName(QStringLiteral("ViewFrame"));
    auto* layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(0, 0, 0, 0);
    m_popup->setFocusPolicy(Qt::NoFocus);
    m_popup->setMinimumWidth(260);

    m_listView = new QListView(m_popup);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_listView);
    m_model = new QStringListModel(this);

    connect(this, &QLineEdit::textEdited, this, &QFindEdit::textEditedSlot);
    connect(m_listView, &QListView::clicked, this, &QFindEdit::clickedSlot);
    // The edit filters its own events, so Escape and Enter are handled before QLineEdit sees them.
    installEventFilter(this);
    m_listView->installEventFilter(this);
}

void QFindEdit::textEditedSlot(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        m_popup->hide();
        return;
    }
    QStringList rows;
    for (const QString& candidate : m_candidates) {
        if (candidate.contains(t, Qt::CaseInsensitive))
            rows.append(candidate);
    }
    // Remembers whether the rows are real hits, so that the message row added below is never
    // copied into the edit.
    m_hasResults = !rows.isEmpty();
    if (!m_hasResults)
        rows.append(tr("No search results..."));
    m_model->setStringList(rows);
    m_listView->setModel(m_model);
    placePopup();
    if (m_hasResults)
        m_listView->setCurrentIndex(m_model->index(0, 0));
}

void QFindEdit::placePopup() {
    const QRect s = screen()->availableGeometry();
    const int rows = m_model->rowCount();
    // Room for at most 15 rows plus 6 pixels: with rows 20 pixels high, 4 hits give 86 and 40 hits
    // give 306.
    int h = m_listView->sizeHintForRow(0) * qMin(15, rows) + 6;
    if (m_listView->horizontalScrollBar()->isVisible())
        h += m_listView->horizontalScrollBar()->height();
    int w = width();
    const int rh = height();
    QPoint pos =
        mapToGlobal(layoutDirection() == Qt::RightToLeft ? rect().bottomRight() : rect().bottomLeft());

    w = qMin(w, s.width());
    if (pos.x() + w > s.right())
        pos.setX(s.right() - w);
    // Tested after the right edge, so a popup as wide as the screen still starts at the left edge.
    if (pos.x() < s.left())
        pos.setX(s.left());

    // Free height above and below the edit. The popup moves above only if it does not fit below
    // and there is more room above: h = 306 with bottom = 100 and top = 700 keeps its height and
    // goes up.
    const int top = pos.y() - rh - s.top() + 2;
    const int bottom = s.bottom() - pos.y();
    h = qMax(h, m_listView->minimumHeight());
    if (h > bottom) {
        h = qMin(h, qMax(top, bottom));
        if (top > bottom)
            pos.setY(pos.y() - (h + rh - 2));
    }
    m_popup->setGeometry(pos.x(), pos.y(), w, h);
    if (!m_popup->isVisible())
        m_popup->show();
    m_listView->setFocus();
}

void QFindEdit::takeCurrentRow() {
    // Without hits the typed text stays as it is and is what findFinished reports.
    if (m_hasResults && m_listView->currentIndex().isValid())
        setText(m_listView->currentIndex().data().toString());
}

void QFindEdit::clickedSlot(const QModelIndex& index) {
    if (m_hasResults && index.isValid())
        setText(index.data().toString());
    findFinished();
}

void QFindEdit::findFinished() {
    m_popup->hide();
    emit s_findFinished(text());
}

void QFindEdit::delayFocusSet() {
    activateWindow();
    setFocus();
}

bool QFindEdit::eventFilter(QObject* object, QEvent* event) {
    if (object == this) {
        if (event->type() == QEvent::FocusOut) {
            // While the popup is the active one, the edit asks for the focus back; losing it to
            // anything else closes the popup.
            if (QApplication::activePopupWidget() == m_popup)
                setFocus();
            else
                m_popup->hide();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape && m_popup->isVisible()) {
                m_popup->hide();
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                takeCurrentRow();
                findFinished();
                return true;
            }
        }
    } else if (object == m_listView) {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Only the keys that move the row stay with the list. The others are sent to the edit,
            // where the branch above also catches Escape and Enter.
            if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_PageUp &&
                key != Qt::Key_PageDown) {
                QCoreApplication::sendEvent(this, event);
                return true;
            }
        }
    }
    return QLineEdit::eventFilter(object, event);
}

}  // namespace ui_controls
