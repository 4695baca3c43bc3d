#include "confera_chat_windows/IMRecvTexthEdit.h"

#include <QAction>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "confera_chat_logic/ChatModerationRules.h"
#include "ui_controls/QArrowMenu.h"
#include "ui_controls/TranslucentBackground.h"

IMRecvTexthEdit::IMRecvTexthEdit(QWidget* parent) : ui_controls::IMTexthEdit(parent) {
    m_menu = new ui_controls::QArrowMenu(ui_controls::QArrowDialog::ArrowTop, this);
    ui_controls::setTranslucentBackground(m_menu);
    m_passAction = new QAction(tr("Pass im"), this);
    m_delAction = new QAction(tr("Del"), this);
    m_clearAction = new QAction(tr("Clear"), this);
    m_exportAction = new QAction(tr("Export IM"), this);
    for (QAction* action : {m_passAction, m_delAction, m_clearAction, m_exportAction}) {
        m_menu->addAction(action);
        connect(action, &QAction::triggered, m_menu, &QWidget::close);
    }
    connect(m_passAction, &QAction::triggered, this, &IMRecvTexthEdit::s_passOne);
    connect(m_delAction, &QAction::triggered, this, &IMRecvTexthEdit::s_delOne);
    connect(m_clearAction, &QAction::triggered, this, &IMRecvTexthEdit::s_clear);
    connect(m_exportAction, &QAction::triggered, this, &IMRecvTexthEdit::s_exportIM);
    resetView();
}

void IMRecvTexthEdit::resetView() {
    document()->clear();
    QTextCursor cursor(document());
    QTextBlockFormat format = cursor.blockFormat();
    format.setTopMargin(30);
    cursor.setBlockFormat(format);
    m_firstBlockFormat = format;
    m_currentRow = nullptr;
}

int IMRecvTexthEdit::rowSn(const QTextFrame* row) {
    return row ? row->frameFormat().intProperty(kChatSnMarker) : -1;
}

bool IMRecvTexthEdit::rowPassed(const QTextFrame* row) { return row && row->property("IsPassed").toBool(); }

QTextFrame* IMRecvTexthEdit::findRowFrame(const QTextCursor& at) const {
    for (QTextFrame* frame = at.currentFrame(); frame; frame = frame->parentFrame()) {
        const int mark = frame->frameFormat().intProperty(kChatRowMarker);
        if (mark == kChatMarkRow)
            return frame;
        if (mark == kChatMarkSeparator) {
            // The separator belongs to the row just before it.
            QTextFrame* parent = frame->parentFrame();
            const QList<QTextFrame*> siblings = parent ? parent->childFrames() : QList<QTextFrame*>();
            const int index = siblings.indexOf(frame);
            if (index > 0 && siblings[index - 1]->frameFormat().intProperty(kChatRowMarker) == kChatMarkRow)
                return siblings[index - 1];
            return nullptr;
        }
    }
    return nullptr;
}

void IMRecvTexthEdit::removeRow(QTextFrame* row) {
    auto* table = qobject_cast<QTextTable*>(row);
    if (!table)
        return;
    if (m_currentRow == row)
        m_currentRow = nullptr;
    int end = table->lastPosition() + 1;
    // The separator is the next frame of the same parent.
    if (QTextFrame* parent = table->parentFrame()) {
        const QList<QTextFrame*> siblings = parent->childFrames();
        const int at = siblings.indexOf(table);
        if (at >= 0 && at + 1 < siblings.size() &&
            siblings[at + 1]->frameFormat().intProperty(kChatRowMarker) == kChatMarkSeparator)
            end = siblings[at + 1]->lastPosition() + 1;
    }
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.setPosition(table->firstPosition() - 1);
    cursor.setPosition(qMin(end, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    if (cursor.position() == 0)
        cursor.setBlockFormat(m_firstBlockFormat);
    cursor.endEditBlock();
}

bool IMRecvTexthEdit::prepareMenu(const QPoint& pos) {
    if (!m_moderator)
        return false;
    m_currentRow = findRowFrame(cursorForPosition(pos));
    const confera_chat::ChatMenuEntries entries =
        confera_chat::chatMenuEntries(m_currentRow != nullptr, rowSn(m_currentRow), rowPassed(m_currentRow));
    m_passAction->setVisible(entries.pass);
    m_delAction->setVisible(entries.del);
    m_clearAction->setVisible(entries.clear);
    m_exportAction->setVisible(entries.exportIm);
    return true;
}

void IMRecvTexthEdit::customContextMenuRequestedSlot(const QPoint& pos) {
    if (!prepareMenu(pos))
        return;
    m_menu->showAt(viewport()->mapToGlobal(pos));
}
