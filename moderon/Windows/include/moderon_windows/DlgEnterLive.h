// The dialog that enters a live from the live list: the role (host or assistant), the live's
// password when it has one, then the engine's start request. GUI thread only.
#pragma once

#include <functional>

#include "plenovamgr/MeetingMgr.h"
#include "ui_controls/QNoNCDialog.h"

class QLabel;
class QPushButton;

namespace moderon {

class DlgEnterLive : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    DlgEnterLive(const MeetingMgr::MeetInfo& info, QWidget* parent);

    // Asks for the live password (text in and out); false when cancelled. The default runs the
    // kit's input box with password echo.
    using PasswordPrompt =
        std::function<bool(QWidget* parent, const QString& title, const QString& label, QString& text)>;
    void setPasswordPrompt(PasswordPrompt prompt) { m_prompt = std::move(prompt); }

    QPushButton* hostButton() const { return m_btnHost; }
    QPushButton* assistantButton() const { return m_btnAssistant; }
    QPushButton* enterButton() const { return m_btnEnterLive; }
    QLabel* tipsLabel() const { return m_lbTips; }

private slots:
    void slot_enterClicked();

private:
    void initUi();
    void moveTextToLabel(QPushButton* button);
    QString tipsText() const;

    MeetingMgr::MeetInfo m_info;
    QPushButton* m_btnHost;
    QPushButton* m_btnAssistant;
    QPushButton* m_btnEnterLive;
    QLabel* m_lbTips;
    PasswordPrompt m_prompt;
};

}  // namespace moderon
