// The organisation group list of the main window: the user's rooms in a department section
// (organisation and self-built groups) and a discussion section, each a sub-list under a header
// option, sized to what it shows. The skin's "OrgMUCRoom" (RegisterWithSkin); the room page hands it
// the services. UI thread only.
#pragma once

#include "Records/RoomRecords.h"
#include "Services/ClientServices.h"
#include "dui/UIlib.h"

class COrgMucRoomUI : public DuiLib::CListUI {
public:
    static constexpr int kRowHeight = 34;
    static constexpr int kHeaderHeight = 32;

    COrgMucRoomUI() = default;
    ~COrgMucRoomUI() override;
    // Makes "OrgMUCRoom" known to the skin builders.
    static void RegisterWithSkin();
    // services: the client's (a service left null is not asked).
    void SetServices(const ClientServices& services) { m_services = services; }
    const char* GetClass() const override;
    void Init() override;
    // Empties both sections; the control's own items stay.
    void RemoveAll() override;

    // Adds the room's row, or refreshes it when the room is listed already.
    void AddRoom(const stMUCRoomInfo& room);
    void UpdateLayout();
    // The selected row of the department section, else of the discussion section, else null.
    DuiLib::CControlUI* GetSelectedRoomItem();
    // Shows or hides the sections and their lists as the three header options say.
    void ToggleSections();
    // A click on a section's header ("departmentUnit", "discusGroup") folds or unfolds its list.
    void ToggleList(const std::string& header);
    // Removes the room's row; false when neither section holds it.
    bool RemoveRoomItem(const std::string& roomJid);

private:
    DuiLib::CControlUI* Find(const std::string& name);
    bool Selected(const std::string& option);

    DuiLib::CListUI* m_discussionList = nullptr;
    DuiLib::CListUI* m_departmentList = nullptr;
    bool m_sectionsShown = true;
    bool m_departmentOpen = true;
    bool m_discussionOpen = true;
    ClientServices m_services;
};
