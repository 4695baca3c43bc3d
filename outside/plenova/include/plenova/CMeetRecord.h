// The engine's meeting recorder (GetMeetRecordInstance). Called on the engine's thread; its events
// are emitted there. Tests start a recording with setRecording.
#pragma once

#include <QObject>
#include <QString>

#include "plenova_export.h"

namespace Plenova {

// Whether the live picture is recorded locally, and into which folder.
struct LocalRecordCfg {
    bool enabled = false;
    QString folder;
};

}  // namespace Plenova

class PLENOVA_API CMeetRecord : public QObject {
    Q_OBJECT
public:
    virtual bool isRecording();
    // Stops a running recording, announced by s_recordStateChanged(false); else does nothing.
    virtual void stopRecord();
    // The local recording of the live picture: its settings (kept as set; off, no folder at
    // first), whether it runs, and stopping it.
    virtual void getLocalRecordCfg(Plenova::LocalRecordCfg& cfg);
    virtual void setLocalRecordCfg(const Plenova::LocalRecordCfg& cfg);
    virtual bool isLocalRecording();
    virtual void stopLocalRecord();

    // Simulation, for tests (engine's thread).
    void setRecording(bool on);
    void setLocalRecording(bool on) { m_localRecording = on; }

signals:
    void s_recordStateChanged(bool recording);

private:
    bool m_recording = false;
    bool m_localRecording = false;
    Plenova::LocalRecordCfg m_localCfg;
};
