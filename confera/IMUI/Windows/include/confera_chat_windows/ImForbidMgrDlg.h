// The moderator's list of the members forbidden to chat: "Remove" allows one again, "Remove all"
// everyone listed. The list is read once when the dialog is built; a row goes as soon as its member
// is allowed (the engine's result goes to the chat page). Deletes itself on close. GUI thread only.
#pragma once

#include "ui_controls/QNoNCDialog.h"

class QLabel;
class QPushButton;
class QTableWidget;

class ImForbidMgrDlg : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    explicit ImForbidMgrDlg(QWidget* parent);

    void refreshList();
    // The first row listing termId, else -1.
    int rowOfMember(short termId) const;
    QTableWidget* table() const { return m_table; }
    QPushButton* removeAllButton() const { return m_removeAllBtn; }
    QPushButton* closeButton() const { return m_closeBtn; }

public slots:
    void slot_removeAllBtnClicked();
    void slot_clickedLink(const QString& link);

private:
    void buildForm(QWidget* client);

    QLabel* m_label = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_removeAllBtn = nullptr;
    QPushButton* m_closeBtn = nullptr;
};
