/*
 * Connects the live page's controls to the broadcast and local recording settings. Initial values
 * are read from the managers before any signal is connected, so filling the page does not write
 * them back. After that each control change is passed on at once, with the recording switch and
 * folder sent together by applyLocalRecord. Managers may be null, in which case their settings are
 * skipped. The whole page is disabled while a broadcast runs.
 */
#include "confera_windows/tabLiveSet.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>

#include "confera_services/LiveLayout.h"
#include "confera_shared/MainLog.h"
#include "confera_windows/systemSettingDlg.h"
#include "plenova/CBroadCast.h"
#include "plenova/CLoginMgr.h"
#include "plenova/CMeetRecord.h"
#include "plenova/Plenova.h"
#include "qtutil/AppFolder.h"
#include "qtutil/PathText.h"
#include "qtutil/ShellHelpers.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_sysSettingForm.h"

tabLiveSet::tabLiveSet(systemSettingDlg* dialog) : tabBase(dialog) {
    tabLiveSet::initUI();
    tabLiveSet::initConnect();
}

// The size goes into the label of a list entry: a primary screen of 1920 by 1080 gives
// "(1920*1080)" before translation. initUI calls this once, so a later resolution change does not
// alter the label.
QString tabLiveSet::screenResText() {
    QSize size;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        size = screen->geometry().size();
    return tr("Computer current resolution(%1*%2)").arg(size.width()).arg(size.height());
}

void tabLiveSet::initUI() {
    Ui_sysSettingForm* form = m_dialog->form();
    m_definitions = confera::liveDefinitions(screenResText());
    if (CBroadCast* broadcast = getBroadCastInstance())
        form->cbPushStream->setChecked(broadcast->isPushStream());
    Plenova::LocalRecordCfg cfg;
    if (CMeetRecord* record = GetMeetRecordInstance())
        record->getLocalRecordCfg(cfg);
    form->cbLocal->setChecked(cfg.enabled);
    QString folder = cfg.folder;
    // With no folder configured, a default under the documents path is created and shown. It is
    // not stored here; it reaches the recorder with the next applyLocalRecord. The folder name
    // goes through tr(), so it can differ by language. If creation fails, the path is shown all
    // the same and a warning is logged.
    if (folder.isEmpty()) {
        folder = qtutil::toNativePath(qtutil::getDocumentsPath() + tr("NimbrelLive"));
        if (!QDir().mkpath(folder))
            confera::mainLogWarn("create live record folder failed (%s)", folder.toLocal8Bit().constData());
    }
    form->edit_path->setText(folder);
    fillDefinitions();
    updateUI();
}

void tabLiveSet::fillDefinitions() {
    QComboBox* list = m_dialog->form()->cb_px;
    // Clearing and filling move the current index; blocked, those moves cannot be taken for a
    // user's choice and sent to the broadcaster.
    const QSignalBlocker block(list);
    list->clear();
    // Each entry carries its code as item data, which slot_liveDefinitionChanged reads back, so
    // entries can be reordered without changing what is sent.
    for (const confera::LiveDefinition& entry : m_definitions)
        list->addItem(entry.text, entry.code);
    CBroadCast* broadcast = getBroadCastInstance();
    const int code = broadcast ? broadcast->getLiveDefinition() : confera::kScreenResolutionDefinition;
    list->setCurrentIndex(confera::liveDefinitionIndex(m_definitions, code));
}

