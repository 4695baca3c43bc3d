#include "moderon_windows/MeetingCreate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "confera_shared/MainLog.h"
#include "moderon_logic/LiveFormRules.h"
#include "moderon_logic/WebAddress.h"
#include "moderon_windows/ClientWidgets.h"
#include "moderon_windows/WindowServices.h"
#include "qtutil/CustomTextTable.h"
#include "ui_controls/NBMsgBox.h"

namespace moderon {

MeetingCreate::MeetingCreate(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MeetingCreate"));
    setWindowTitle(QStringLiteral("MeetingCreate"));
    resize(322, 500);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(25, 0, 25, 0);
    auto* lbLiveName = new QLabel(tr("LiveName"), this);
    lbLiveName->setObjectName(QStringLiteral("lbLiveName"));
    lbLiveName->setMinimumSize(0, 0);
    verticalLayout->addWidget(lbLiveName);
    m_textMeetSubject = new QLineEdit(this);
    m_textMeetSubject->setObjectName(QStringLiteral("textMeetSubject"));
    m_textMeetSubject->setFocusPolicy(Qt::StrongFocus);
    verticalLayout->addWidget(m_textMeetSubject);
    auto* lbLiveDescrip = new QLabel(tr("LiveDescrip"), this);
    lbLiveDescrip->setObjectName(QStringLiteral("lbLiveDescrip"));
    lbLiveDescrip->setMinimumSize(0, 0);
    verticalLayout->addWidget(lbLiveDescrip);
    auto* descripBox = new QWidget(this);
    descripBox->setObjectName(QStringLiteral("widget"));
    auto* descripLayout = new QVBoxLayout(descripBox);
    descripLayout->setSpacing(6);
    descripLayout->setContentsMargins(0, 0, 0, 0);
    m_textMeetDescrip = new QPlaceholderText(descripBox);
    m_textMeetDescrip->setObjectName(QStringLiteral("textMeetDescrip"));
    descripLayout->addWidget(m_textMeetDescrip);
    verticalLayout->addWidget(descripBox);
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_btnOpt = new QPushButton(tr("More options,into the WEB background >>"), this);
    m_btnOpt->setObjectName(QStringLiteral("btnOpt"));
    m_btnOpt->setCursor(Qt::PointingHandCursor);
    m_btnOpt->setFocusPolicy(Qt::StrongFocus);
    m_btnOpt->setDefault(false);
    m_btnOpt->setFlat(false);
    verticalLayout->addWidget(m_btnOpt);
    verticalLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_btnLiveCreateOk = new QPushButton(tr("submit"), this);
    m_btnLiveCreateOk->setObjectName(QStringLiteral("btnLiveCreateOk"));
    m_btnLiveCreateOk->setMinimumHeight(40);
    verticalLayout->addWidget(m_btnLiveCreateOk);
    verticalLayout->addItem(new QSpacerItem(20, 15, QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_btnLiveCreateCancel = new QPushButton(tr("cancel"), this);
    m_btnLiveCreateCancel->setObjectName(QStringLiteral("btnLiveCreateCancel"));
    m_btnLiveCreateCancel->setMinimumHeight(40);
    verticalLayout->addWidget(m_btnLiveCreateCancel);
    verticalLayout->addItem(new QSpacerItem(20, 146, QSizePolicy::Minimum, QSizePolicy::Expanding));
    connect(m_btnLiveCreateOk, &QPushButton::clicked, this, &MeetingCreate::on_btnLiveCreateOk_clicked);
    connect(m_btnLiveCreateCancel, &QPushButton::clicked, this,
            &MeetingCreate::on_btnLiveCreateCancel_clicked);

    m_textMeetSubject->setPlaceholderText(tr("Live Name"));
    m_textMeetSubject->setToolTip(tr("Live Name"));
    m_textMeetSubject->setMaxLength(kLiveSubjectMax);
    m_textMeetDescrip->setPlaceholderText(tr("200 words or less, you can not fill"));
    m_textMeetDescrip->setToolTip(tr("200 words or less, you can not fill"));
    qRegisterMetaType<MeetingMgr::MeetInfo>("MeetingMgr::MeetInfo");
    qRegisterMetaType<PLENOVAMGR_ERR_DEF>("PLENOVAMGR_ERR_DEF");
    connect(GetMeetingMgr(), &MeetingMgr::s_createMeetingRsp, this,
            qOverload<const MeetingMgr::MeetInfo&, const QVariant&>(&MeetingCreate::slot_createMeetingRsp));
    connect(GetMeetingMgr(), &MeetingMgr::s_createMeetingEx, this,
            qOverload<PLENOVAMGR_ERR_DEF, const QVariant&>(&MeetingCreate::slot_createMeetingEx));

    auto* counterLayout = new QVBoxLayout(m_textMeetSubject);
    counterLayout->setContentsMargins(0, 0, 16, 0);
    m_counter = new QLabel(subjectCounterText(0), m_textMeetSubject);
    m_counter->setObjectName(QStringLiteral("lbSubjectCounter"));
    counterLayout->addWidget(m_counter, 0, Qt::AlignRight | Qt::AlignVCenter);

    connect(m_textMeetSubject, &QLineEdit::textChanged, this, &MeetingCreate::slot_SubjectEdit);
    connect(m_textMeetDescrip, &QTextEdit::textChanged, this, &MeetingCreate::slot_DescripEdit);
    connect(m_btnOpt, &QPushButton::clicked, this, &MeetingCreate::slot_linkClick);
}

void MeetingCreate::setButtonsEnabled(bool on) {
    m_btnLiveCreateOk->setEnabled(on);
    m_btnLiveCreateCancel->setEnabled(on);
}

void MeetingCreate::slot_clearData() {
    m_textMeetSubject->clear();
    m_textMeetDescrip->clear();
}

void MeetingCreate::on_btnLiveCreateCancel_clicked() {
    slot_clearData();
    emit s_createCancel();
}

void MeetingCreate::on_btnLiveCreateOk_clicked() {
    m_subject = m_textMeetSubject->text();
    m_description = m_textMeetDescrip->toPlainText();
    if (m_subject.isEmpty()) {
        ui_controls::NBMsgBox::critical(this, tr("error"), tr("Live name can not be empty!"),
                                        ui_controls::NBMsgBox::Ok, 0, -1);
        confera::mainLogDebug("Live name can not be empty!");
        return;
    }
    setButtonsEnabled(false);
    MeetingMgr::CreateInfo info;
    info.subject = m_subject;
    info.description = m_description;
    info.kind = 1;
    info.persistent = 1;
    GetMeetingMgr()->createMeeting(info, QVariant(kCreateFormCookie));
}

void MeetingCreate::slot_createMeetingRsp(const MeetingMgr::MeetInfo& info, const QVariant& cookie) {
    if (!isCreateFormCookie(cookie))
        return;
    // The new live's password stays out of the log.
    confera::mainLogDebug("create meeting succeed(id:%d,subject:%s)", info.id,
                          info.subject.toLocal8Bit().constData());
    confera::mainLogDebug("get new meeting password");
    GetMeetingMgr()->creatAMeetPswd(QVariant(QString()));
    confera::mainLogDebug("start meeting from create meeting(meetingID:%d)", info.id);
    GetMeetingMgr()->startMeeting(info.id, info.password, QString(), 0, QVariant());
    setButtonsEnabled(true);
    emit s_createMeeting();
}

void MeetingCreate::slot_createMeetingRsp(const MeetingMgr::MeetInfo& info) {
    slot_createMeetingRsp(info, QVariant());
}

void MeetingCreate::slot_createMeetingEx(PLENOVAMGR_ERR_DEF err, const QVariant& cookie) {
    if (!isCreateFormCookie(cookie))
        return;
    const QString text = windowServices().errorText(err);
    confera::mainLogDebug("create meeting failed, errCode:%s", text.toLocal8Bit().constData());
    setButtonsEnabled(true);
    ui_controls::NBMsgBox::warning(this, tr("warning"),
                                   tr("create %1 failed! reson:").arg(qtutil::getLiveRoleName()) + text,
                                   ui_controls::NBMsgBox::Ok, 0, -1);
}

void MeetingCreate::slot_createMeetingEx(PLENOVAMGR_ERR_DEF err) { slot_createMeetingEx(err, QVariant()); }

void MeetingCreate::slot_SubjectEdit(const QString& text) {
    m_btnLiveCreateOk->setEnabled(!text.isEmpty());
    m_counter->setText(subjectCounterText(text.size()));
}

void MeetingCreate::slot_DescripEdit() {
    const QString text = m_textMeetDescrip->toPlainText();
    if (text.size() <= kLiveDescriptionMax)
        return;
    const TrimmedText trimmed = trimDescription(text, m_textMeetDescrip->textCursor().position());
    m_textMeetDescrip->setPlainText(trimmed.text);
    QTextCursor cursor = m_textMeetDescrip->textCursor();
    cursor.setPosition(trimmed.cursor);
    m_textMeetDescrip->setTextCursor(cursor);
}

void MeetingCreate::slot_linkClick() {
    const LiveUser user = windowServices().user();
    const QString url =
        liveCreateUrl(windowServices().webUrl(QString::fromLatin1(kLiveCreatePath)), user.account,
                      user.passwordHash, m_textMeetSubject->text(), m_textMeetDescrip->toPlainText());
    if (openWebPage(url))
        on_btnLiveCreateCancel_clicked();
}

}  // namespace moderon
