#include "moderon_windows/DlgEnterLive.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "confera_shared/MainLog.h"
#include "moderon_logic/LiveFormRules.h"
#include "qtutil/CustomTextTable.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/NBInputBox.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/StandardTitleBar.h"

namespace moderon {

DlgEnterLive::DlgEnterLive(const MeetingMgr::MeetInfo& info, QWidget* parent)
    : QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint), m_info(info) {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("DlgEnterLive"));
    client->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* verticalLayout = new QVBoxLayout(client);
    verticalLayout->setSpacing(20);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setSpacing(20);
    horizontalLayout->setContentsMargins(horizontalLayout->contentsMargins().left(), 30,
                                         horizontalLayout->contentsMargins().right(),
                                         horizontalLayout->contentsMargins().bottom());
    m_btnHost = new QPushButton(tr("Host"), client);
    m_btnHost->setObjectName(QStringLiteral("btnHost"));
    m_btnHost->setCheckable(true);
    m_btnHost->setChecked(true);
    m_btnAssistant = new QPushButton(tr("Assistant"), client);
    m_btnAssistant->setObjectName(QStringLiteral("btnAssistant"));
    m_btnAssistant->setCheckable(true);
    auto* group = new QButtonGroup(client);
    group->setObjectName(QStringLiteral("buttonGroup"));
    group->addButton(m_btnHost);
    group->addButton(m_btnAssistant);
    horizontalLayout->addStretch();
    horizontalLayout->addWidget(m_btnHost);
    horizontalLayout->addWidget(m_btnAssistant);
    horizontalLayout->addStretch();
    verticalLayout->addLayout(horizontalLayout);
    m_btnEnterLive = new QPushButton(tr("Enter"), client);
    m_btnEnterLive->setObjectName(QStringLiteral("btnEnterLive"));
    verticalLayout->addWidget(m_btnEnterLive, 0, Qt::AlignHCenter);
    m_lbTips = new QLabel(client);
    m_lbTips->setObjectName(QStringLiteral("lbTips"));
    m_lbTips->setWordWrap(true);
    verticalLayout->addWidget(m_lbTips);
    client->setWindowTitle(tr("Choose a way to enter live"));

    auto* title = new ui_controls::StandardTitleBar(this, ui_controls::TitleBar::CloseButton);
    setTitleBar(title, true);
    setClientWidget(client, true);
    title->setTitleText(client->windowTitle());
    m_prompt = [](QWidget* owner, const QString& caption, const QString& label, QString& text) {
        // A live password is never shown as typed.
        return ui_controls::NBInputBox::getText(text, owner, caption, label, QLineEdit::Password);
    };
    initUi();
    setFixedWidth(static_cast<int>(376 * qtutil::getScreenScale()));
}

void DlgEnterLive::initUi() {
    connect(m_btnEnterLive, &QPushButton::clicked, this, &DlgEnterLive::slot_enterClicked);
    moveTextToLabel(m_btnHost);
    moveTextToLabel(m_btnAssistant);
    m_lbTips->setText(tipsText());
}

void DlgEnterLive::moveTextToLabel(QPushButton* button) {
    auto* layout = new QVBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, static_cast<int>(10 * qtutil::getScreenScale()));
    auto* label = new QLabel(button->text(), button);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    layout->addWidget(label);
    button->setText(QString());
}

QString DlgEnterLive::tipsText() const {
    const QString size = tipsFontSizeText(qtutil::getScreenScale());
    auto span = [&size](const char* colour, const QString& text) {
        return QStringLiteral("<span style=\" color:%1;font: %2px \"微软雅黑\";\">%3</span>")
            .arg(QLatin1String(colour), size, text.toHtmlEscaped());
    };
    return span("#FF6B6B", tr("Notes:")) + QStringLiteral("<br />") + span("#333333", tr("I'm host:")) +
           span("#999999", tr("Use pc client to broadcast, you can push stream after combine the camera, "
                              "screen, pictures and other content.")) +
           QStringLiteral("<br />") + span("#333333", tr("I'm Assistant:")) +
           span("#999999", tr("Chat management, QA management, Member management"));
}

void DlgEnterLive::slot_enterClicked() {
    confera::mainLogDebug("start meeting from meeting list(meetingID:%d)", m_info.id);
    QString password;
    if (m_info.pswdFlag == 1) {
        const QString noun = qtutil::getLiveRoleName();
        QString typed;
        if (!m_prompt(this, tr("please input %1 password").arg(noun), tr("%1 password:").arg(noun), typed))
            return;
        const LivePassword form = livePasswordForm(typed);
        if (form.refused) {
            ui_controls::NBMsgBox::warning(this, tr("Tip"), tr("%1 password can not empty!").arg(noun),
                                           ui_controls::NBMsgBox::Ok, 0, -1);
            return;
        }
        password = form.hash;
    }
    GetMeetingMgr()->startMeeting(m_info.id, password, QString(), enterRole(m_btnHost->isChecked()),
                                  QVariant());
    close();
}

}  // namespace moderon
