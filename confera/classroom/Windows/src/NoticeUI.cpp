#include "confera_classroom_windows/NoticeUI.h"

#include <QRegularExpressionValidator>
#include <QTextCursor>

#include "confera_classroom_logic/NoticeRules.h"
#include "plenova/Plenova.h"
#include "ui_NoticeUI.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/StandardTitleBar.h"

namespace {
NoticeUI* g_noticeDialog = nullptr;
}

void NoticeUI::instance(QWidget* parent) {
    if (!g_noticeDialog)
        g_noticeDialog = new NoticeUI(parent);
    g_noticeDialog->show();
    g_noticeDialog->raise();
    g_noticeDialog->activateWindow();
}

NoticeUI* NoticeUI::existing() { return g_noticeDialog; }

NoticeUI::NoticeUI(QWidget* parent)
    : ui_controls::QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint),
      m_ui(new Ui::NoticeClass) {
    g_noticeDialog = this;
    setObjectName(QStringLiteral("noticeDlg"));
    setAttribute(Qt::WA_DeleteOnClose);
    setRejectAcceptEnabled(true, false);
    auto* bar = new ui_controls::StandardTitleBar(this, ui_controls::TitleBar::CloseButton);
    bar->setObjectName(QStringLiteral("noticeTitleBar"));
    setTitleBar(bar, true);
    auto* client = new QWidget(this);
    m_ui->setupUi(client);
    client->setFixedSize(client->size());
    setClientWidget(client, true);
    m_ui->times_edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d+$")), this));
    m_ui->times_edit->setText(QStringLiteral("0"));
    connect(m_ui->publish_btn, &QPushButton::clicked, this, &NoticeUI::startBtnSlot);
    connect(m_ui->stop_btn, &QPushButton::clicked, this, &NoticeUI::stopBtnSlot);
    connect(m_ui->notice_edit, &QTextEdit::textChanged, this, &NoticeUI::textChangedSlot);
    connect(getNoticeMgrInstance(), &CNoticeMgr::s_noticeReceived, this, &NoticeUI::noticeReceivedSlot);
    noticeReceivedSlot();
    textChangedSlot();
}

NoticeUI::~NoticeUI() {
    if (g_noticeDialog == this)
        g_noticeDialog = nullptr;
    delete m_ui;
}

int NoticeUI::checkedIndex(QAbstractButton* first, QAbstractButton* second, QAbstractButton* third) {
    int id = 0;
    for (QAbstractButton* button : {first, second, third}) {
        if (button && button->isChecked())
            return id;
        ++id;
    }
    return 0;
}

QTextEdit* NoticeUI::contentEdit() const { return m_ui->notice_edit; }

QLabel* NoticeUI::charsLeftLabel() const { return m_ui->label_9; }

QLineEdit* NoticeUI::timesEdit() const { return m_ui->times_edit; }

QPushButton* NoticeUI::publishButton() const { return m_ui->publish_btn; }

QPushButton* NoticeUI::stopButton() const { return m_ui->stop_btn; }

QAbstractButton* NoticeUI::optionButton(const QString& name) const {
    return m_ui->groupBox_2->findChild<QAbstractButton*>(name);
}

void NoticeUI::stopBtnSlot() {
    getNoticeMgrInstance()->stopNotice();
    close();
}

void NoticeUI::startBtnSlot() {
    const QString content = m_ui->notice_edit->toPlainText().trimmed();
    if (!confera::noticeContentPublishable(content)) {
        ui_controls::NBMsgBox::information(this, tr("Tip"), confera::noticeEmptyContentText(),
                                           ui_controls::NBMsgBox::Ok, 0, -1);
        return;
    }
    Plenova::NoticeInfo info(content.toUtf8().toStdString());
    info.kind = 1;
    info.fontSize = checkedIndex(m_ui->font_small_btn, m_ui->font_normal_btn, m_ui->font_big_btn);
    info.speed = checkedIndex(m_ui->radio_stop_btn, m_ui->radio_slow_btn, m_ui->radio_fast_btn);
    info.closable = checkedIndex(m_ui->notAllowClose_Btn, m_ui->allowClose_Btn, nullptr) != 0;
    info.playTimes = confera::noticePlayTimes(m_ui->times_edit->text());
    getNoticeMgrInstance()->startNotice(info);
    close();
}

void NoticeUI::textChangedSlot() {
    QTextEdit* edit = m_ui->notice_edit;
    const QString text = edit->toPlainText();
    const confera::NoticeCut cut = confera::cutNoticeText(text, edit->textCursor().position());
    if (!cut.cut) {
        m_ui->label_9->setText(confera::noticeCharsLeftText(int(text.size())));
        return;
    }
    // Other people's text and pasted markup stay plain text.
    edit->setPlainText(cut.text);
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(cut.cursor);
    edit->setTextCursor(cursor);
}

void NoticeUI::noticeReceivedSlot() {
    const Plenova::NoticeInfo* info = getNoticeMgrInstance()->getNotice();
    if (!confera::noticeTakesReceived(m_ui->notice_edit->toPlainText()))
        return;
    if (!info->text.empty())
        m_ui->notice_edit->setPlainText(QString::fromUtf8(info->text.c_str()));
    m_ui->times_edit->setText(QString::number(info->playTimes));
    const auto pick = [](QAbstractButton* button, bool on) {
        if (on)
            button->setChecked(true);
    };
    pick(m_ui->font_small_btn, info->fontSize == 0);
    pick(m_ui->font_normal_btn, info->fontSize == 1);
    pick(m_ui->font_big_btn, info->fontSize == 2);
    pick(m_ui->radio_stop_btn, info->speed == 0);
    pick(m_ui->radio_slow_btn, info->speed == 1);
    pick(m_ui->radio_fast_btn, info->speed == 2);
    pick(m_ui->allowClose_Btn, info->closable);
    pick(m_ui->notAllowClose_Btn, !info->closable);
}
