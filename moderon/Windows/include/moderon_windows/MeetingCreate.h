// The create-live form of the main dialog: a name of at most 20 characters and a description of
// at most 200; the engine creates the live and starts it at once. GUI thread only.
#pragma once

#include <QWidget>

#include "plenovamgr/MeetingMgr.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace moderon {

class QPlaceholderText;

class MeetingCreate : public QWidget {
    Q_OBJECT
public:
    explicit MeetingCreate(QWidget* parent = nullptr);

    QLineEdit* subjectEdit() const { return m_textMeetSubject; }
    QPlaceholderText* descriptionEdit() const { return m_textMeetDescrip; }
    QLabel* counterLabel() const { return m_counter; }
    QPushButton* okButton() const { return m_btnLiveCreateOk; }
    QPushButton* cancelButton() const { return m_btnLiveCreateCancel; }
    QPushButton* optionsButton() const { return m_btnOpt; }

signals:
    void s_createCancel();
    void s_createMeeting();

public slots:
    void on_btnLiveCreateOk_clicked();
    void on_btnLiveCreateCancel_clicked();
    void slot_clearData();
    void slot_createMeetingRsp(const MeetingMgr::MeetInfo& info, const QVariant& cookie);
    void slot_createMeetingRsp(const MeetingMgr::MeetInfo& info);
    void slot_createMeetingEx(PLENOVAMGR_ERR_DEF err, const QVariant& cookie);
    void slot_createMeetingEx(PLENOVAMGR_ERR_DEF err);
    void slot_SubjectEdit(const QString& text);
    void slot_DescripEdit();
    void slot_linkClick();

private:
    void setButtonsEnabled(bool on);

    QString m_subject;
    QString m_description;
    QLineEdit* m_textMeetSubject;
    QPlaceholderText* m_textMeetDescrip;
    QLabel* m_counter;
    QPushButton* m_btnOpt;
    QPushButton* m_btnLiveCreateOk;
    QPushButton* m_btnLiveCreateCancel;
};

}  // namespace moderon
