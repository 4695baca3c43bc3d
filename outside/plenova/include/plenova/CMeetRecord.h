// The engine's meeting recorder (GetMeetRecordInstance). Called on the engine's thread; its events
// are emitted there. Tests start a recording with setRecording.
#pragma once

#include <QObject>

#include "plenova_export.h"

class PLENOVA_API CMeetRecord : public QObject {
    Q_OBJECT
public:
    virtual bool isRecording();
    // Stops a running recording, announced by s_recordStateChanged(false); else does nothing.
    virtual void stopRecord();

    // Simulation, for tests (engine's thread).
    void setRecording(bool on);

signals:
    void s_recordStateChanged(bool recording);

private:
    bool m_recording = false;
};
