// The settings window of one group room ("群组设置", class "VeltisMUCSETTINGWND", skin
// MUCSettingWnd.xml): the members with invite, remove, owner transfer and administrators; the
// room's name, avatar, who may invite, join audit, the own reminder, leaving and dissolving; the
// room's QR code with its copy and save menu. Its owner keeps the open windows, one per room
// (CMUCSettingWindows). Member lists (0x9009), configurations (0xA047), room changes (0xA055),
// member avatars (0xA013), members offline (0xA063) and the owner transfer (0xA133) come to it.
// UI thread.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "Records/RoomRecords.h"
#include "Rooms/RoomBox.h"
#include "Rooms/RoomWindows.h"
#include "Services/ClientServices.h"
#include "WindowParts/WindowWithShadow.h"

inline constexpr char kMUCSettingWndClass[] = "VeltisMUCSETTINGWND";

class CMUCSettingWnd;

// The open settings windows, one per room JID.
class CMUCSettingWindows : public CRoomWindows<CMUCSettingWnd> {
public:
    CMUCSettingWindows();

    // The room's open window comes to the front (and a warning line is written); otherwise one is
    // made over the record and shown. Null when none was made.
    CMUCSettingWnd* Show(std::unique_ptr<stMUCAttr> attr, const ClientServices& services);
    HWND Find(const std::string& roomJid) const;
};

class CMUCSettingWnd : public CWindowWithShadow {
public:
    static constexpr UINT_PTR kLoadMembersTimer = 0x2039;

    CMUCSettingWnd(std::unique_ptr<stMUCAttr> attr, const ClientServices& services,
                   CMUCSettingWindows* keeper);
    ~CMUCSettingWnd() override;

    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

    const stMUCAttr& Attr() const { return *m_attr; }
    RoomBox box = ShowRoomBox;
    // The member list of the room: the members tab is built again.
    void ShowMembers(const stMUCRoomMembers& members);
    void OnRoomConfig(const stMUCRoomConfig& config);
    void OnRoomChanged(const std::string& text, int kind);
    // The QR code's menu at a client point when the point is on the code and its picture exists;
    // true when it opened.
    bool OnQrRightButton(POINT pt);

protected:
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    DuiLib::CControlUI* Find(const char* name) const;
    bool Online();
    void SelectPair(const char* option);
    void SendPair(const std::string& optionName);
    void OnLabelClicked(DuiLib::CControlUI* label);
    void ShowQrTab();
    void SetNameLabel(const std::string& name, int width);
    void StartRemoving(bool fromSelfGroupButton);
    void RestoreMarks();
    void ShowChoosing(bool admins);
    void CompleteChoosing();
    void Invite();
    void Rename();
    void Leave(bool selfGroup);
    void Dissolve();
    int OwnRole() const { return m_ownRole; }

    std::unique_ptr<stMUCAttr> m_attr;
    ClientServices m_services;
    CMUCSettingWindows* m_keeper;
    int m_ownRole = 0;
    int m_memberCount = 0;
};