void tabLiveSet::initConnect() {
    Ui_sysSettingForm* form = m_dialog->form();
    connect(form->cb_px, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &tabLiveSet::slot_liveDefinitionChanged);
    connect(form->cbLocal, &QCheckBox::toggled, this, &tabLiveSet::slot_localRecord);
    connect(form->cbPushStream, &QCheckBox::toggled, this, &tabLiveSet::slot_cbPushStreamChanged);
    connect(form->btnChangePath, &QToolButton::clicked, this, &tabLiveSet::slot_chagnePath);
    connect(form->btnOpenPath, &QToolButton::clicked, this, &tabLiveSet::slot_openPath);
    // A start or stop answer can change isBroadcasting(), so both lead to updateUI, as does a
    // finished login.
    if (CBroadCast* broadcast = getBroadCastInstance()) {
        connect(broadcast, &CBroadCast::s_startBroadCastRsp, this, &tabLiveSet::updateUI);
        connect(broadcast, &CBroadCast::s_stopBroadCastRsp, this, &tabLiveSet::updateUI);
    }
    if (CLoginMgr* login = getLoginMgrInstance())
        connect(login, &CLoginMgr::s_afterLoginSuccess, this, &tabLiveSet::updateUI);
}

void tabLiveSet::updateUI() {
    CBroadCast* broadcast = getBroadCastInstance();
    // Without a broadcast manager nothing can be running, so the page stays enabled.
    m_dialog->form()->tabLiveSet->setEnabled(!(broadcast && broadcast->isBroadcasting()));
}

void tabLiveSet::slot_liveDefinitionChanged(int index) {
    const QVariant code = m_dialog->form()->cb_px->itemData(index);
    // An index of -1 has no item data, so the code is invalid and nothing is sent. Otherwise the
    // broadcaster and the live layout get the same code and stay in step.
    if (CBroadCast* broadcast = getBroadCastInstance(); broadcast && code.isValid()) {
        broadcast->setLiveDefinition(code.toInt());
        LiveLayout::instance().applyResolutionCode(code.toInt());
    }
}

void tabLiveSet::slot_cbPushStreamChanged(bool) {
    if (CBroadCast* broadcast = getBroadCastInstance())
        broadcast->setPushStream(m_dialog->form()->cbPushStream->isChecked());
}

// Both fields are read from the page each time, so a change of one also sends the other as
// currently shown.
void tabLiveSet::applyLocalRecord() {
    Ui_sysSettingForm* form = m_dialog->form();
    Plenova::LocalRecordCfg cfg;
    cfg.enabled = form->cbLocal->isChecked();
    cfg.folder = form->edit_path->text();
    if (CMeetRecord* record = GetMeetRecordInstance())
        record->setLocalRecordCfg(cfg);
}

// Unticking during a recording needs consent. On Yes the recording is stopped before the new
// setting is stored; on another answer the box is ticked again, and applyLocalRecord then stores
// it as enabled.
void tabLiveSet::slot_localRecord(bool on) {
    CMeetRecord* record = GetMeetRecordInstance();
    if (!on && record && record->isLocalRecording()) {
        const int answer = ui_controls::NBMsgBox::question(
            m_dialog, tr("Tips"), tr("Uncheck will interrupt the recording!"),
            ui_controls::NBMsgBox::Yes | ui_controls::NBMsgBox::No, ui_controls::NBMsgBox::Yes);
        if (answer == ui_controls::NBMsgBox::Yes) {
            record->stopLocalRecord();
        } else {
            QCheckBox* box = m_dialog->form()->cbLocal;
            // Without the blocker, ticking the box would emit toggled and run this slot a second
            // time from inside itself.
            const QSignalBlocker block(box);
            box->setChecked(true);
        }
    }
    applyLocalRecord();
}

void tabLiveSet::slot_chagnePath() {
    QLineEdit* path = m_dialog->form()->edit_path;
    const QString chosen = qtutil::toNativePath(
        QFileDialog::getExistingDirectory(m_dialog, tr("Save contents"), path->text(),
                                          QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks));
    // Cancelling the folder dialog gives an empty path and keeps the old text. The settings are
    // sent either way, which can store the default folder from initUI.
    if (!chosen.isEmpty())
        path->setText(chosen);
    applyLocalRecord();
}

void tabLiveSet::slot_openPath() { qtutil::shellOpen(m_dialog->form()->edit_path->text()); }
