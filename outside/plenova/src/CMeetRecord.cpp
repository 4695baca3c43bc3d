/*
 * Keeps two separate recording states, one for the meeting and one for the local machine, along
 * with the local settings. Only the meeting's state announces its changes by s_recordStateChanged:
 * stopRecord posts the signal, while setRecording emits it at once.
 */
#include "plenova/CMeetRecord.h"

#include "plenova/PlenovaControl.h"

bool CMeetRecord::isRecording() {
    PlenovaRecord("CMeetRecord", "isRecording", QString());
    return PlenovaAnswer("CMeetRecord::isRecording", m_recording);
}

void CMeetRecord::stopRecord() {
    PlenovaRecord("CMeetRecord", "stopRecord", QString());
    // Stopping when nothing is recorded emits no signal, so listeners hear of real changes only.
    // The flag falls before the signal is sent.
    if (!m_recording)
        return;
    m_recording = false;
    PlenovaPost([this] { emit s_recordStateChanged(false); });
}

void CMeetRecord::setRecording(bool on) {
    if (m_recording == on)
        return;
    m_recording = on;
    emit s_recordStateChanged(on);
}

void CMeetRecord::getLocalRecordCfg(Plenova::LocalRecordCfg& cfg) {
    PlenovaRecord("CMeetRecord", "getLocalRecordCfg", QString());
    cfg = m_localCfg;
}

void CMeetRecord::setLocalRecordCfg(const Plenova::LocalRecordCfg& cfg) {
    PlenovaRecord("CMeetRecord", "setLocalRecordCfg",
                  QStringLiteral("%1,%2").arg(cfg.enabled ? 1 : 0).arg(cfg.folder));
    m_localCfg = cfg;
}

bool CMeetRecord::isLocalRecording() {
    PlenovaRecord("CMeetRecord", "isLocalRecording", QString());
    return m_localRecording;
}

void CMeetRecord::stopLocalRecord() {
    PlenovaRecord("CMeetRecord", "stopLocalRecord", QString());
    // No signal goes out for the local state; a caller learns of the change by asking
    // isLocalRecording.
    m_localRecording = false;
}
