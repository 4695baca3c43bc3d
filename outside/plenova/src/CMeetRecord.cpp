#include "plenova/CMeetRecord.h"

#include "plenova/PlenovaControl.h"

bool CMeetRecord::isRecording() {
    PlenovaRecord("CMeetRecord", "isRecording", QString());
    return PlenovaAnswer("CMeetRecord::isRecording", m_recording);
}

void CMeetRecord::stopRecord() {
    PlenovaRecord("CMeetRecord", "stopRecord", QString());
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
