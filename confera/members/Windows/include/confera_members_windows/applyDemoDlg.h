// The host's dialog for a member's application to become presenter: grant or reject. At most one
// exists; a second application while it is open shows it again with its first applicant. Deletes
// itself on close. GUI thread only.
#pragma once

#include "ui_controls/QNoNCDialog.h"

namespace Ui {
class applyDemoDlg;
}

class applyDemoDlg : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    // The open dialog, or a new one for applicantId with parent as its parent.
    static applyDemoDlg* instance(short applicantId, QWidget* parent);
    // The open dialog, null when none is.
    static applyDemoDlg* existing();
    ~applyDemoDlg() override;

    short applicantId() const { return m_applicantId; }
    QString text() const;

public slots:
    void slot_proveApply();
    void slot_rejectApply();

private:
    applyDemoDlg(short applicantId, QWidget* parent);
    void connectButtons();
    void decide(bool allow);

    Ui::applyDemoDlg* m_ui;
    short m_applicantId;
};
