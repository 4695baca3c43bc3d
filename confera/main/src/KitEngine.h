// The widget kit's view of the meeting engine (ui_controls::MeetingEngine) over Plenova's managers.
// Made on the GUI thread, which is the engine's thread in this process; set once with
// ui_controls::setMeetingEngine before the first dialog.
#pragma once

#include "ui_controls/MeetingEngine.h"

namespace confera {

class PlenovaKitMembers : public ui_controls::IMemberManager {
public:
    short localTermId() const override;
    std::string meetingOption(const std::string& key) const override;
    bool hasHostRight() const override;
};

class PlenovaKitEngine : public ui_controls::MeetingEngine {
public:
    explicit PlenovaKitEngine(QObject* parent = nullptr);
    // Unsets itself as the kit's engine.
    ~PlenovaKitEngine() override;

    ui_controls::IMemberManager* memberManager() override { return &m_members; }
    bool isFreeSync() const override;

    // Whether a role change shows the local member the help tips: only a role it gained.
    static char showsHelp(bool local, char oldActor, char newActor);

private:
    PlenovaKitMembers m_members;
};

}  // namespace confera
