// The chat's read-only message view: rows are tables marked as rows (their separators marked too),
// found from a cursor and removed with their separator; the moderation menu on a right click.
#pragma once

#include <QPointer>
#include <QTextBlockFormat>
#include <QTextFrame>

#include "ui_controls/IMTexthEdit.h"

class QAction;
class QTextCursor;
namespace ui_controls {
class QArrowMenu;
}

// Markers on the frame formats of the view.
constexpr int kChatRowMarker = QTextFormat::UserProperty + 1;
constexpr int kChatSnMarker = QTextFormat::UserProperty + 2;
constexpr int kChatMarkRow = 1;
constexpr int kChatMarkSeparator = 2;

class IMRecvTexthEdit : public ui_controls::IMTexthEdit {
    Q_OBJECT
public:
    explicit IMRecvTexthEdit(QWidget* parent = nullptr);

    void resetView();
    // The row at cursor (the row above when on its separator); null when none.
    QTextFrame* findRowFrame(const QTextCursor& cursor) const;
    void removeRow(QTextFrame* row);
    QTextFrame* currentRow() const { return m_currentRow; }
    // The row's serial number and passed state.
    static int rowSn(const QTextFrame* row);
    static bool rowPassed(const QTextFrame* row);

    // Whether the local member may moderate (no menu for ordinary attendees).
    void setModerator(bool moderator) { m_moderator = moderator; }
    // Sets currentRow and the entries for a click at pos (viewport coordinates); false when no menu.
    bool prepareMenu(const QPoint& pos);
    ui_controls::QArrowMenu* menu() const { return m_menu; }
    QAction* passAction() const { return m_passAction; }
    QAction* delAction() const { return m_delAction; }
    QAction* clearAction() const { return m_clearAction; }
    QAction* exportAction() const { return m_exportAction; }

public slots:
    void customContextMenuRequestedSlot(const QPoint& pos) override;

private:
    QPointer<QTextFrame> m_currentRow;
    ui_controls::QArrowMenu* m_menu;
    QAction* m_passAction;
    QAction* m_delAction;
    QAction* m_clearAction;
    QAction* m_exportAction;
    QTextBlockFormat m_firstBlockFormat;
    bool m_moderator = false;
};
