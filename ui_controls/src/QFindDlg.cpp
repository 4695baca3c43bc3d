/*
 * A dialog around a QFindEdit that looks up the finished search text in its entries and emits the
 * short id found there.
 */
#include "ui_controls/QFindDlg.h"

#include "ui_controls/QFindEdit.h"

namespace UICTL_HIDDEN ui_controls {

namespace {

QFindDlg* g_current = nullptr;

}  // namespace

QFindDlg::QFindDlg(QWidget* parent) : QNoNCDialog(parent) {
    m_findEdit = new QFindEdit(this);
    setClientWidget(m_findEdit, true);
    connect(m_findEdit, &QFindEdit::s_findFinished, this, &QFindDlg::findFinishedSlot);
    // The newest dialog becomes the current one; destroying an older one later leaves this pointer
    // alone.
    g_current = this;
}

QFindDlg::~QFindDlg() {
    if (g_current == this)
        g_current = nullptr;
}

QFindDlg* QFindDlg::current() { return g_current; }

void QFindDlg::setEntries(const QMap<QString, short>& entries) {
    m_entries = entries;
    m_findEdit->candidates() = entries.keys();
}

void QFindDlg::findFinishedSlot(const QString& text) {
    // The lookup needs the exact key, case included. On a miss the dialog stays open with the text
    // selected for retyping.
    auto it = m_entries.constFind(text);
    if (it != m_entries.constEnd()) {
        emit s_findtermID(it.value());
        hide();
    } else {
        m_findEdit->selectAll();
    }
}

}  // namespace ui_controls
