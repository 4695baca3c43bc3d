// What the kit asks of the outside meeting engine. The plug-in's shell sets the engine once on the
// GUI thread (setMeetingEngine, not owned); the engine emits its signals on the GUI thread.
#pragma once

#include <QObject>

#include "ui_controls/IMemberManager.h"

namespace UICTL_HIDDEN ui_controls {

class MeetingEngine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Null until the engine has made its member manager; owned by the engine.
    virtual IMemberManager* memberManager() = 0;
    // Whether the meeting runs in free synchronisation.
    virtual bool isFreeSync() const = 0;

signals:
    // Once per successful login.
    void s_loginSuccess();
    // A member's role changed; showHelp non-zero when the local user's new role should see the
    // help tips.
    void s_actorTypeChanged(short termId, char actorType, char showHelp);
};

// The engine the kit calls, or null before the shell set one.
MeetingEngine* meetingEngine();
void setMeetingEngine(MeetingEngine* engine);
// The engine's member manager, or null when there is no engine or no member manager yet.
IMemberManager* memberManagerInstance();

}  // namespace ui_controls
