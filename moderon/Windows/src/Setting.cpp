#include "moderon_windows/Setting.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "confera_shared/CProductInfo.h"
#include "moderon_logic/ClientSettings.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/ScreenHelpers.h"
#include "ui_controls/StandardTitleBar.h"

namespace moderon {

namespace {

// Text as it survives the local 8-bit code page.
QString throughLocal8Bit(const QString& text) { return QString::fromLocal8Bit(text.toLocal8Bit()); }

QLabel* settingLabel(const QString& text, const char* name, QWidget* parent, int minWidth = 0) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    if (minWidth > 0)
        label->setMinimumWidth(minWidth);
    return label;
}

}  // namespace

Setting::Setting(QWidget* parent)
    : QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint) {
    auto* title = new ui_controls::StandardTitleBar(this, ui_controls::TitleBar::CloseButton);
    title->setObjectName(QStringLiteral("SettingTitle"));
    title->setTitleIcon(QPixmap(QStringLiteral(":/Res/setting_pressed.png")));
    setTitleBar(title, true);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Setting"));
    auto* verticalLayout_2 = new QVBoxLayout(client);
    verticalLayout_2->setSpacing(6);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    auto* verticalLayout = new QVBoxLayout();
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(9, 9, 9, 0);
    verticalLayout_2->addLayout(verticalLayout);

    auto* groupBox = new QGroupBox(tr("proxy settings"), client);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* grid = new QGridLayout(groupBox);
    grid->setSpacing(6);
    grid->setContentsMargins(20, 11, 11, 11);
    grid->addWidget(settingLabel(tr("type:"), "label_15", groupBox, 50), 0, 0);
    m_ccbProxy = new QComboBox(groupBox);
    m_ccbProxy->setObjectName(QStringLiteral("ccbProxy"));
    m_ccbProxy->addItems({tr("don't use proxy"), tr("use browser settings"), tr("http proxy")});
    grid->addWidget(m_ccbProxy, 0, 1);
    m_btnProxyTest = new QPushButton(tr("test"), groupBox);
    m_btnProxyTest->setObjectName(QStringLiteral("btnProxyTest"));
    grid->addWidget(m_btnProxyTest, 0, 3);
    grid->addWidget(settingLabel(tr("adress:"), "label_16", groupBox, 50), 1, 0);
    m_editProxyAdress = new QLineEdit(groupBox);
    m_editProxyAdress->setObjectName(QStringLiteral("editProxyAdress"));
    grid->addWidget(m_editProxyAdress, 1, 1);
    grid->addWidget(settingLabel(tr("port:"), "label_18", groupBox), 1, 2);
    m_editProxyPort = new QLineEdit(groupBox);
    m_editProxyPort->setObjectName(QStringLiteral("editProxyPort"));
    grid->addWidget(m_editProxyPort, 1, 3);
    grid->addWidget(settingLabel(tr("account:"), "label_17", groupBox), 2, 0);
    m_editProxyUser = new QLineEdit(groupBox);
    m_editProxyUser->setObjectName(QStringLiteral("editProxyUser"));
    grid->addWidget(m_editProxyUser, 2, 1);
    grid->addWidget(settingLabel(tr("password:"), "label_14", groupBox), 2, 2);
    m_editProxyPass = new QLineEdit(groupBox);
    m_editProxyPass->setObjectName(QStringLiteral("editProxyPass"));
    // A password is never shown as typed.
    m_editProxyPass->setEchoMode(QLineEdit::Password);
    grid->addWidget(m_editProxyPass, 2, 3);
    verticalLayout->addWidget(groupBox);

    auto* groupBox_3 = new QGroupBox(tr("server settings"), client);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    auto* serverRow = new QHBoxLayout(groupBox_3);
    serverRow->setSpacing(6);
    serverRow->setContentsMargins(20, 11, 11, 11);
    serverRow->addWidget(settingLabel(tr("server:"), "label_8", groupBox_3));
    m_ccbServer = new QComboBox(groupBox_3);
    m_ccbServer->setObjectName(QStringLiteral("ccbServer"));
    m_ccbServer->setEditable(true);
    m_ccbServer->setMaxCount(2);
    m_ccbServer->addItem(tr("default server"));
    serverRow->addWidget(m_ccbServer);
    serverRow->addItem(new QSpacerItem(230, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addWidget(groupBox_3);

    auto* groupBox_2 = new QGroupBox(tr("protocol type setting"), client);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    auto* protocolRow = new QHBoxLayout(groupBox_2);
    protocolRow->setSpacing(6);
    protocolRow->setContentsMargins(20, 11, 11, 11);
    protocolRow->addWidget(settingLabel(tr("type:"), "label_19", groupBox_2, 50));
    m_ccbAgreement = new QComboBox(groupBox_2);
    m_ccbAgreement->setObjectName(QStringLiteral("ccbAgreement"));
    m_ccbAgreement->addItems({tr("auto choose"), tr("UDP"), tr("TCP")});
    protocolRow->addWidget(m_ccbAgreement);
    protocolRow->addItem(new QSpacerItem(230, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addWidget(groupBox_2);

    auto* frameSettingBtns = new QWidget(client);
    frameSettingBtns->setObjectName(QStringLiteral("frameSettingBtns"));
    auto* verticalLayout_3 = new QVBoxLayout(frameSettingBtns);
    verticalLayout_3->setSpacing(6);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    auto* hLayoutLoginSet = new QHBoxLayout();
    hLayoutLoginSet->setSpacing(6);
    hLayoutLoginSet->addItem(new QSpacerItem(455, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnSetOk = new QPushButton(tr("Ok"), frameSettingBtns);
    m_btnSetOk->setObjectName(QStringLiteral("btnSetOk"));
    m_btnSetOk->setDefault(true);
    m_btnSetCancel = new QPushButton(tr("Cancel"), frameSettingBtns);
    m_btnSetCancel->setObjectName(QStringLiteral("btnSetCancel"));
    hLayoutLoginSet->addWidget(m_btnSetOk);
    hLayoutLoginSet->addWidget(m_btnSetCancel);
    verticalLayout_3->addLayout(hLayoutLoginSet);
    verticalLayout_2->addWidget(frameSettingBtns);
    client->setWindowTitle(tr("Net Setting"));

    setClientWidget(client, true);
    title->setTitleText(client->windowTitle());
    setRejectAcceptEnabled(true, false);
    const float scale = qtutil::getScreenScale();
    client->setFixedSize(static_cast<int>(460 * scale), static_cast<int>(330 * scale));

    connect(m_ccbProxy, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &Setting::slot_ccbProxyChanged);
    connect(m_btnSetOk, &QPushButton::clicked, this, &Setting::slot_btnOkClicked);
    connect(m_btnSetCancel, &QPushButton::clicked, this, &Setting::slot_btnCancelClicked);

    m_ccbProxy->setCurrentIndex(0);
    enableProxyFields(false);
    initValues();
    m_changed = false;
    m_btnProxyTest->hide();
    auto* delegate = new QStyledItemDelegate(this);
    m_ccbAgreement->setItemDelegate(delegate);
    m_ccbProxy->setItemDelegate(delegate);
    m_ccbServer->setItemDelegate(delegate);
}

void Setting::enableProxyFields(bool on) {
    m_btnProxyTest->setEnabled(on);
    for (QLineEdit* edit : {m_editProxyAdress, m_editProxyPort, m_editProxyUser, m_editProxyPass}) {
        edit->setEnabled(on);
        edit->setText(QString());
    }
}

void Setting::slot_ccbProxyChanged(int index) { enableProxyFields(index == 2); }

void Setting::initValues() {
    const ClientSettings& s = clientSettings();
    m_ccbProxy->setCurrentIndex(s.proxyType);
    if (s.proxyType == 2) {
        m_editProxyAdress->setText(s.proxyHost);
        m_editProxyPort->setText(s.proxyPort);
        m_editProxyUser->setText(s.proxyUser);
        m_editProxyPass->setText(s.proxyPassword);
    }
    const QString server = !s.cfgMeetSvr.isEmpty() ? s.cfgMeetSvr
                                                   : qtutil::NBIniDatFile::instance().readString(
                                                         QStringLiteral("cfgMeetSvr"), QStringLiteral("CFG"));
    m_ccbServer->addItem(server);
    m_ccbServer->setCurrentIndex(s.useCfgMeetSvr ? 1 : 0);
    m_ccbAgreement->setCurrentIndex(s.netProtocol);
}

void Setting::slot_btnOkClicked() {
    saveSettings();
    close();
}

void Setting::slot_btnCancelClicked() { close(); }

void Setting::saveSettings() {
    ClientSettings copy = clientSettings();
    copy.proxyType = m_ccbProxy->currentIndex();
    copy.proxyHost = throughLocal8Bit(m_editProxyAdress->text());
    copy.proxyPort = throughLocal8Bit(m_editProxyPort->text());
    copy.proxyUser = throughLocal8Bit(m_editProxyUser->text());
    copy.proxyPassword = throughLocal8Bit(m_editProxyPass->text());
    const ServerChoice server = serverChoice(m_ccbServer->currentText(), tr("default server"));
    copy.useCfgMeetSvr = server.useCfgMeetSvr;
    copy.cfgMeetSvr = server.cfgMeetSvr;
    copy.netProtocol = m_ccbAgreement->currentIndex();
    saveClientNetSettings(copy);
    confera::CProductInfo::instance().setMeetSvr(copy.cfgMeetSvr);
    m_changed = netSettingsChanged(clientSettings(), copy);
    const QPoint place = clientSettings().mgrDlgPos;
    clientSettings() = copy;
    clientSettings().mgrDlgPos = place;
}

void Setting::loadConfig() {
    ClientSettings& s = clientSettings();
    loadClientSettings(s);
    if (s.useCfgMeetSvr)
        confera::CProductInfo::instance().setMeetSvr(s.cfgMeetSvr);
}

}  // namespace moderon
