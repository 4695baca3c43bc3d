// The "Net Setting" dialog: proxy, management server and protocol, kept in ClientSettings and in
// UserCfg.ini. A change of proxy or server sets the changed flag; the caller then asks for a new
// login. GUI thread only.
#pragma once

#include "ui_controls/QNoNCDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace moderon {

class Setting : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    explicit Setting(QWidget* parent = nullptr);
    bool isChanged() const { return m_changed; }
    // Fills ClientSettings from the settings file (start-up, before any window).
    static void loadConfig();

    QComboBox* proxyBox() const { return m_ccbProxy; }
    QComboBox* serverBox() const { return m_ccbServer; }
    QComboBox* protocolBox() const { return m_ccbAgreement; }
    QLineEdit* proxyHostEdit() const { return m_editProxyAdress; }
    QLineEdit* proxyPortEdit() const { return m_editProxyPort; }
    QLineEdit* proxyUserEdit() const { return m_editProxyUser; }
    QLineEdit* proxyPasswordEdit() const { return m_editProxyPass; }
    QPushButton* okButton() const { return m_btnSetOk; }
    QPushButton* cancelButton() const { return m_btnSetCancel; }

private slots:
    void slot_ccbProxyChanged(int index);
    void slot_btnOkClicked();
    void slot_btnCancelClicked();

private:
    void enableProxyFields(bool on);
    void initValues();
    void saveSettings();

    bool m_changed = false;
    QComboBox* m_ccbProxy;
    QPushButton* m_btnProxyTest;
    QLineEdit* m_editProxyAdress;
    QLineEdit* m_editProxyPort;
    QLineEdit* m_editProxyUser;
    QLineEdit* m_editProxyPass;
    QComboBox* m_ccbServer;
    QComboBox* m_ccbAgreement;
    QPushButton* m_btnSetOk;
    QPushButton* m_btnSetCancel;
};

}  // namespace moderon
